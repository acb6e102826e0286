#pragma once

#include <memory>

#include "assign/button_functions.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

// Messages of the function menu to its owner (wParam: the button's control id, lParam: the item's
// number): the pointer came to rest on a row that opens a sub-menu, or on another row; a row that
// opens a dialog was released.
inline constexpr unsigned kMsgShowDpiMenu = 1040;
inline constexpr unsigned kMsgShowMultimediaMenu = 1043;
inline constexpr unsigned kMsgShowDpiLockMenu = 1154;
inline constexpr unsigned kMsgShowDesktopMenu = 1157;
inline constexpr unsigned kMsgShowOfficeMenu = 1160;
inline constexpr unsigned kMsgHideSubMenu = 1033;
inline constexpr unsigned kMsgOpenFireKeyDialog = 1062;
inline constexpr unsigned kMsgOpenMacroDialog = 1065;
inline constexpr unsigned kMsgOpenShortcutDialog = 1035;

// The sub-menu a kMsgShow... message asks for; SubMenu::None for any other message.
SubMenu SubMenuOfMessage(unsigned message);
// The popup kind (popup_kinds.h) of a sub-menu.
int PopupKindOfSubMenu(SubMenu menu);
// The sub-menu of a popup kind; SubMenu::None for the function menu and other kinds.
SubMenu SubMenuOfKind(int kind);

// The sixteen rows of a button's function menu. Rows that yield a code are chosen with the
// selection message; the others tell the owner to open a sub-menu or a dialog.
class FunctionMenuPopup : public ui::CWndPopup {
public:
    explicit FunctionMenuPopup(TextLookup text);

    void BuildItems() override;
    bool OnItemHover(int x, int y) override;
    bool OnItemRelease(int x, int y) override;

private:
    TextLookup m_text;
};

// The rows of one sub-menu; each is chosen with its kind's selection message.
class SubMenuPopup : public ui::CWndPopup {
public:
    SubMenuPopup(SubMenu menu, TextLookup text);

    void BuildItems() override;

private:
    SubMenu m_menu;
    TextLookup m_text;
};

// Loads the main window's menu pictures from the program's skins.
void LoadMainMenuSkin(ui::CWndPopup& popup);

}  // namespace ostrel::pages
