#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ostrel::pages {

// What the profile commands ask the user, and how they tell the user something. The window
// gives one that opens the program's dialogs; tests give their own. UI thread only.
class ProfileDialogs {
public:
    virtual ~ProfileDialogs() = default;

    // The name a new profile gets (`adding`, the box starts empty) or the new name of a profile
    // (the box starts with `current`); none when the user cancels. The dialog keeps asking
    // while the name is empty.
    virtual std::optional<std::u16string> AskName(bool adding, const std::u16string& current) = 0;
    // A profile file (".psf") to read or to write, under the dialog title `title`; none when the
    // user cancels.
    virtual std::optional<std::filesystem::path> ChooseFileToImport(
        const std::u16string& title) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToExport(
        const std::u16string& title) = 0;
    // A message box the user closes before the command goes on.
    virtual void ShowMessage(const std::u16string& caption, const std::u16string& text) = 0;
};

}  // namespace ostrel::pages
