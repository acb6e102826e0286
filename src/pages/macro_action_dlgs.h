#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/language_entries.h"
#include "model/macro_record.h"
#include "ui/keyboard_hook.h"
#include "ui/small_dlg.h"
#include "ui/small_edit_dlg.h"

namespace ostrel::ui {
class CStaticText;
}

namespace ostrel::pages {

inline constexpr int kIdActionKeyDisplay = 2012;
inline constexpr int kIdActionDelayField = 2017;
// The longest delay the delay editor writes.
inline constexpr uint32_t kMaxEditedDelayMs = 15300000;
inline constexpr size_t kDelayFieldLength = 9;
inline constexpr size_t kNameFieldLength = 32;

// The delay the editor writes for the field's text: a decimal number (empty reads 0), at most
// kMaxEditedDelayMs.
MacroAction DelayFromText(std::u16string_view text);
// The key editor's result: byte 0 becomes `code`, so a press stays a press and a release a
// release.
MacroAction WithKeyCode(const MacroAction& action, uint8_t code);

// Changes the key of a key event: every key the desktop reports while it is open becomes the
// chosen one (modifiers and release alike), shown by its name.
class CActionKeyModifyDlg : public ui::CSmallDlg {
public:
    CActionKeyModifyDlg(const MacroAction& action, ui::WindowHandle parent);
    ~CActionKeyModifyDlg() override;

    const MacroAction& Action() const { return m_action; }
    uint8_t ChosenCode() const { return m_chosen; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnWindowDestroyed() override;

protected:
    void CreateBodyControls(const ui::Rect& client) override;

private:
    std::intptr_t OnKeyCapture(std::uintptr_t wParam, std::intptr_t lParam);

    MacroAction m_action;
    uint8_t m_chosen;
    ui::CKeyboardHook m_hook;
    ui::CStaticText* m_display = nullptr;
};

// Changes the length of a delay: a field of digits, the milliseconds.
class CActionTimeModifyDlg : public ui::CSmallDlg {
public:
    CActionTimeModifyDlg(const MacroAction& action, ui::WindowHandle parent);

    const MacroAction& Action() const { return m_action; }
    const std::u16string& Text() const { return m_text; }
    // Shows the digits-only message for a key that types anything else.
    void SetRefusalHandler(std::function<void()> handler) { m_refused = std::move(handler); }

    void OnOK() override;
    void OnKeyDown(const ui::KeyEvent& key) override;

protected:
    void CreateBodyControls(const ui::Rect& client) override;

private:
    MacroAction m_action;
    std::u16string m_text;
    std::function<void()> m_refused;
    ui::CStaticText* m_field = nullptr;
};

// The name of a new macro or folder (`prompt` the language string above the field), or the new
// name of an item (`initial` its name, the rename heading above). The field takes what the user
// types, up to kNameFieldLength code units; a longer name it starts with is shown whole.
class CMacroKeyOrFolderNameDlg : public ui::CSmallEditDlg {
public:
    CMacroKeyOrFolderNameDlg(size_t prompt, std::u16string initial, ui::WindowHandle parent);

    // The text in the field (it stays after the modal run).
    std::u16string Name() const;

protected:
    void CreateBodyControls(const ui::Rect& client) override;

private:
    size_t m_prompt;
    std::u16string m_initial;
};

class CMacroKeyRenameDlg : public CMacroKeyOrFolderNameDlg {
public:
    CMacroKeyRenameDlg(std::u16string name, ui::WindowHandle parent);
};

}  // namespace ostrel::pages
