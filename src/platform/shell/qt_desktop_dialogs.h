#pragma once

#include "pages/desktop_dialogs.h"

namespace ostrel::platform {

// The desktop's file dialogs through Qt's own dialogs, modal over the window
// that asks. They start in the user's home folder, not in the folder the program was started
// from.
class QtDesktopDialogs : public pages::DesktopDialogs {
public:
    std::optional<std::filesystem::path> ChooseFileToOpen(ui::WindowHandle owner,
                                                          const std::u16string& title,
                                                          const std::u16string& filter) override;
    std::optional<std::filesystem::path> ChooseFileToSave(ui::WindowHandle owner,
                                                          const std::u16string& title,
                                                          const std::u16string& filter,
                                                          const std::u16string& suffix) override;
};

}  // namespace ostrel::platform
