#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/result.h"
#include "model/macro_library.h"
#include "pages/desktop_dialogs.h"
#include "pages/macro_manager_dlg.h"
#include "pages/page_host.h"

namespace ostrel::pages {

// The manager's services in the program: skinned message boxes, name and action dialogs, the
// platform's file dialogs and the data folder's library file, whose failed saves go to
// `reportSave`.
class ProgramMacroManagerServices : public MacroManagerServices {
public:
    using ReportSave = std::function<void(const std::filesystem::path&, const Status&)>;

    ProgramMacroManagerServices(std::filesystem::path dataFolder, DesktopDialogs* files,
                                ReportSave reportSave);

    void Notify(ui::WindowHandle owner, uint16_t text) override;
    bool Confirm(ui::WindowHandle owner, uint16_t text) override;
    std::optional<std::u16string> AskNewName(ui::WindowHandle owner, uint16_t prompt) override;
    std::optional<std::u16string> AskRename(ui::WindowHandle owner,
                                            const std::u16string& current) override;
    bool EditKey(ui::WindowHandle owner, MacroAction& action) override;
    bool EditDelay(ui::WindowHandle owner, MacroAction& action) override;
    std::optional<std::filesystem::path> ChooseOpenFile(ui::WindowHandle owner, uint16_t title,
                                                        const std::u16string& extension) override;
    std::optional<std::filesystem::path> ChooseSaveFile(ui::WindowHandle owner, uint16_t title,
                                                        const std::u16string& suggestedName,
                                                        const std::u16string& extension) override;
    Status SaveLibrary(const MacroLibrary& library) override;

private:
    std::filesystem::path m_dataFolder;
    DesktopDialogs* m_files;
    ReportSave m_reportSave;
};

// What the main window's macro manager button needs besides its page host.
struct MacroManagerContext {
    MacroLibrary& library;
    std::filesystem::path dataFolder;
    // Sets the device link's flag: from now on each macro-bound button takes a fresh copy of its
    // library macro when the buttons are sent.
    std::function<void()> noteManagerOpened;
    MacroManagerServices& services;
};

// The macro manager button: refused with a notice while the library file exists but could not be
// read (UnreadMacroLibraryFile); else the flag, the dialog over the library, then the library read
// again from its file, the buttons sent at once when one of the current profile's is bound to a
// macro, and the view refreshed.
void RunMacroManager(PageHost& host, MacroManagerContext& context);

}  // namespace ostrel::pages
