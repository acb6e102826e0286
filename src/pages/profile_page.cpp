#include "pages/profile_page.h"

#include <algorithm>
#include <vector>

#include "ui/combo_button.h"
#include "ui/control_base.h"
#include "ui/image_button.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"

namespace ostrel::pages {

ProfilePage::ProfilePage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        ui::CTabControl* tab = m_controls.tabs[slot];
        tab->SetGroup(&m_tabs, static_cast<int>(slot));
        // The tab selected before lies elsewhere, and the whole view follows the profile.
        tab->SetRepaintsWindow(true);
    }
    m_controls.listButton->SetReportsHover(true);
}

void ProfilePage::MapNotifications(ui::NotificationMap& map) {
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        map.Bind(m_controls.tabs[slot]->Id(), ui::kEventClick,
                 [this, slot](const ui::Notification&) { SwitchProfile(slot); });
    }
}

void ProfilePage::RefreshView() {
    const std::vector<size_t> shown = m_host.ShownProfileSlots();
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        ui::CTabControl* tab = m_controls.tabs[slot];
        const auto found = std::find(shown.begin(), shown.end(), slot);
        tab->SetVisible(found != shown.end() ? 1 : 0);
        if (found != shown.end()) {
            const ui::Rect place = m_controls.tabPlaces[static_cast<size_t>(found - shown.begin())];
            tab->SetBounds(place.left, place.top, place.right, place.bottom);
        }
        tab->SetText(m_host.ProfileName(slot));
    }
    const ui::Rect add = m_controls.addPlaces[std::min(shown.size(), kProfileCount)];
    m_controls.add->SetBounds(add.left, add.top, add.right, add.bottom);
    const size_t current = m_host.CurrentProfileSlot();
    m_tabs.Select(static_cast<int>(current));
    m_controls.currentName->SetText(m_host.ProfileName(current));
}

void ProfilePage::SwitchProfile(size_t slot) {
    m_host.SetCurrentProfileSlot(slot);
    m_host.RefreshView();
    m_host.RequestFlush(kChangeButtons | kChangeDeviceSettings);
}

}  // namespace ostrel::pages
