#pragma once

#include <array>

#include "pages/main_window_page.h"
#include "pages/page_host.h"

namespace ostrel::ui {
class CBattery;
class CCheckButton;
class CImageButton;
class CLinkButton;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

// Which sections are open, by Section.
using OpenSections = std::array<bool, kSectionCount>;

// The sections after a click on the tab of `clicked`, which has already toggled itself in
// `open`. Opened, it closes every other section but the first open one of its own list, so that
// at most two stay open; when none of its list is open nothing else changes. Closed, it changes
// no other section.
OpenSections SectionsAfterClick(Section clicked, OpenSections open);

// The header of the main window: the section tabs, the battery display and the command bar
// (apply, factory reset, the shop link).
class HeaderPage : public MainWindowPage {
public:
    struct Controls {
        std::array<ui::CCheckButton*, kSectionCount> sectionTabs{};  // by Section
        ui::CBattery* battery = nullptr;
        ui::CStaticText* batteryPercent = nullptr;
        ui::CImageButton* apply = nullptr;
        ui::CImageButton* factoryReset = nullptr;
        ui::CLinkButton* shopLink = nullptr;
    };

    // The sections of the DPI and lighting tabs are open at the start. The controls must
    // outlive the page.
    HeaderPage(PageHost& host, const Controls& controls);

    void BindControls() override;
    // Shows each section while its tab is checked.
    void RefreshView() override;

    // A section tab was clicked and has toggled itself. Opened, it closes every other section
    // but the first open one of its own list, so that at most two stay open; when none of its
    // list is open nothing else changes. Closed, it changes no other tab.
    void OnSectionTab(Section clicked);
    // The apply command: the button assignments and the device settings go to the mouse now.
    void OnApply();

    // The battery display of the poll tick: `level` in percent, `chargeState` 0 (discharging),
    // 1 (charging, the percentage hidden) or 2 (charged), `animationStep` the charge picture's
    // level.
    void ShowBattery(int level, int chargeState, int animationStep);

    bool IsSectionOpen(Section section) const;

private:
    PageHost& m_host;
    Controls m_controls;
};

}  // namespace ostrel::pages
