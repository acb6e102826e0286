#pragma once

#include <filesystem>

#include "base/result.h"

namespace ostrel::platform {

// Flushes the file or folder at `path` to the disk (fsync through a descriptor of its own, which
// reaches the same data as the writer's). The function the program installs with SetFileSync.
Status SyncToDisk(const std::filesystem::path& path);

}  // namespace ostrel::platform
