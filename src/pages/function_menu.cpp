#include "pages/function_menu.h"

#include <utility>

#include "pages/popup_kinds.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

ui::PopupKindInfo KindInfo(int kind) {
    return PopupKindOf(kind).value_or(ui::PopupKindInfo{kind, 0, 0, 162, 22});
}

// The message the function menu sends when the pointer rests on the row at `index`.
unsigned HoverMessage(const FunctionEntry& entry) {
    if (entry.action != FunctionAction::OpenSubMenu) {
        return kMsgHideSubMenu;
    }
    switch (entry.subMenu) {
        case SubMenu::Dpi:
            return kMsgShowDpiMenu;
        case SubMenu::Multimedia:
            return kMsgShowMultimediaMenu;
        case SubMenu::Office:
            return kMsgShowOfficeMenu;
        case SubMenu::Desktop:
            return kMsgShowDesktopMenu;
        case SubMenu::DpiLock:
            return kMsgShowDpiLockMenu;
        case SubMenu::None:
            break;
    }
    return kMsgHideSubMenu;
}

}  // namespace

SubMenu SubMenuOfMessage(unsigned message) {
    switch (message) {
        case kMsgShowDpiMenu:
            return SubMenu::Dpi;
        case kMsgShowMultimediaMenu:
            return SubMenu::Multimedia;
        case kMsgShowOfficeMenu:
            return SubMenu::Office;
        case kMsgShowDesktopMenu:
            return SubMenu::Desktop;
        case kMsgShowDpiLockMenu:
            return SubMenu::DpiLock;
        default:
            return SubMenu::None;
    }
}

int PopupKindOfSubMenu(SubMenu menu) {
    switch (menu) {
        case SubMenu::Dpi:
            return kPopupKindDpi;
        case SubMenu::Multimedia:
            return kPopupKindMultimedia;
        case SubMenu::Office:
            return kPopupKindOffice;
        case SubMenu::Desktop:
            return kPopupKindWindowsManage;
        case SubMenu::DpiLock:
            return kPopupKindDpiLock;
        case SubMenu::None:
            break;
    }
    return kPopupKindFunctionMenu;
}

SubMenu SubMenuOfKind(int kind) {
    for (const SubMenu menu :
         {SubMenu::Dpi, SubMenu::Multimedia, SubMenu::Office, SubMenu::Desktop, SubMenu::DpiLock}) {
        if (PopupKindOfSubMenu(menu) == kind) {
            return menu;
        }
    }
    return SubMenu::None;
}

void LoadMainMenuSkin(ui::CWndPopup& popup) {
    const auto skins = ui::Toolkit().ProgramFolder() / "skins";
    popup.LoadMenuSkin(skins / "menu_nr.png", skins / "menu_ov.png", skins / "menusub_nr.png",
                       skins / "menusub_ov.png");
}

FunctionMenuPopup::FunctionMenuPopup(TextLookup text)
    : CWndPopup(kPopupKindFunctionMenu, KindInfo(kPopupKindFunctionMenu).deactivationMessage,
                KindInfo(kPopupKindFunctionMenu).width, KindInfo(kPopupKindFunctionMenu).rowHeight),
      m_text(std::move(text)) {}

void FunctionMenuPopup::BuildItems() {
    int value = 1;
    for (const FunctionEntry& entry : FunctionMenuEntries()) {
        AddItem(value++, m_text(entry.text), entry.action == FunctionAction::OpenSubMenu ? 1 : 0,
                entry.code);
    }
}

bool FunctionMenuPopup::OnItemHover(int x, int y) {
    const int before = HoverIndex();
    const bool changed = CWndPopup::OnItemHover(x, y);
    const int index = HoverIndex();
    if (index >= 0 && index != before) {
        const FunctionEntry& entry = FunctionMenuEntries()[static_cast<size_t>(index)];
        SendToOwner(HoverMessage(entry), static_cast<std::uintptr_t>(OwnerValue()),
                    Items()[static_cast<size_t>(index)].value);
    }
    return changed;
}

bool FunctionMenuPopup::OnItemRelease(int x, int y) {
    const int index = HoverIndex();
    if (index < 0 || !Items()[static_cast<size_t>(index)].rect.Contains({x, y})) {
        return CWndPopup::OnItemRelease(x, y);
    }
    const auto owner = static_cast<std::uintptr_t>(OwnerValue());
    switch (FunctionMenuEntries()[static_cast<size_t>(index)].action) {
        case FunctionAction::OpenSubMenu:
            return false;
        case FunctionAction::FireKeyDialog:
            SendToOwner(kMsgOpenFireKeyDialog, owner, 0);
            return false;
        case FunctionAction::MacroDialog:
            SendToOwner(kMsgOpenMacroDialog, owner, 0);
            return false;
        case FunctionAction::ShortcutDialog:
            SendToOwner(kMsgOpenShortcutDialog, owner, 0);
            return false;
        case FunctionAction::Code:
            break;
    }
    return CWndPopup::OnItemRelease(x, y);
}

SubMenuPopup::SubMenuPopup(SubMenu menu, TextLookup text)
    : CWndPopup(PopupKindOfSubMenu(menu), KindInfo(PopupKindOfSubMenu(menu)).deactivationMessage,
                KindInfo(PopupKindOfSubMenu(menu)).width,
                KindInfo(PopupKindOfSubMenu(menu)).rowHeight),
      m_menu(menu),
      m_text(std::move(text)) {}

void SubMenuPopup::BuildItems() {
    int value = 1;
    for (const SubMenuEntry& entry : SubMenuEntries(m_menu)) {
        AddItem(value++, SubMenuRowText(entry, m_text), 0, entry.code);
    }
}

}  // namespace ostrel::pages
