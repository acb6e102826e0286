#include "pages/button_page.h"

#include <algorithm>
#include <memory>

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
namespace {

// The drop-downs share this notify id and send their own ids as wParam.
constexpr int kFunctionDropDownId = 1028;
constexpr unsigned kMsgFunctionChosen = 1027;
// Followed by the button's number.
constexpr size_t kTextButtonFunctionName = 466;

// The sub-menu whose selection message `message` is; SubMenu::None for others.
SubMenu SubMenuOfSelection(unsigned message) {
    for (const ui::PopupKindInfo& kind : kPopupKinds) {
        if (kind.selectionMessage == message) {
            return SubMenuOfKind(kind.kind);
        }
    }
    return SubMenu::None;
}

static_assert(std::find(ButtonPage::kMenuMessages.begin(), ButtonPage::kMenuMessages.end(),
                        kMsgBindMacro) != ButtonPage::kMenuMessages.end(),
              "the main window hands the binding message to the page");

bool IsDeactivation(unsigned message) {
    for (const ui::PopupKindInfo& kind : kPopupKinds) {
        if (kind.deactivationMessage == message) {
            return true;
        }
    }
    return false;
}

}  // namespace

ButtonPage::ButtonPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    // A drop-down shows the function; the reader hears which button it belongs to, the function
    // being its value.
    for (size_t n = 0; n < kButtonCount && n < m_controls.functions.size(); ++n) {
        if (ui::CComboButton* combo = m_controls.functions[n]) {
            combo->SetAccessibleName(m_host.Text(kTextButtonFunctionName) + u" " +
                                     std::u16string(1, static_cast<char16_t>(u'1' + n)));
        }
    }
}

void ButtonPage::MapNotifications(ui::NotificationMap& map) {
    map.Bind(kFunctionDropDownId, ui::kEventClick, [this](const ui::Notification& note) {
        OpenFunctionMenu(static_cast<int>(note.wParam));
    });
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
    return button && *button < m_controls.functions.size() ? m_controls.functions[*button]
                                                           : nullptr;
}

void ButtonPage::ChooseFunction(int controlId, const ButtonSelection& selection,
                                const MacroRecord* macro) {
    ProfileRecord& record = m_host.CurrentRecord();
    if (!ApplyButtonFunction(record, controlId, selection, macro)) {
        return;
    }
    ui::CComboButton* combo = ComboOf(controlId);
    if (combo != nullptr) {
        combo->SetValueText(selection.name);
    }
    if (RestoreLeftButton(record, controlId, m_host.Text(kTextLeftClick))) {
        if (combo != nullptr) {
            combo->SetValueText(m_host.Text(kTextLeftClick));
        }
        ui::CurrentHost().SetTimer(m_host.DialogOwner(), kTimerLeftClickNotice,
                                   kLeftClickNoticeDelayMs);
        return;
    }
    m_host.RequestFlush(kChangeButtons);
}

bool ButtonPage::OnTimer(unsigned id) {
    if (id != kTimerLeftClickNotice) {
        return false;
    }
    ui::CurrentHost().KillTimer(m_host.DialogOwner(), kTimerLeftClickNotice);
    ui::CAttentionDlg box(m_host.Text(kTextNotice), m_host.Text(kTextLeftButtonRestored),
                          m_host.DialogOwner());
    box.DoModal();
    return true;
}

TextLookup ButtonPage::Texts() const {
    return [this](size_t entry) { return m_host.Text(entry); };
}

ui::CComboButton* ButtonPage::DropDownOf(int controlId) const {
    const int index = controlId - kFirstFunctionControl;
    return index >= 0 && static_cast<size_t>(index) < m_controls.functions.size()
               ? m_controls.functions[static_cast<size_t>(index)]
               : nullptr;
}

