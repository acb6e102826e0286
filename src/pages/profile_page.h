#pragma once

#include <array>
#include <cstddef>

#include "model/profile_record.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/geometry.h"
#include "ui/radio_group.h"

namespace ostrel::ui {
class CComboButton;
class CImageButton;
class CStaticText;
class CTabControl;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The profiles of the main window: a tab per shown slot, in show-list order, with the current
// slot selected; the current profile's name with the button of the profile list; the commands
// that add, rename, export and import a profile.
class ProfilePage : public MainWindowPage {
public:
    struct Controls {
        std::array<ui::CTabControl*, kProfileCount> tabs{};  // by slot
        // Where the tab at each show-list position stands, and where the add button goes for
        // each show count (0-5); client coordinates.
        std::array<ui::Rect, kProfileCount> tabPlaces{};
        std::array<ui::Rect, kProfileCount + 1> addPlaces{};
        ui::CImageButton* add = nullptr;
        ui::CImageButton* editName = nullptr;
        ui::CImageButton* exportProfile = nullptr;
        ui::CImageButton* importProfile = nullptr;
        ui::CComboButton* list = nullptr;
        ui::CStaticText* currentName = nullptr;
        ui::CImageButton* listButton = nullptr;
    };

    // The controls must outlive the page.
    ProfilePage(PageHost& host, const Controls& controls);

    void MapNotifications(ui::NotificationMap& map) override;
    // The shown slots' tabs in show-list order with their names, the others hidden; the current
    // slot's tab selected and its name shown.
    void RefreshView() override;

    // A profile tab was clicked: its slot becomes the current profile, the view shows it and the
    // next flush sends what differs from what the mouse holds.
    void SwitchProfile(size_t slot);

    const ui::RadioGroup& Tabs() const { return m_tabs; }

private:
    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_tabs{0};
};

}  // namespace ostrel::pages
