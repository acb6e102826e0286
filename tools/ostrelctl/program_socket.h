#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "device/remote_request.h"

namespace ostrelctl {

// The folder of the program's lock and socket, chosen as the program chooses it
// (platform/shell/runtime_folder.h); a folder that fails its checks is a failure with the reason.
ostrel::Result<std::filesystem::path> ProgramRuntimeFolder();

// Sends `request` to the program listening at `socketPath` and waits up to `timeoutMs` for its
// answer. None when no program listens there (no socket, or nobody accepting); a failure when a
// program took the request but its answer did not come or cannot be read, or when the socket is
// served by another user (the request is never sent then).
std::optional<ostrel::Result<ostrel::RemoteAnswer>> AskProgram(
    const std::filesystem::path& socketPath, const ostrel::RemoteRequest& request, int timeoutMs);

// The program's lock, taken by ostrelctl while it drives the mouse alone: a program that starts
// meanwhile, or a second ostrelctl, waits until it is released (the destructor; the kernel
// releases it as well when the process ends).
class ProgramLock {
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock without waiting; false (with `reason` set only for a real failure) when
    // another process holds it.
    bool TryTake(const std::filesystem::path& lockPath, std::string& reason);

private:
    int m_descriptor = -1;
};

}  // namespace ostrelctl
