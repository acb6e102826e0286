#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/control_factory.h"
#include "base/result.h"
#include "pages/button_page.h"
#include "pages/dpi_page.h"
#include "pages/header_page.h"
#include "pages/lighting_page.h"
#include "pages/page_host.h"
#include "pages/performance_page.h"
#include "pages/pointer_page.h"
#include "pages/power_page.h"
#include "pages/profile_page.h"
#include "pages/window_profile_dialogs.h"

namespace ostrel {
class ConfigStore;
class Scheduler;
class SyncEngine;
struct LanguageTable;
}  // namespace ostrel

namespace ostrel::ui {
class CDlgBase;
class CImageButton;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::app {

// Every control the pages and the window's own commands hold, taken from the layout's controls
// by id (and tag) and class.
struct WindowControls {
    pages::HeaderPage::Controls header;
    pages::ProfilePage::Controls profiles;
    pages::ButtonPage::Controls buttons;
    pages::DpiPage::Controls dpi;
    pages::LightingPage::Controls lighting;
    pages::PointerPage::Controls pointer;
    pages::PerformancePage::Controls performance;
    pages::PowerPage::Controls power;
    // The window's own: the hide buttons and the version text.
    ui::CImageButton* exit = nullptr;
    ui::CImageButton* minimise = nullptr;
    ui::CStaticText* version = nullptr;
};

// Takes every control of WindowControls from `controls`. Fails, naming the id (with the tag of
// a control that shares its id) and the class expected, at the first control the layout lacks
// or has of another class; so no page is ever given a null control.
Result<WindowControls> WireWindowControls(const LayoutControls& controls);

// The main window's controls and pages: it makes every control of the layout into the window,
// gives each page its controls, has the pages bind their handlers to them, and serves the pages
// as their host on the window's configuration and flush. UI thread only.
class MainWindowPages : public pages::PageHost {
public:
    // Everything given must outlive this object.
    MainWindowPages(ui::CDlgBase& window, ConfigStore& config, SyncEngine& engine,
                    Scheduler& scheduler, const LanguageTable& language);
    ~MainWindowPages() override;

    // Makes the controls and the pages and binds the pages' handlers; the window must exist.
    // Once. Fails, making no page, when the layout does not give a page a control it needs
    // (WireWindowControls); the window cannot run then.
    Status Create();
    bool IsCreated() const { return m_header != nullptr; }
    const LayoutControls& Controls() const { return m_controls; }
    // The controls the pages were given; only once Create succeeded.
    const WindowControls& Wired() const { return m_wired; }

    // Every page writes its controls into the current profile.
    void ApplyToProfile();

    pages::HeaderPage& Header() { return *m_header; }
    pages::ProfilePage& Profiles() { return *m_profiles; }
    pages::ButtonPage& Buttons() { return *m_buttons; }
    pages::DpiPage& Dpi() { return *m_dpi; }
    pages::LightingPage& Lighting() { return *m_lighting; }
    pages::PointerPage& Pointer() { return *m_pointer; }
    pages::PerformancePage& Performance() { return *m_performance; }
    pages::PowerPage& Power() { return *m_power; }

    // PageHost
    ProfileRecord& CurrentRecord() override;
    size_t CurrentProfileSlot() const override;
    const edits::Outcome& TakeEdit(const edits::Outcome& edit) override;
    edits::Outcome SwitchProfile(size_t slot) override;
    edits::Outcome ApplyProfileFile(size_t slot, const std::filesystem::path& file) override;
    edits::Outcome AddProfile(const std::u16string& name) override;
    edits::Outcome RenameProfile(size_t slot, const std::u16string& name) override;
    edits::Outcome RemoveProfile(size_t slot) override;
    Status ExportProfile(size_t slot, const std::filesystem::path& file) override;
    std::vector<size_t> ShownProfileSlots() const override;
    std::u16string ProfileName(size_t slot) const override;
    const DpiStepTable& StepTable() const override;
    void RequestFlush(unsigned changes) override;
    void FlushNow(unsigned changes) override;
    void MarkChanged(unsigned changes) override;
    // Before the controls exist it only repaints.
    void RefreshView() override;
    void ShowSection(pages::Section section, bool shown) override;
    const std::u16string& Text(size_t entry) const override;
    ui::WindowHandle DialogOwner() const override;
    void ApplyControls() override;
    void OpenPopup(int slot, std::unique_ptr<ui::CWndPopup> popup, ui::Point clientTopLeft,
                   ui::PopupEvents events) override;
    void ClosePopups() override;
    void StartOneShotTimer(int timer, unsigned ms) override;
    void StopTimer(int timer) override;

    // The desktop's dialogs the profile commands use (null: they cancel every question).
    void SetDesktopDialogs(pages::DesktopDialogs* desktop) { m_profileDialogs.SetDesktop(desktop); }
    // The window's own profile dialogs, for a caller that lent the profile page others.
    pages::ProfileDialogs& WindowDialogs() { return m_profileDialogs; }

    // A timer of the window: a page's one-shot timer stops and goes to the pages. Returns
    // whether it was a page's.
    bool OnTimer(int timer);

private:
    // Saves the profile set after `edit` was made and takes it; a failed save is answered as a
    // refusal with its reason (the change stays in memory for the next save).
    edits::Outcome SavedAtOnce(edits::Outcome edit);
    std::vector<pages::MainWindowPage*> AllPages() const;

    ui::CDlgBase& m_window;
    ConfigStore& m_config;
    SyncEngine& m_engine;
    Scheduler& m_scheduler;
    const LanguageTable& m_language;
    LayoutControls m_controls;
    WindowControls m_wired;
    pages::WindowProfileDialogs m_profileDialogs{*this, nullptr};
    std::unique_ptr<pages::HeaderPage> m_header;
    std::unique_ptr<pages::ProfilePage> m_profiles;
    std::unique_ptr<pages::ButtonPage> m_buttons;
    std::unique_ptr<pages::DpiPage> m_dpi;
    std::unique_ptr<pages::LightingPage> m_lighting;
    std::unique_ptr<pages::PointerPage> m_pointer;
    std::unique_ptr<pages::PerformancePage> m_performance;
    std::unique_ptr<pages::PowerPage> m_power;
    // The one-shot timers the pages started and that have not fired yet.
    std::vector<int> m_oneShotTimers;
};

}  // namespace ostrel::app
