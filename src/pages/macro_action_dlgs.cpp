/*
 * Small skinned dialogs that edit one macro action (the key of a key event, or the length of a
 * delay), the name dialog for a new or renamed macro or folder, and the two helpers that turn an
 * edit into a new action. The key dialog starts a keyboard hook once its window exists; each
 * captured key replaces the chosen code and its shown name, and only OK writes that code into a
 * copy of the action. The hook is stopped on OK, cancel, window destruction and in the destructor.
 * The delay dialog keeps the field's digits in m_text and turns them into a delay action only on
 * OK.
 */
#include "pages/macro_action_dlgs.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "assign/key_tables.h"
#include "base/number_text.h"
#include "macro/macro_texts.h"
#include "pages/typed_field.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

// Frame picture handed to every dialog's CSmallDlg base.
constexpr char16_t kFrame[] = u"skins\\Frame_common.bmp";
// Light on the frame picture's dark body.
constexpr ui::ColorRef kTextColor = ui::Rgb(225, 225, 225);
// Single line, vertically centred; each caller adds its own horizontal alignment.
constexpr unsigned kLineFlags = ui::kDtSingleLine | ui::kDtVCenter;

// The dialog takes ownership of the new text through AddControl; the pointer AddControl hands back
// is cast to the text type for later SetText calls.
ui::CStaticText* AddText(ui::CDlgBase& dialog, int id, const ui::Rect& r, unsigned flags,
                         std::u16string text) {
    auto made = std::make_unique<ui::CStaticText>(dialog.Handle(), id, r.left, r.top, r.right,
                                                  r.bottom, kTextColor, flags, std::move(text));
    return static_cast<ui::CStaticText*>(dialog.AddControl(0, std::move(made)));
}

// Copies the name KeyName gives for the code into an owned string for the display.
std::u16string KeyText(uint8_t code) {
    return std::u16string(KeyName(code));
}

}  // namespace

// Reads only the leading digits: the first non-digit ends the number, so empty text or text
// starting with a non-digit gives a zero delay.
MacroAction DelayFromText(std::u16string_view text) {
    uint64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // Clamping at every digit keeps value at most kMaxEditedDelayMs, so value * 10 + 9 cannot
        // overflow and the cast below fits. Example: "15300001" reaches 1530000 after seven
        // digits, then 15300001, clamped to 15300000.
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - u'0'), kMaxEditedDelayMs);
    }
    return MakeDelayAction(static_cast<uint32_t>(value));
}

MacroAction WithKeyCode(const MacroAction& action, uint8_t code) {
    MacroAction changed = action;
    changed[0] = code;
    return changed;
}

// ---- key editor ------------------------------------------------------------------------------

CActionKeyModifyDlg::CActionKeyModifyDlg(const MacroAction& action, ui::WindowHandle parent)
    : CSmallDlg(kFrame, parent), m_action(action), m_chosen(action[0]) {
    // Captured keys arrive as kMsgKeyCapture messages to this window once the hook runs.
    MapMessage(ui::kMsgKeyCapture, &CActionKeyModifyDlg::OnKeyCapture);
}

// Stopped here as well as on OK, cancel and destruction, so it is stopped whichever way the dialog
// goes away.
CActionKeyModifyDlg::~CActionKeyModifyDlg() {
    m_hook.StopHook();
}

// The display starts with the name of the action's current key (m_chosen was set from byte 0).
void CActionKeyModifyDlg::CreateBodyControls(const ui::Rect& client) {
    AddText(*this, 0, Design(client, 12, 4, 390, 24), ui::kDtLeft | kLineFlags,
            ui::LanguageText(kTextKeyHeading));
    m_display = AddText(*this, kIdActionKeyDisplay, Design(client, 40, 50, 389, 80),
                        ui::kDtCenter | kLineFlags, KeyText(m_chosen));
    m_display->SetAccessibleName(ui::LanguageText(kTextKeyHeading));
}

// The hook is started only after the base init succeeded, so Handle() is a real window to post
// captures to.
bool CActionKeyModifyDlg::OnInitDialog() {
    if (!CSmallDlg::OnInitDialog()) {
        return false;
    }
    m_hook.StartHook(Handle());
    return true;
}

