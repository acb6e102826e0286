/*
 * Drives the button page: each button's drop-down opens a function menu whose rows open a submenu
 * on hover, pick a function, or open the shortcut, fire key or macro dialog. Every path ends in
 * ChooseFunction, which writes the current record through ApplyButtonFunction and updates the
 * drop-down. It then requests a flush, or, when the left button is restored, schedules a notice
 * that OnTimer shows. At most one menu and one submenu are tracked, with m_menuControl naming the
 * drop-down they belong to, and CloseMenus closes both.
 */
#include "pages/button_page.h"

#include <memory>

#include "model/language_entries.h"
#include "model/macro_library.h"
#include "pages/fire_key_dlg.h"
#include "pages/function_menu.h"
#include "pages/macro_select_dlg.h"
#include "pages/popup_kinds.h"
#include "pages/popup_placement.h"
#include "pages/shortcut_dlg.h"
#include "ui/attention_dlg.h"
#include "ui/combo_button.h"
#include "ui/control_base.h"
#include "ui/host.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {}  // namespace

ButtonPage::ButtonPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    // A drop-down shows the function; the reader hears which button it belongs to, the function
    // being its value.
    for (size_t n = 0; n < kButtonCount && n < m_controls.functions.size(); ++n) {
        if (ui::CComboButton* combo = m_controls.functions[n]) {
            // Button n gets the digit '1' + n, so the seventh button reads "7"; one character is
            // enough only while kButtonCount stays below 10.
            combo->SetAccessibleName(m_host.Text(kTextButtonFunctionName) + u" " +
                                     std::u16string(1, static_cast<char16_t>(u'1' + n)));
        }
    }
}

void ButtonPage::BindControls() {
    for (ui::CComboButton* combo : m_controls.functions) {
        // The id is captured by value, and the handler calls back into this page.
        combo->onClick = [this, controlId = combo->Id()] { OpenFunctionMenu(controlId); };
    }
}

void ButtonPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    for (size_t n = 0; n < record.keys.size() && n < m_controls.functions.size(); ++n) {
        if (ui::CComboButton* combo = m_controls.functions[n]) {
            combo->SetValueText(record.keys[n].name);
        }
    }
}

ui::CComboButton* ButtonPage::ComboOf(int controlId) const {
    const std::optional<size_t> button = ButtonOfControl(controlId);
    // No button, or one past the list, gives nullptr, and the caller then skips the text update.
    return button && *button < m_controls.functions.size() ? m_controls.functions[*button]
                                                           : nullptr;
}

void ButtonPage::ChooseFunction(int controlId, const ButtonSelection& selection,
                                const MacroRecord* macro) {
    ProfileRecord& record = m_host.CurrentRecord();
    // A refused function changes neither the drop-down nor the device.
    if (!ApplyButtonFunction(record, controlId, selection, macro)) {
        return;
    }
    ui::CComboButton* combo = ComboOf(controlId);
    if (combo != nullptr) {
        combo->SetValueText(selection.name);
    }
    // When this is true, the left-click text replaces the one just set and no flush is requested
    // here. The notice waits for kTimerLeftClickNotice to fire.
    if (RestoreLeftButton(record, controlId, m_host.Text(kTextLeftClick))) {
        if (combo != nullptr) {
            combo->SetValueText(m_host.Text(kTextLeftClick));
        }
        m_host.StartOneShotTimer(kTimerLeftClickNotice, kLeftClickNoticeDelayMs);
        return;
    }
    m_host.RequestFlush(kChangeButtons);
}

bool ButtonPage::OnTimer(int id) {
    // Returning false tells the caller that this page did not handle the id.
    if (id != kTimerLeftClickNotice) {
        return false;
    }
    ui::CAttentionDlg box(m_host.Text(kTextNotice), m_host.Text(kTextLeftButtonRestored),
                          m_host.DialogOwner());
    box.DoModal();
    return true;
}

TextLookup ButtonPage::Texts() const {
    return [this](size_t entry) { return m_host.Text(entry); };
}

ui::CComboButton* ButtonPage::DropDownOf(int controlId) const {
    // An id below kFirstFunctionControl or past the list gives nullptr.
    const int index = controlId - kFirstFunctionControl;
    return index >= 0 && static_cast<size_t>(index) < m_controls.functions.size()
               ? m_controls.functions[static_cast<size_t>(index)]
               : nullptr;
}

void ButtonPage::OpenFunctionMenu(int controlId) {
    // Closing first keeps a single menu pair open, even when another drop-down's menu is showing.
    CloseMenus();
    ui::CComboButton* dropDown = DropDownOf(controlId);
    if (dropDown == nullptr) {
        return;
    }
    ui::Host& host = ui::CurrentHost();
    const ui::WindowHandle owner = m_host.DialogOwner();
    const ui::Rect window = host.GetWindowRect(owner);
    // The rect is computed relative to the owner window and then shifted by its left and top.
    const ui::Rect rect = FunctionMenuRect(dropDown->GetBounds(), window.top,
                                           host.WorkArea().bottom, ui::Toolkit().UiScale())
                              .Offset(window.left, window.top);
    CFunctionMenuPopup::Events rows;
    rows.onRowHover = [this](SubMenu menu) {
        if (menu != SubMenu::None) {
            ShowSubMenu(menu);
        } else {
            CloseSubMenu();
        }
    };
    rows.onDialogRow = [this, controlId](FunctionAction dialog) { OnDialogRow(controlId, dialog); };
    auto popup = std::make_unique<CFunctionMenuPopup>(Texts(), std::move(rows));
    LoadMainMenuSkin(*popup);
    // ShowSubMenu reads this to place the submenu beside the same drop-down.
    m_menuControl = controlId;
    ui::PopupEvents events;
    events.onChoose = [this, controlId](const ui::PopupSelection& chosen) {
        OnFunctionChosen(controlId, SubMenu::None, chosen);
    };
    events.onDeactivate = [this] { CloseMenus(); };
    m_menu = ui::CWndPopup::Open(std::move(popup), owner, rect, std::move(events));
}

