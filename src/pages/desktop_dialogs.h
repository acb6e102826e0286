#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ui/host_types.h"

namespace ostrel::pages {

// The desktop's own dialogs, given by the platform. UI thread only.
class DesktopDialogs {
public:
    virtual ~DesktopDialogs() = default;

    // An existing file of the kind `filter` names ("psf file(*.psf)"), chosen under the title
    // `title`, starting in the user's home folder; none when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(ui::WindowHandle owner,
                                                                  const std::u16string& title,
                                                                  const std::u16string& filter) = 0;
    // A file to write; a name without a suffix gets `suffix` ("psf").
    virtual std::optional<std::filesystem::path> ChooseFileToSave(ui::WindowHandle owner,
                                                                  const std::u16string& title,
                                                                  const std::u16string& filter,
                                                                  const std::u16string& suffix) = 0;
};

}  // namespace ostrel::pages
