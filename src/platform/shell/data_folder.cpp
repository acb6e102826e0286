#include "platform/shell/data_folder.h"

#include <fstream>

namespace ostrel::platform {

namespace fs = std::filesystem;

namespace {

// The copy's name until it is complete; a start that died copying left it behind.
constexpr const char* kPartialFolderName = ".ostrel.moving";

void Rename(const fs::path& from, const fs::path& to, std::error_code& error,
            const std::function<void(const fs::path&, const fs::path&, std::error_code&)>& with) {
    if (with) {
        with(from, to, error);
    } else {
        fs::rename(from, to, error);
    }
}

void LeaveNote(const fs::path& old, const fs::path& folder, const std::string& reason) {
    std::ofstream note(old / kDataFolderNoteName, std::ios::trunc);
    note << "ostrel keeps its files in " << folder.string()
         << " now, but could not move this folder there: " << reason
         << "\nIt goes on using this folder. Move it to that name while ostrel is not running.\n";
    // A note that cannot be written changes nothing: the log says the same.
}

}  // namespace

DataFolderMove MoveOldDataFolder(
    const fs::path& location,
    const std::function<void(const fs::path&, const fs::path&, std::error_code&)>& renameFolder) {
    const fs::path folder = location / kDataFolderName;
    const fs::path old = location / kOldDataFolderName;
    const fs::path partial = location / kPartialFolderName;
    std::error_code error;
    // A copy that a killed start left behind is incomplete; the old folder is still whole.
    fs::remove_all(partial, error);
    if (fs::exists(folder, error) || !fs::is_directory(old, error))
        return {folder, {}, false};

    std::error_code renamed;
    Rename(old, folder, renamed, renameFolder);
    if (!renamed)
        return {folder, "moved the data folder " + old.string() + " to " + folder.string(), false};

    std::error_code copied;
    fs::copy(old, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, copied);
    std::error_code placed;
    if (!copied)
        Rename(partial, folder, placed, renameFolder);
    if (copied || placed) {
        const std::error_code& why = copied ? copied : placed;
        fs::remove_all(partial, error);
        const std::string reason = renamed.message() + "; copying: " + why.message();
        LeaveNote(old, folder, reason);
        return {old,
                "could not move the data folder " + old.string() + " to " + folder.string() + " (" +
                    reason + "); it stays in use",
                true};
    }
    // The new folder is whole: the old one may go. Left behind, it is only a second copy.
    std::error_code removed;
    fs::remove_all(old, removed);
    return {folder,
            "copied the data folder " + old.string() + " to " + folder.string() +
                (removed ? " (the old folder stays: " + removed.message() + ")" : ""),
            false};
}

}  // namespace ostrel::platform
