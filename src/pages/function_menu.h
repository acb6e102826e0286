#pragma once

#include <functional>
#include <memory>

#include "assign/button_functions.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

// The popup kind (popup_kinds.h) of a sub-menu.
int PopupKindOfSubMenu(SubMenu menu);

// The sixteen rows of a button's function menu. Rows that yield a code are chosen (onChoose of
// the popup's events); the others tell the opener to open a sub-menu or a dialog through the
// menu's own events.
class CFunctionMenuPopup : public ui::CWndPopup {
public:
    struct Events {
        // The pointer came to rest on another row: the sub-menu that row opens, SubMenu::None
        // for a row without one.
        std::function<void(SubMenu menu)> onRowHover;
        // A row that opens a dialog was released: FunctionAction::FireKeyDialog, MacroDialog or
        // ShortcutDialog.
        std::function<void(FunctionAction dialog)> onDialogRow;
    };

    CFunctionMenuPopup(TextLookup text, Events events);

    void BuildItems() override;
    bool OnItemHover(int x, int y) override;
    bool OnItemRelease(int x, int y) override;

private:
    TextLookup m_text;
    Events m_events;
};

// The rows of one sub-menu; each is chosen (onChoose of the popup's events).
class CSubMenuPopup : public ui::CWndPopup {
public:
    CSubMenuPopup(SubMenu menu, TextLookup text);

    void BuildItems() override;

private:
    SubMenu m_menu;
    TextLookup m_text;
};

// Loads the main window's menu pictures from the program's skins.
void LoadMainMenuSkin(ui::CWndPopup& popup);

}  // namespace ostrel::pages
