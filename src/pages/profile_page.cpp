/*
 * Runs the profile tabs, the profile list popup and the per-profile action menu, and carries out
 * add, rename, remove, import and export through the host and the dialogs. Clicks on tabs and on
 * the image buttons act at once. Choices made in a popup first close the popups and are then
 * deferred: Defer stores one pending action and slot and starts a one-shot timer, and OnTimer
 * carries it out. The list reports row values (header 1, profile rows from 2, add row 7), which
 * OnListRow and OnListRowMenu map back to slots through the host's show list, the same list
 * RefreshView uses to place the tabs and the add button.
 */
#include "pages/profile_page.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/utf.h"
#include "model/language_entries.h"
#include "pages/popup_kinds.h"
#include "pages/profile_dialogs.h"
#include "ui/combo_button.h"
#include "ui/control_base.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

namespace {

// The window's popup slots: the list (of either opener) and the action menu.
constexpr int kListSlot = 0;
// A slot apart from the list's, because the action menu opens from a list row while the list stays
// open.
constexpr int kMenuSlot = 2;

// The list's rows by value: the header, the five list positions, the add row.
constexpr int kRowHeader = 1;
constexpr int kRowFirstProfile = 2;
// Row values are item index + 1: the header is 1, show-list positions 0 to 4 are 2 to 6, and the
// add row follows at 7.
constexpr int kRowAdd = 7;
// One per action, Import, Export, Rename and Remove, matching the Action values 0 to 3 carried in
// code byte 0.
constexpr int kActionCount = 4;

// The profile list: a header, the shown profiles' names in show-list order (empty rows past
// them are inert) with the current one marked, and the add row. A left release on a row with a
// text (not the header) and a right release on a profile row report the row's value.
class CProfileListPopup : public ui::CWndPopup {
public:
    struct Events {
        std::function<void(int row)> onRowClick;
        std::function<void(int row)> onRowRightClick;
    };

    CProfileListPopup(const ui::PopupKindInfo& kind, std::vector<std::u16string> rows,
                      Events events)
        : ui::CWndPopup(kind), m_rows(std::move(rows)), m_events(std::move(events)) {
        SetFullWidthItems(true);
    }

    void BuildItems() override {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            // Value is index + 1, which gives the header kRowHeader and the profile rows values
            // from kRowFirstProfile.
            AddItem(static_cast<int>(i) + 1, m_rows[i]);
        }
    }

    bool OnItemRelease(int x, int y) override {
        const Item* item = ItemAt(x, y);
        // The header and the empty rows past the shown profiles report nothing.
        if (item != nullptr && item->value != kRowHeader && !item->text.empty()) {
            Report(m_events.onRowClick, item->value);
        }
        return false;
    }

    bool OnItemRightRelease(int x, int y) override {
        const Item* item = ItemAt(x, y);
        // The add row has no action menu, so only profile rows with a name report a right release.
        if (item != nullptr && item->value != kRowHeader && item->value != kRowAdd &&
            !item->text.empty()) {
            Report(m_events.onRowRightClick, item->value);
        }
        return false;
    }

private:
    // Returns the first item whose rectangle holds the point, or null when the point lies outside
    // every item.
    const Item* ItemAt(int x, int y) const {
        for (const Item& item : Items()) {
            if (item.rect.Contains({x, y})) {
                return &item;
            }
        }
        return nullptr;
    }

    std::vector<std::u16string> m_rows;
    Events m_events;
};

// The action menu of one profile: import, export, rename, remove; the action travels in code
// byte 0.
class CActionMenuPopup : public ui::CWndPopup {
public:
    CActionMenuPopup(const ui::PopupKindInfo& kind, std::array<std::u16string, kActionCount> texts)
        : ui::CWndPopup(kind), m_texts(std::move(texts)) {}

    void BuildItems() override {
        for (size_t i = 0; i < m_texts.size(); ++i) {
            // Code byte 0 carries the index, which onChoose casts straight to Action, so the texts
            // must stay in the order Import, Export, Rename, Remove.
            AddItem(static_cast<int>(i) + 1, m_texts[i], 0, {static_cast<uint8_t>(i), 0, 0});
        }
    }

private:
    std::array<std::u16string, kActionCount> m_texts;
};

