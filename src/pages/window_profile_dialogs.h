#pragma once

#include "pages/profile_dialogs.h"

namespace ostrel::pages {

class DesktopDialogs;
class PageHost;

// The profile commands' dialogs in the main window: the program's message box and name dialogs,
// and the desktop's file dialogs. Without desktop dialogs every file question is cancelled.
class WindowProfileDialogs : public ProfileDialogs {
public:
    // `host` must outlive this; `desktop` may be null.
    WindowProfileDialogs(PageHost& host, DesktopDialogs* desktop)
        : m_host(host), m_desktop(desktop) {}

    void SetDesktop(DesktopDialogs* desktop) { m_desktop = desktop; }

    std::optional<std::u16string> AskName(bool adding, const std::u16string& current) override;
    std::optional<std::filesystem::path> ChooseFileToImport(const std::u16string& title) override;
    std::optional<std::filesystem::path> ChooseFileToExport(const std::u16string& title) override;
    void ShowMessage(const std::u16string& caption, const std::u16string& text) override;

private:
    PageHost& m_host;
    DesktopDialogs* m_desktop;
};

}  // namespace ostrel::pages
