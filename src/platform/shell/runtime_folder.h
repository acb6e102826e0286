#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "base/result.h"

namespace ostrel::platform {

// Whether `folder` may hold the program's lock and socket: a folder (not a link to one) owned by
// `user` that nobody else may enter or list (mode 0700). Fails with the folder and the reason.
Status CheckPrivateFolder(const std::filesystem::path& folder, uid_t user);

// The folder of the program's lock and socket, chosen by one rule for the program and ostrelctl
// alike, so that both always meet there: $XDG_RUNTIME_DIR when set, else "ostrel-<uid>" in the
// temporary folder, made 0700 when missing. Either must pass CheckPrivateFolder for the process's
// user; a folder that does not is never used: the failure names it and why.
Result<std::filesystem::path> ChooseRuntimeFolder();

}  // namespace ostrel::platform