void LoadSkin(ui::CWndPopup& popup, const char16_t* item, const char16_t* hover) {
    popup.LoadMenuSkin(ui::ProgramFile(item), ui::ProgramFile(hover), ui::ProgramFile(item),
                       ui::ProgramFile(hover));
}

std::u16string NoticeText(const std::u16string& lead, const std::filesystem::path& file,
                          const std::string& reason) {
    // Lead text, file path and reason on three lines; the reason arrives as UTF-8.
    return lead + u"\n" + TextFromPath(file) + u"\n" + Utf8ToUtf16(reason);
}

}  // namespace

ProfilePage::ProfilePage(PageHost& host, const Controls& controls, ProfileDialogs& dialogs)
    : m_host(host), m_controls(controls), m_dialogs(&dialogs) {
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        ui::CTabControl* tab = m_controls.tabs[slot];
        // The group value equals the slot, so RefreshView's m_tabs.Select(current) picks the
        // current slot's tab.
        tab->SetGroup(&m_tabs, static_cast<int>(slot));
        // The tab selected before lies elsewhere, and the whole view follows the profile.
        tab->SetRepaintsWindow(true);
    }
    m_controls.listButton->SetReportsHover(true);
    // Names for assistive technology: these buttons show only pictures.
    m_controls.add->SetAccessibleName(m_host.Text(kTextAddProfile));
    // The action texts run import, export, rename, remove from kTextImport, so +2 is the rename
    // text and +1 the export text.
    m_controls.editName->SetAccessibleName(m_host.Text(kTextImport + 2));
    m_controls.exportProfile->SetAccessibleName(m_host.Text(kTextImport + 1));
    m_controls.importProfile->SetAccessibleName(m_host.Text(kTextImport));
    m_controls.listButton->SetAccessibleName(m_host.Text(kTextProfilesHeader));
}

void ProfilePage::BindControls() {
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        ui::CTabControl* tab = m_controls.tabs[slot];
        tab->onClick = [this, slot] { SwitchProfile(slot); };
        // The click point is ignored; the menu opens at the tab's top-right corner.
        tab->onRightClick = [this, slot, tab](ui::Point) {
            const ui::Rect r = tab->GetBounds();
            OpenActionMenu(slot, {r.right, r.top});
        };
    }
    m_controls.add->onClick = [this] { AddProfile(); };
    // These buttons act at once on the current slot: no popup is open, so nothing is deferred.
    m_controls.editName->onClick = [this] { RenameProfile(m_host.CurrentProfileSlot()); };
    m_controls.exportProfile->onClick = [this] { ExportProfile(m_host.CurrentProfileSlot()); };
    m_controls.importProfile->onClick = [this] { ImportProfile(m_host.CurrentProfileSlot()); };
    // Both openers build the same list; only the drop-down shows itself open while the list is up.
    m_controls.listButton->onClick = [this] { OpenProfileList(*m_controls.listButton); };
    m_controls.list->onClick = [this] { OpenProfileList(*m_controls.list); };
}

void ProfilePage::ClosePopupsAndList() {
    m_host.ClosePopups();
    // Undoes the SetOpen(1) made in OpenProfileList.
    m_controls.list->SetOpen(0);
}

void ProfilePage::OnListRow(int row) {
    const std::vector<size_t> shown = m_host.ShownProfileSlots();
    // Example: row 4 gives position 2, so shown[2]; the position is used only after the row is
    // checked to be at least kRowFirstProfile.
    const auto position = static_cast<size_t>(row - kRowFirstProfile);
    // The popups close first, so a switch happens with the list gone and a deferred action runs
    // after them.
    ClosePopupsAndList();
    if (row == kRowAdd) {
        // With all slots shown the timer only shows the no-free-slot message; the slot argument is
        // unused by both actions.
        Defer(shown.size() >= kProfileCount ? Action::NoFreeSlot : Action::Add, 0);
    } else if (row >= kRowFirstProfile && position < shown.size()) {
        SwitchProfile(shown[position]);
    }
}

void ProfilePage::OnListRowMenu(int row) {
    const std::vector<size_t> shown = m_host.ShownProfileSlots();
    const auto position = static_cast<size_t>(row - kRowFirstProfile);
    if (row >= kRowFirstProfile && position < shown.size()) {
        // The list stays open under the menu; the menu's choice closes both.
        const ui::Point cursor = ui::CurrentHost().ScreenToClient(m_host.DialogOwner(),
                                                                  ui::CurrentHost().GetCursorPos());
        OpenActionMenu(shown[position], cursor);
    }
}