// wParam is the key code; 0 and anything above one byte are ignored and the previous choice stays.
// lParam is not read, so press and release alike just set the code.
std::intptr_t CActionKeyModifyDlg::OnKeyCapture(std::uintptr_t wParam, std::intptr_t /*lParam*/) {
    if (wParam == 0 || wParam > 0xFF) {
        return 0;
    }
    m_chosen = static_cast<uint8_t>(wParam);
    // m_display is null until CreateBodyControls ran.
    if (m_display != nullptr) {
        m_display->SetText(KeyText(m_chosen));
        InvalidateRect(m_display->GetBounds());
    }
    return 0;
}

// The hook stops before the result is written so no later key changes it; cancel leaves m_action
// as it came in.
void CActionKeyModifyDlg::OnOK() {
    m_hook.StopHook();
    m_action = WithKeyCode(m_action, m_chosen);
    CSmallDlg::OnOK();
}

void CActionKeyModifyDlg::OnCancel() {
    m_hook.StopHook();
    CSmallDlg::OnCancel();
}

void CActionKeyModifyDlg::OnWindowDestroyed() {
    m_hook.StopHook();
    CSmallDlg::OnWindowDestroyed();
}

// ---- delay editor ----------------------------------------------------------------------------

CActionTimeModifyDlg::CActionTimeModifyDlg(const MacroAction& action, ui::WindowHandle parent)
    : CSmallDlg(kFrame, parent), m_action(action), m_text(FormatDecimal(DelayOf(action))) {}

void CActionTimeModifyDlg::CreateBodyControls(const ui::Rect& client) {
    AddText(*this, 0, Design(client, 12, 4, 390, 24), ui::kDtLeft | kLineFlags,
            ui::LanguageText(kTextDelayHeading));
    m_field = AddText(*this, kIdActionDelayField, Design(client, 120, 50, 309, 76),
                      ui::kDtCenter | kLineFlags, m_text);
    m_field->SetAccessibleName(ui::LanguageText(kTextDelayHeading));
}

// Return confirms; keys that type nothing and Escape are ignored; any other non-digit except
// backspace calls the refusal handler, if one is set.
void CActionTimeModifyDlg::OnKeyDown(const ui::KeyEvent& key) {
    if (key.virtualKey == ui::kVkReturn) {
        OnOK();
        return;
    }
    const std::optional<char16_t> typed = TypedCharacter(key.virtualKey);
    if (!typed || *typed == u'\x1b') {
        return;
    }
    if (*typed != u'\b' && (*typed < u'0' || *typed > u'9')) {
        if (m_refused) {
            m_refused();
        }
        return;
    }
    // TypeInto caps the field at kDelayFieldLength code units; the field is redrawn only when it
    // reports a change.
    if (TypeInto(m_text, *typed, kDelayFieldLength) && m_field != nullptr) {
        m_field->SetText(m_text);
        InvalidateRect(m_field->GetBounds());
    }
}

// Nine digits can exceed kMaxEditedDelayMs; DelayFromText clamps them.
void CActionTimeModifyDlg::OnOK() {
    m_action = DelayFromText(m_text);
    CSmallDlg::OnOK();
}

// ---- name dialogs ----------------------------------------------------------------------------

CMacroKeyOrFolderNameDlg::CMacroKeyOrFolderNameDlg(size_t prompt, std::u16string initial,
                                                   ui::WindowHandle parent)
    : CSmallEditDlg(kFrame, parent), m_prompt(prompt), m_initial(std::move(initial)) {}

// Falls back to the initial name when there is no edit box.
std::u16string CMacroKeyOrFolderNameDlg::Name() const {
    return EditBox() != nullptr ? EditBox()->GetText() : m_initial;
}

void CMacroKeyOrFolderNameDlg::CreateBodyControls(const ui::Rect& client) {
    AddText(*this, 0, Design(client, 12, 4, 390, 24), ui::kDtLeft | kLineFlags,
            ui::LanguageText(m_prompt));
    // The length limit is the larger of kNameFieldLength and the initial name, so a 40-unit name
    // gets a 40-unit limit and is shown whole.
    AddEditBox(Design(client, 40, 50, 389, 76), std::max(kNameFieldLength, m_initial.size()),
               ui::EditFilter::Any, m_initial, ui::LanguageText(m_prompt));
}

// A rename is the name dialog with the rename heading as prompt and the current name as initial
// text.
CMacroKeyRenameDlg::CMacroKeyRenameDlg(std::u16string name, ui::WindowHandle parent)
    : CMacroKeyOrFolderNameDlg(kTextRenameHeading, std::move(name), parent) {}

}  // namespace ostrel::pages