void ButtonPage::OpenFunctionMenu(int controlId) {
    CloseMenus();
    ui::CComboButton* dropDown = DropDownOf(controlId);
    if (dropDown == nullptr) {
        return;
    }
    ui::Host& host = ui::CurrentHost();
    const ui::WindowHandle owner = m_host.DialogOwner();
    const ui::Rect window = host.GetWindowRect(owner);
    const ui::Rect rect = FunctionMenuRect(dropDown->GetBounds(), window.top,
                                           host.WorkArea().bottom, ui::Toolkit().UiScale())
                              .Offset(window.left, window.top);
    auto popup = std::make_unique<FunctionMenuPopup>(Texts());
    LoadMainMenuSkin(*popup);
    m_menuControl = controlId;
    m_menu = ui::CWndPopup::Open(std::move(popup), owner, rect, kMsgFunctionChosen, controlId);
}

void ButtonPage::ShowSubMenu(SubMenu menu) {
    if (menu == m_subMenuKind && ui::CurrentHost().IsWindow(m_subMenu)) {
        return;
    }
    CloseSubMenu();
    ui::CComboButton* dropDown = DropDownOf(m_menuControl);
    const auto kind = PopupKindOf(PopupKindOfSubMenu(menu));
    if (dropDown == nullptr || !kind) {
        return;
    }
    ui::Host& host = ui::CurrentHost();
    const ui::WindowHandle owner = m_host.DialogOwner();
    const ui::Rect window = host.GetWindowRect(owner);
    const ui::Rect rect = SubMenuRect(dropDown->GetBounds(), window.top, host.WorkArea().bottom,
                                      ui::Toolkit().UiScale())
                              .Offset(window.left, window.top);
    auto popup = std::make_unique<SubMenuPopup>(menu, Texts());
    LoadMainMenuSkin(*popup);
    m_subMenuKind = menu;
    m_subMenu =
        ui::CWndPopup::Open(std::move(popup), owner, rect, kind->selectionMessage, m_menuControl);
}

void ButtonPage::CloseSubMenu() {
    ui::Host& host = ui::CurrentHost();
    if (m_subMenu != ui::kNoWindow && host.IsWindow(m_subMenu)) {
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

std::intptr_t ButtonPage::OnMenuMessage(unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    const int controlId = static_cast<int>(wParam);
    if (message == kMsgFunctionChosen || SubMenuOfSelection(message) != SubMenu::None) {
        const auto* chosen = reinterpret_cast<const ui::PopupSelection*>(lParam);
        if (chosen == nullptr) {
            return 0;
        }
        ButtonSelection selection{chosen->name, chosen->code};
        if (SubMenuOfSelection(message) == SubMenu::DpiLock) {
            selection.name = m_host.Text(kTextDpiLock) + u"-" + chosen->name;
        }
        CloseMenus();
        ChooseFunction(controlId, selection);
        return 0;
    }
    if (const SubMenu menu = SubMenuOfMessage(message); menu != SubMenu::None) {
        ShowSubMenu(menu);
    } else if (message == kMsgHideSubMenu) {
        CloseSubMenu();
    } else if (IsDeactivation(message)) {
        CloseMenus();
    } else if (message == kMsgOpenShortcutDialog) {
        CloseMenus();
        OpenShortcutDialog(controlId);
    } else if (message == kMsgOpenFireKeyDialog) {
        CloseMenus();
        OpenFireKeyDialog(controlId);
    } else if (message == kMsgOpenMacroDialog) {
        CloseMenus();
        OpenMacroDialog(controlId);
    } else if (message == kMsgBindMacro) {
        BindSelectedMacro(controlId);
    } else {
        CloseMenus();
    }
    return 0;
}

void ButtonPage::OpenShortcutDialog(int controlId) {
    CShortcutDlg dialog(m_host.DialogOwner());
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
    if (m_library == nullptr || !ButtonOfControl(controlId)) {
        return;
    }
    CMacroSelectDlg dialog(*m_library, static_cast<std::uintptr_t>(controlId),
                           m_host.DialogOwner());
    dialog.DoModal();
}

void ButtonPage::BindSelectedMacro(int controlId) {
    const MacroItem* item = m_library != nullptr ? m_library->Selected() : nullptr;
    const MacroRecord* macro = item != nullptr && !item->isFolder ? &item->macro : nullptr;
    CloseMenus();
    ChooseFunction(controlId, MacroSelection(macro, Texts()), macro);
}

}  // namespace ostrel::pages
