/*
 * Lets the user pick a key combination for a button with a heading, a text showing the captured
 * key, four captioned modifier tick boxes and a plain-key box. OnInitDialog starts the keyboard
 * hook on the dialog's window. Each kMsgKeyCapture message then goes to m_combination, and the key
 * text is refreshed when it takes the key. Ticking the plain-key box disables the modifier boxes
 * and greys their captions. OnOK packs the boxes into a ModifierChoice and keeps what
 * m_combination.Finish makes of it.
 */
#include "pages/shortcut_dlg.h"

#include <memory>
#include <string>

#include "model/language_entries.h"
#include "ui/check_button.h"
#include "ui/control_base.h"
#include "ui/host_types.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

constexpr ui::ColorRef kTextColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr ui::ColorRef kKeyColor = ui::Rgb(0xFF, 0xFF, 0xFF);
constexpr ui::ColorRef kDisabledTextColor = ui::Rgb(0x5A, 0x5A, 0x5A);
constexpr unsigned kCentred = 0x25;  // centred, vertically centred, one line

}  // namespace

CShortcutDlg::CShortcutDlg(ui::WindowHandle parent)
    : CSmallDlg(u"skins\\Frame_common.bmp", parent) {}

// OnOK stops the hook as well; this covers a dialog that is closed in any other way.
CShortcutDlg::~CShortcutDlg() {
    m_hook.StopHook();
}

void CShortcutDlg::CreateBodyControls(const ui::Rect& client) {
    const ui::Rect heading = Design(client, 24, 8, 405, 30);
    AddControl(0, std::make_unique<ui::CStaticText>(
                      Handle(), 0, heading.left, heading.top, heading.right, heading.bottom,
                      kTextColor, kCentred, ui::LanguageText(kTextShortcutHeading)));
    // Starts empty, and OnMessage fills it once a key is taken; its accessible name is the
    // heading's text.
    const ui::Rect key = Design(client, 20, 36, 409, 62);
    auto keyText =
        std::make_unique<ui::CStaticText>(Handle(), kIdShortcutKey, key.left, key.top, key.right,
                                          key.bottom, kKeyColor, kCentred, u"");
    keyText->SetAccessibleName(ui::LanguageText(kTextShortcutHeading));
    // AddControl takes ownership and returns the placed control, whose pointer is kept for
    // OnMessage.
    m_keyText = static_cast<ui::CStaticText*>(AddControl(0, std::move(keyText)));

    struct Box {
        int id;
        const char16_t* caption;
        int left;
    };
    // The order matters: the first four entries fill m_modifiers as Ctrl, Shift, Alt, Win, which
    // OnOK reads by index, and the fifth becomes the plain-key box. Columns sit 76 design units
    // apart.
    const Box boxes[] = {{kIdShortcutCtrl, u"Ctrl", 24},
                         {kIdShortcutShift, u"Shift", 100},
                         {kIdShortcutAlt, u"Alt", 176},
                         {kIdShortcutWin, u"Win", 252},
                         {kIdShortcutPlainKey, u"", 328}};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        // The skin's square tick box with the caption beside it: the wide caption picture the
        // main window uses would be squeezed into these narrow columns.
        const ui::Rect r = Design(client, boxes[i].left, 72, boxes[i].left + 18, 90);
        auto box = std::make_unique<ui::CCheckButton>(Handle(), boxes[i].id, r.left, r.top, r.right,
                                                      r.bottom, u"", ui::kDtLeft);
        box->LoadNormalImage(ui::ProgramFile(u"skins\\check_button_dpi_nr.png"));
        box->LoadHoverImage(ui::ProgramFile(u"skins\\check_button_dpi_ov.png"));
        box->LoadCheckedImage(ui::ProgramFile(u"skins\\check_button_dpi_dn.png"));
        auto* placed = static_cast<ui::CCheckButton*>(AddControl(0, std::move(box)));
        // Indexes 0 to 3 fit the four-slot arrays, and index 4 falls through to the plain-key
        // branch. Each caption starts 22 units right of its box, e.g. 46 to 96 for Ctrl at 24.
        if (i < m_modifiers.size()) {
            m_modifiers[i] = placed;
            placed->SetAccessibleName(boxes[i].caption);
            const ui::Rect label = Design(client, boxes[i].left + 22, 70, boxes[i].left + 72, 92);
            m_modifierLabels[i] = static_cast<ui::CStaticText*>(AddControl(
                0, std::make_unique<ui::CStaticText>(
                       Handle(), 0, label.left, label.top, label.right, label.bottom, kTextColor,
                       ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine, boxes[i].caption)));
        } else {
            m_plainKey = placed;
            // The plain-key box has no caption of its own; its name says what it does.
            placed->SetAccessibleName(ui::LanguageText(kTextPlainKeyName));
        }
    }
    // Only the plain-key box reacts to clicks; the modifier boxes are read when OK is pressed.
    if (m_plainKey != nullptr) {
        m_plainKey->onClick = [this] { OnPlainKeyToggled(); };
    }
}

bool CShortcutDlg::OnInitDialog() {
    const bool ok = CSmallDlg::OnInitDialog();
    m_hook.StartHook(Handle());
    return ok;
}

void CShortcutDlg::OnPlainKeyToggled() {
    const int plain = m_plainKey != nullptr && m_plainKey->Checked();
    for (ui::CCheckButton* box : m_modifiers) {
        if (box != nullptr) {
            box->SetDisabled(plain);
        }
    }
    for (ui::CStaticText* label : m_modifierLabels) {
        if (label != nullptr) {
            label->SetColor(plain ? kDisabledTextColor : kTextColor);
        }
    }
    InvalidateWindow();
}

std::intptr_t CShortcutDlg::OnMessage(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    // A captured key is consumed with 0 whether or not m_combination takes it; the shown text
    // changes only when OnKey returns true.
    if (message == ui::kMsgKeyCapture) {
        if (m_combination.OnKey(static_cast<uint32_t>(wParam)) && m_keyText != nullptr) {
            m_keyText->SetText(m_combination.KeyText());
        }
        return 0;
    }
    return CSmallDlg::OnMessage(message, wParam, lParam);
}

void CShortcutDlg::OnOK() {
    // A missing box counts as unticked.
    auto ticked = [](const ui::CCheckButton* box) { return box != nullptr && box->Checked(); };
    ModifierChoice choice;
    choice.ctrl = ticked(m_modifiers[0]);
    choice.shift = ticked(m_modifiers[1]);
    choice.alt = ticked(m_modifiers[2]);
    choice.win = ticked(m_modifiers[3]);
    choice.plainKey = ticked(m_plainKey);
    // m_result is set even when Finish yields none, replacing any earlier value; the hook stops
    // before the base class closes the dialog.
    m_result = m_combination.Finish(choice);
    m_hook.StopHook();
    CSmallDlg::OnOK();
}

}  // namespace ostrel::pages
