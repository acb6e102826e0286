/*
 * Builds the rows of a button's function menu and of its sub-menus, and maps each sub-menu to its
 * popup kind. Rows are added in FunctionMenuEntries order, so a hover index is also an index into
 * that list. Hovering a new row reports the sub-menu that row opens. Releasing a sub-menu row or a
 * dialog row is handled here, and code rows are left to the base popup, which chooses them.
 */
#include "pages/function_menu.h"

#include <utility>

#include "pages/popup_kinds.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

ui::PopupKindInfo KindInfo(int kind) {
    // A kind that PopupKindOf does not know gets a fixed fallback size.
    return PopupKindOf(kind).value_or(ui::PopupKindInfo{kind, 162, 22});
}

// The sub-menu the row of `entry` opens; SubMenu::None for a row without one.
SubMenu SubMenuOfRow(const FunctionEntry& entry) {
    return entry.action == FunctionAction::OpenSubMenu ? entry.subMenu : SubMenu::None;
}

}  // namespace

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
    // SubMenu::None, and any value outside the switch, gives the function menu's own kind.
    return kPopupKindFunctionMenu;
}

void LoadMainMenuSkin(ui::CWndPopup& popup) {
    const auto skins = ui::Toolkit().ProgramFolder() / "skins";
    popup.LoadMenuSkin(skins / "menu_nr.png", skins / "menu_ov.png", skins / "menusub_nr.png",
                       skins / "menusub_ov.png");
}

CFunctionMenuPopup::CFunctionMenuPopup(TextLookup text, Events events)
    : CWndPopup(KindInfo(kPopupKindFunctionMenu)),
      m_text(std::move(text)),
      m_events(std::move(events)) {}

void CFunctionMenuPopup::BuildItems() {
    // Item values are the row index plus one.
    int value = 1;
    for (const FunctionEntry& entry : FunctionMenuEntries()) {
        AddItem(value++, m_text(entry.text), entry.action == FunctionAction::OpenSubMenu ? 1 : 0,
                entry.code);
    }
}

bool CFunctionMenuPopup::OnItemHover(int x, int y) {
    const int before = HoverIndex();
    const bool changed = CWndPopup::OnItemHover(x, y);
    const int index = HoverIndex();
    // A report is sent only when the pointer reaches a different row, not on every move inside
    // one; an index below 0 means no row is hovered.
    if (index >= 0 && index != before) {
        Report(m_events.onRowHover,
               SubMenuOfRow(FunctionMenuEntries()[static_cast<size_t>(index)]));
    }
    return changed;
}

bool CFunctionMenuPopup::OnItemRelease(int x, int y) {
    const int index = HoverIndex();
    // A release outside the hovered row's rectangle goes to the base popup unchanged.
    if (index < 0 || !Items()[static_cast<size_t>(index)].rect.Contains({x, y})) {
        return CWndPopup::OnItemRelease(x, y);
    }
    const FunctionAction action = FunctionMenuEntries()[static_cast<size_t>(index)].action;
    switch (action) {
        // Sub-menu rows end the release here; their sub-menu is reported on hover instead.
        case FunctionAction::OpenSubMenu:
            return false;
        case FunctionAction::FireKeyDialog:
        case FunctionAction::MacroDialog:
        case FunctionAction::ShortcutDialog:
            Report(m_events.onDialogRow, action);
            return false;
        case FunctionAction::Code:
            break;
    }
    // Only code rows reach the base popup, which chooses them.
    return CWndPopup::OnItemRelease(x, y);
}

CSubMenuPopup::CSubMenuPopup(SubMenu menu, TextLookup text)
    : CWndPopup(KindInfo(PopupKindOfSubMenu(menu))), m_menu(menu), m_text(std::move(text)) {}

void CSubMenuPopup::BuildItems() {
    int value = 1;
    for (const SubMenuEntry& entry : SubMenuEntries(m_menu)) {
        AddItem(value++, SubMenuRowText(entry, m_text), 0, entry.code);
    }
}

}  // namespace ostrel::pages