void ProfilePage::OpenProfileList(const ui::CControlBase& anchor) {
    const auto kind = PopupKindOf(kPopupKindProfileList);
    const std::vector<size_t> shown = m_host.ShownProfileSlots();
    const size_t current = m_host.CurrentProfileSlot();
    // Header first, then exactly kProfileCount rows (names or empty), then the add row, so the
    // values line up with kRowFirstProfile and kRowAdd.
    std::vector<std::u16string> rows = {m_host.Text(kTextProfilesHeader)};
    for (size_t position = 0; position < kProfileCount; ++position) {
        if (position < shown.size()) {
            const std::u16string name = m_host.ProfileName(shown[position]);
            rows.push_back(shown[position] == current ? u"\u2713 " + name : name);
        } else {
            rows.emplace_back();
        }
    }
    rows.push_back(m_host.Text(kTextAddProfile));
    CProfileListPopup::Events rowEvents;
    rowEvents.onRowClick = [this](int row) { OnListRow(row); };
    rowEvents.onRowRightClick = [this](int row) { OnListRowMenu(row); };
    auto popup = std::make_unique<CProfileListPopup>(*kind, std::move(rows), std::move(rowEvents));
    LoadSkin(*popup, u"skins\\header_nr.png", u"skins\\header_ov.png");
    const ui::Rect r = anchor.GetBounds();
    // Compared by address: only the drop-down shows itself open, never the list button.
    if (&anchor == m_controls.list) {
        m_controls.list->SetOpen(1);
    }
    ui::PopupEvents events;
    events.onDeactivate = [this] { ClosePopupsAndList(); };
    // The list drops from the anchor's bottom-left corner.
    m_host.OpenPopup(kListSlot, std::move(popup), {r.left, r.bottom}, std::move(events));
}

void ProfilePage::OpenActionMenu(size_t slot, ui::Point at) {
    const auto kind = PopupKindOf(kPopupKindProfileAction);
    std::array<std::u16string, kActionCount> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Same order as the Action values the menu hands back.
        texts[i] = m_host.Text(kTextImport + i);
    }
    auto popup = std::make_unique<CActionMenuPopup>(*kind, std::move(texts));
    LoadSkin(*popup, u"skins\\menu_nr.png", u"skins\\menu_ov.png");
    ui::PopupEvents events;
    events.onChoose = [this, slot](const ui::PopupSelection& chosen) {
        m_host.ClosePopups();
        // Code bytes outside 0 to 3 and slots past kProfileCount are dropped, so Add and
        // NoFreeSlot never come from this menu.
        if (chosen.code[0] < kActionCount && slot < kProfileCount) {
            Defer(static_cast<Action>(chosen.code[0]), slot);
        }
    };
    // Losing activation also clears the drop-down's open look, since the list may still be open
    // under the menu.
    events.onDeactivate = [this] { ClosePopupsAndList(); };
    m_host.OpenPopup(kMenuSlot, std::move(popup), at, std::move(events));
}

void ProfilePage::Defer(Action action, size_t slot) {
    // Only one action is pending: a second Defer before the timer fires overwrites both the action
    // and the slot.
    m_pendingAction = action;
    m_pendingSlot = slot;
    m_host.StartOneShotTimer(kTimerProfileAction, kActionDelayMs);
}

bool ProfilePage::OnTimer(int timer) {
    // Returns false for any other timer and true once the pending action has run; the stored
    // action is not cleared.
    if (timer != kTimerProfileAction) {
        return false;
    }
    const size_t slot = m_pendingSlot;
    switch (m_pendingAction) {
        case Action::Import:
            ImportProfile(slot);
            break;
        case Action::Export:
            ExportProfile(slot);
            break;
        case Action::Rename:
            RenameProfile(slot);
            break;
        case Action::Remove:
            RemoveProfile(slot);
            break;
        case Action::Add:
            AddProfile();
            break;
        case Action::NoFreeSlot:
            m_dialogs->ShowMessage(m_host.Text(kTextNotice), m_host.Text(kTextNoFreeSlot));
            break;
    }
    return true;
}