void ButtonPage::ShowSubMenu(SubMenu menu) {
    // Hovering rows of the same submenu keeps it open; another kind replaces it.
    if (menu == m_subMenuKind && ui::CurrentHost().IsWindow(m_subMenu)) {
        return;
    }
    CloseSubMenu();
    ui::CComboButton* dropDown = DropDownOf(m_menuControl);
    const auto kind = PopupKindOf(PopupKindOfSubMenu(menu));
    // Nothing opens here, and the kind stays None from CloseSubMenu.
    if (dropDown == nullptr || !kind) {
        return;
    }
    ui::Host& host = ui::CurrentHost();
    const ui::WindowHandle owner = m_host.DialogOwner();
    const ui::Rect window = host.GetWindowRect(owner);
    const ui::Rect rect = SubMenuRect(dropDown->GetBounds(), window.top, host.WorkArea().bottom,
                                      ui::Toolkit().UiScale())
                              .Offset(window.left, window.top);
    auto popup = std::make_unique<CSubMenuPopup>(menu, Texts());
    LoadMainMenuSkin(*popup);
    m_subMenuKind = menu;
    ui::PopupEvents events;
    // The id is taken now, so the choice goes to the drop-down that opened the menu.
    events.onChoose = [this, controlId = m_menuControl, menu](const ui::PopupSelection& chosen) {
        OnFunctionChosen(controlId, menu, chosen);
    };
    events.onDeactivate = [this] { CloseMenus(); };
    m_subMenu = ui::CWndPopup::Open(std::move(popup), owner, rect, std::move(events));
}

void ButtonPage::CloseSubMenu() {
    ui::Host& host = ui::CurrentHost();
    if (m_subMenu != ui::kNoWindow && host.IsWindow(m_subMenu)) {
        // The close is posted, and the handle is dropped at once, so later checks never see the
        // closing window.
        host.PostMessage(m_subMenu, ui::kMsgClose, 0, 0);
    }
    m_subMenu = ui::kNoWindow;
    m_subMenuKind = SubMenu::None;
}

void ButtonPage::CloseMenus() {
    CloseSubMenu();
    ui::Host& host = ui::CurrentHost();
    if (m_menu != ui::kNoWindow && host.IsWindow(m_menu)) {
        host.PostMessage(m_menu, ui::kMsgClose, 0, 0);
    }
    m_menu = ui::kNoWindow;
}

void ButtonPage::OnFunctionChosen(int controlId, SubMenu menu, const ui::PopupSelection& chosen) {
    ButtonSelection selection{chosen.name, chosen.code};
    if (menu == SubMenu::DpiLock) {
        // Example: a DpiLock row named X is shown as the DpiLock text, "-", then X.
        selection.name = m_host.Text(kTextDpiLock) + u"-" + chosen.name;
    }
    CloseMenus();
    ChooseFunction(controlId, selection);
}

void ButtonPage::OnDialogRow(int controlId, FunctionAction dialog) {
    CloseMenus();
    switch (dialog) {
        case FunctionAction::ShortcutDialog:
            OpenShortcutDialog(controlId);
            break;
        case FunctionAction::FireKeyDialog:
            OpenFireKeyDialog(controlId);
            break;
        case FunctionAction::MacroDialog:
            OpenMacroDialog(controlId);
            break;
        case FunctionAction::OpenSubMenu:
        case FunctionAction::Code:
            break;
    }
}

void ButtonPage::OpenShortcutDialog(int controlId) {
    CShortcutDlg dialog(m_host.DialogOwner());
    // Only OK with a result applies; cancelling leaves the button unchanged.
    if (dialog.DoModal() == ui::kIdOk && dialog.Result()) {
        ChooseFunction(controlId, *dialog.Result());
    }
}

void ButtonPage::OpenFireKeyDialog(int controlId) {
    CFireKeyDlg dialog(m_host.DialogOwner());
    if (dialog.DoModal() == ui::kIdOk && dialog.Result()) {
        ChooseFunction(controlId, *dialog.Result());
    }
}

void ButtonPage::OpenMacroDialog(int controlId) {
    // Without a library, or for a control that maps to no button, no dialog opens.
    if (m_library == nullptr || !ButtonOfControl(controlId)) {
        return;
    }
    CMacroSelectDlg dialog(*m_library, m_host.DialogOwner());
    dialog.onBind = [this, controlId] { BindSelectedMacro(controlId); };
    dialog.DoModal();
}

void ButtonPage::BindSelectedMacro(int controlId) {
    const MacroItem* item = m_library != nullptr ? m_library->Selected() : nullptr;
    // If nothing is selected or a folder is selected, a null macro is passed to MacroSelection and
    // ChooseFunction.
    const MacroRecord* macro = item != nullptr && !item->isFolder ? &item->macro : nullptr;
    CloseMenus();
    ChooseFunction(controlId, MacroSelection(macro, Texts()), macro);
}

}  // namespace ostrel::pages
