#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace ostrel::platform {

// The per-user data folder of the program and of ostrelctl: "ostrel" below $XDG_DATA_HOME
// (~/.local/share when unset or not absolute). The file names inside are the stored ones.
inline constexpr const char* kDataFolderName = "ostrel";
// The folder's name before it was "ostrel"; a first start moves it.
inline constexpr const char* kOldDataFolderName = "QuenbyData20231103B";

// Inline, so that ostrelctl shares it without linking the shell.
inline std::filesystem::path UserDataLocation() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
}

// The data folder in `location` that holds the user's files: the old one while it is there and
// the new one is not (the program moves it at its start), the new one otherwise.
inline std::filesystem::path CurrentDataFolder(const std::filesystem::path& location) {
    std::error_code error;
    const std::filesystem::path folder = location / kDataFolderName;
    const std::filesystem::path old = location / kOldDataFolderName;
    if (!std::filesystem::exists(folder, error) && std::filesystem::is_directory(old, error))
        return old;
    return folder;
}

struct DataFolderMove {
    std::filesystem::path folder;  // the folder to use from now on
    std::string message;           // for the log; empty when there was nothing to move
    bool failed = false;           // the old folder stays in use, with a note in it
};

// Moves the old data folder in `location` to its new name when there is no new one: one rename,
// or, where that is refused, a copy under a temporary name that takes the new name only when
// complete, after which the old folder goes. A start killed at any point leaves one whole folder
// at least; the next start ends what was left. When nothing works the old folder stays in use
// and gets a note saying why. `renameFolder` is std::filesystem::rename's job (tests refuse it).
DataFolderMove MoveOldDataFolder(
    const std::filesystem::path& location,
    const std::function<void(const std::filesystem::path&, const std::filesystem::path&,
                             std::error_code&)>& renameFolder = nullptr);

// The name of the note left in an old folder that could not be moved.
inline constexpr const char* kDataFolderNoteName = "NOT-MOVED-TO-ostrel.txt";

}  // namespace ostrel::platform