void ProfilePage::RefreshView() {
    const std::vector<size_t> shown = m_host.ShownProfileSlots();
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        ui::CTabControl* tab = m_controls.tabs[slot];
        // The tab's show-list position decides where it stands; slots absent from the list are
        // hidden.
        const auto found = std::find(shown.begin(), shown.end(), slot);
        tab->SetVisible(found != shown.end() ? 1 : 0);
        if (found != shown.end()) {
            const ui::Rect place = m_controls.tabPlaces[static_cast<size_t>(found - shown.begin())];
            tab->SetBounds(place.left, place.top, place.right, place.bottom);
        }
        // Hidden tabs get their names too, so a tab that is shown later already carries its text.
        tab->SetText(m_host.ProfileName(slot));
    }
    // One add place per show count; e.g. three shown profiles put the button at addPlaces[3], and
    // the clamp keeps the index within the six places.
    const ui::Rect add = m_controls.addPlaces[std::min(shown.size(), kProfileCount)];
    m_controls.add->SetBounds(add.left, add.top, add.right, add.bottom);
    const size_t current = m_host.CurrentProfileSlot();
    m_tabs.Select(static_cast<int>(current));
    m_controls.currentName->SetText(m_host.ProfileName(current));
    // The drop-down shows which profile its list switches from.
    m_controls.list->SetValueText(m_host.ProfileName(current));
}

void ProfilePage::SwitchProfile(size_t slot) {
    // A tab is shown, so the switch is never refused here.
    (void)m_host.SwitchProfile(slot);
}

void ProfilePage::AddProfile() {
    // Checked here as well, since the add button calls this directly rather than through the list.
    if (m_host.ShownProfileSlots().size() >= kProfileCount) {
        m_dialogs->ShowMessage(m_host.Text(kTextNotice), m_host.Text(kTextNoFreeSlot));
        return;
    }
    const std::optional<std::u16string> name = m_dialogs->AskName(true, {});
    // An empty name is refused by the edit: the dialog asks until it has one or is cancelled.
    if (name) {
        (void)m_host.AddProfile(*name);
    }
}

void ProfilePage::RenameProfile(size_t slot) {
    if (slot >= kProfileCount) {
        return;
    }
    // The box starts with the present name; a cancel returns none and leaves the name unchanged.
    const std::optional<std::u16string> name = m_dialogs->AskName(false, m_host.ProfileName(slot));
    if (name) {
        (void)m_host.RenameProfile(slot, *name);
    }
}

void ProfilePage::RemoveProfile(size_t slot) {
    if (slot >= kProfileCount) {
        return;
    }
    // Checked before the host is asked: choosing the current slot only shows the message.
    if (slot == m_host.CurrentProfileSlot()) {
        m_dialogs->ShowMessage(m_host.Text(kTextNotice), m_host.Text(kTextCannotRemoveCurrent));
        return;
    }
    // A hidden slot is refused by the edit: it is not removed again.
    (void)m_host.RemoveProfile(slot);
}

void ProfilePage::ImportProfile(size_t slot) {
    if (slot >= kProfileCount) {
        return;
    }
    const std::optional<std::filesystem::path> file =
        m_dialogs->ChooseFileToImport(m_host.Text(kTextImportTitle));
    if (!file) {
        return;
    }
    // The slot changes only with a whole profile: a file that fails leaves it, its record and its
    // file as they were.
    const edits::Outcome applied = m_host.ApplyProfileFile(slot, *file);
    // The outcome's reason follows the failure text on a new line.
    if (!applied) {
        m_dialogs->ShowMessage(m_host.Text(kTextNotice), m_host.Text(kTextImportFailed) + u"\n" +
                                                             Utf8ToUtf16(applied.reason));
    }
}

void ProfilePage::ExportProfile(size_t slot) {
    if (slot >= kProfileCount) {
        return;
    }
    const std::optional<std::filesystem::path> file =
        m_dialogs->ChooseFileToExport(m_host.Text(kTextExportTitle));
    if (!file) {
        return;
    }
    const Status written = m_host.ExportProfile(slot, *file);
    if (!written) {
        // A system error's message is preferred over the status's own reason.
        const std::string reason =
            written.systemError() ? written.systemError().message() : written.reason();
        m_dialogs->ShowMessage(m_host.Text(kTextNotice),
                               NoticeText(m_host.Text(kTextExportFailed), *file, reason));
    }
}

}  // namespace ostrel::pages
