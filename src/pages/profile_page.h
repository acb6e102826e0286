#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/profile_record.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/control_base.h"
#include "ui/geometry.h"
#include "ui/radio_group.h"

namespace ostrel::ui {
class CComboButton;
class CImageButton;
class CStaticText;
class CTabControl;
}  // namespace ostrel::ui

namespace ostrel::pages {

class ProfileDialogs;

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

    // What the action menu and the list hand to the window's timer.
    enum class Action { Import = 0, Export = 1, Rename = 2, Remove = 3, Add = 4, NoFreeSlot = 5 };
    // The window's one-shot timer that carries out a chosen action, once the popups are gone.
    static constexpr unsigned kActionDelayMs = 100;

    // The controls and the dialogs must outlive the page.
    ProfilePage(PageHost& host, const Controls& controls, ProfileDialogs& dialogs);

    // The tabs (a click switches, a right click opens the action menu), the list and its button,
    // and the commands on the current profile.
    void BindControls() override;
    bool OnTimer(int timer) override;
    // The shown slots' tabs in show-list order with their names, the others hidden; the current
    // slot's tab selected and its name shown.
    void RefreshView() override;

    // A profile tab was clicked: its slot becomes the current profile, the view shows it and the
    // next flush sends what differs from what the mouse holds.
    void SwitchProfile(size_t slot);

    // The next hidden slot of the show list is shown under a name the user gives, with the
    // defaults; a message when all five are shown.
    void AddProfile();
    // The user names `slot` anew; an empty name is refused by the dialog.
    void RenameProfile(size_t slot);
    // `slot` leaves the shown ones and goes to the end of the show list; its record and file
    // stay. The current profile cannot be removed.
    void RemoveProfile(size_t slot);
    // A chosen profile file replaces `slot`. A file that cannot be read or parsed changes
    // nothing and is named in a message with the line that failed. Nothing is sent: the next
    // flush sends what differs.
    void ImportProfile(size_t slot);
    // `slot` is written to a chosen file; a file that cannot be written is named in a message
    // with the reason.
    void ExportProfile(size_t slot);

    // Opens the profile list under `anchor` (the drop-down, which shows itself open meanwhile,
    // or its button). A left click on a profile row switches to it, on the add row adds one;
    // a right click on a profile row opens its action menu over the list.
    void OpenProfileList(const ui::CControlBase& anchor);
    // Opens the action menu of `slot` with its corner at `at` (client coordinates); the chosen
    // action is deferred to the timer.
    void OpenActionMenu(size_t slot, ui::Point at);
    // An action chosen for `slot`: carried out by the timer, once the popups have closed.
    void Defer(Action action, size_t slot);

    // Replaces the dialogs (tests).
    void SetDialogs(ProfileDialogs& dialogs) { m_dialogs = &dialogs; }

    const ui::RadioGroup& Tabs() const { return m_tabs; }

private:
    void OnListRow(int row);
    void OnListRowMenu(int row);
    // A popup lost the activation: every popup closes and the drop-down shows itself closed.
    void ClosePopupsAndList();

    PageHost& m_host;
    Controls m_controls;
    ProfileDialogs* m_dialogs;
    Action m_pendingAction = Action::Add;
    size_t m_pendingSlot = 0;
    ui::RadioGroup m_tabs{0};
};

}  // namespace ostrel::pages
