#pragma once

#include <array>
#include <optional>

#include "assign/key_combination.h"
#include "model/language_entries.h"
#include "ui/keyboard_hook.h"
#include "ui/small_dlg.h"

namespace ostrel::ui {
class CCheckButton;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

inline constexpr int kIdShortcutPlainKey = 2005;
inline constexpr int kIdShortcutCtrl = 2006;
inline constexpr int kIdShortcutAlt = 2007;
inline constexpr int kIdShortcutShift = 2008;
inline constexpr int kIdShortcutWin = 2009;
inline constexpr int kIdShortcutKey = 2012;

// Turns the last key pressed anywhere on the desktop and the ticked modifiers into a key
// combination for one button. Modifier keys themselves are not taken: the boxes choose them.
class CShortcutDlg : public ui::CSmallDlg {
public:
    explicit CShortcutDlg(ui::WindowHandle parent);
    ~CShortcutDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // After OK: the combination, none when nothing was chosen (the button then stays as it was).
    const std::optional<ButtonSelection>& Result() const { return m_result; }

protected:
    void CreateBodyControls(const ui::Rect& client) override;

private:
    void OnPlainKeyToggled();

    ui::CKeyboardHook m_hook;
    KeyCombination m_combination;
    std::optional<ButtonSelection> m_result;
    ui::CStaticText* m_keyText = nullptr;
    ui::CCheckButton* m_plainKey = nullptr;
    std::array<ui::CCheckButton*, 4> m_modifiers{};  // Ctrl, Shift, Alt, Win
    std::array<ui::CStaticText*, 4> m_modifierLabels{};
};

}  // namespace ostrel::pages
