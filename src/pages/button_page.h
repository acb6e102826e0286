#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "assign/button_functions.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/host_types.h"

namespace ostrel {
class MacroLibrary;
}

namespace ostrel::ui {
class CComboButton;
class CImageButton;
struct PopupSelection;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The one-shot timer of the main window after which the left-button notice shows, so that the
// notice comes once the menus have closed.
inline constexpr unsigned kLeftClickNoticeDelayMs = 100;

// The functions of the mouse's buttons: a drop-down per button beside its number on the mouse
// picture, and the button that opens the macro manager.
class ButtonPage : public MainWindowPage {
public:
    static constexpr size_t kFunctionCount = 9;

    struct Controls {
        // In button order; each drop-down's id is its button's control id (2013-2021).
        std::array<ui::CComboButton*, kFunctionCount> functions{};
        ui::CImageButton* macroManager = nullptr;
    };

    // The host and the controls must outlive the page.
    ButtonPage(PageHost& host, const Controls& controls);

    // The library the macro selection shows and binds from; it must outlive the page. Without one
    // the macro row binds nothing.
    void SetMacroLibrary(MacroLibrary* library) { m_library = library; }
    MacroLibrary* Library() const { return m_library; }

    // A click on a button's drop-down opens its function menu. The macro manager's button is the
    // main window's own.
    void BindControls() override;
    // Each button's drop-down shows the name stored with its function.
    void RefreshView() override;

    // A function chosen for the button of `controlId` (from a menu or a dialog): stored in the
    // current profile and sent, unless it took away the last left button, which then comes back
    // and the notice follows on kTimerLeftClickNotice. Ids that are not buttons change nothing.
    void ChooseFunction(int controlId, const ButtonSelection& selection,
                        const MacroRecord* macro = nullptr);
    // The main window's timers; true for the page's own.
    bool OnTimer(int id) override;

    // Opens the function menu of the drop-down with `controlId` beside it, moved up near the
    // bottom of the screen. Its rows open the sub-menus and dialogs; a chosen row (of the menu or
    // a sub-menu) becomes the button's function; a menu that loses the activation closes both.
    void OpenFunctionMenu(int controlId);
    void CloseMenus();
    // The key-combination dialog for the button of `controlId`; OK with a combination stores it.
    void OpenShortcutDialog(int controlId);
    // The fire key dialog for the button of `controlId`; OK with valid values stores the fire key.
    void OpenFireKeyDialog(int controlId);
    // The macro selection for the button of `controlId`; its OK binds the selected macro.
    void OpenMacroDialog(int controlId);
    // The macro selection's OK: the library's selected macro goes to the button of `controlId`
    // (named with its prefix, code 90 00 00, a copy in the button); when no macro is selected any
    // more the button is disabled instead.
    void BindSelectedMacro(int controlId);
    ui::WindowHandle FunctionMenu() const { return m_menu; }
    ui::WindowHandle OpenSubMenu() const { return m_subMenu; }

    const Controls& GetControls() const { return m_controls; }

private:
    ui::CComboButton* ComboOf(int controlId) const;
    ui::CComboButton* DropDownOf(int controlId) const;
    void ShowSubMenu(SubMenu menu);
    void CloseSubMenu();
    // A row chosen in the function menu or in its sub-menu `menu` (SubMenu::None for the menu).
    void OnFunctionChosen(int controlId, SubMenu menu, const ui::PopupSelection& chosen);
    void OnDialogRow(int controlId, FunctionAction dialog);
    TextLookup Texts() const;

    PageHost& m_host;
    Controls m_controls;
    ui::WindowHandle m_menu = ui::kNoWindow;
    ui::WindowHandle m_subMenu = ui::kNoWindow;
    SubMenu m_subMenuKind = SubMenu::None;
    int m_menuControl = 0;
    MacroLibrary* m_library = nullptr;
};

}  // namespace ostrel::pages
