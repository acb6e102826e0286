/*
 * Runs a dialog that asks for the two values of a fire key. CreateBodyControls lays out a heading,
 * two labelled text fields and a range note, and keeps each field's box for painting and hit
 * testing. Keys go to the active field through TypeInto. A repeating timer, started in
 * OnInitDialog, passes both texts through ClampedFireField and shows a notice for each field it
 * changes. OK hands both texts to FinishFireKey: a refusal shows its notice and leaves the dialog
 * open, while a selection is stored before the timer stops and the base dialog ends.
 */
#include "pages/fire_key_dlg.h"

#include <memory>

#include "assign/fire_key_values.h"
#include "pages/typed_field.h"
#include "ui/attention_dlg.h"
#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

// The same frame path is given to the base dialog and drawn again as a bitmap in DrawContent.
constexpr char16_t kFrame[] = u"skins\\Frame_common.bmp";
constexpr ui::ColorRef kTextColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr ui::ColorRef kFieldText = ui::Rgb(0xFF, 0xFF, 0xFF);
constexpr ui::ColorRef kFieldFill = ui::Rgb(0x1E, 0x1E, 0x1E);
constexpr ui::ColorRef kFieldEdge = ui::Rgb(0x5A, 0x5A, 0x5A);
constexpr ui::ColorRef kActiveEdge = ui::Rgb(0xE6, 0xE6, 0xE6);
// Every text in the dialog is one vertically centred line; only the horizontal alignment differs.
constexpr unsigned kLine = ui::kDtSingleLine | ui::kDtVCenter;
// The Tab key is checked by its virtual-key code before TypedCharacter runs, so Tab switches
// fields and is never typed.
constexpr int kVkTab = 0x09;

// One row of the layout in design units. The label and the field share labelTop, and both end at
// labelTop + kRowHeight.
struct FieldPlace {
    int labelTop;
    int fieldLeft;
    int fieldRight;
};
// Design rectangles: the labels at the left, each field to the right of its label.
constexpr int kLabelLeft = 24;
constexpr int kLabelRight = 220;
constexpr int kRowHeight = 22;
// The rows sit 28 units apart: row 0 spans 38 to 60 and row 1 spans 66 to 88. Both fields span 230
// to 300, and Design scales these values to the client.
constexpr FieldPlace kPlaces[2] = {{38, 230, 300}, {66, 230, 300}};

}  // namespace

CFireKeyDlg::CFireKeyDlg(ui::WindowHandle parent) : CSmallDlg(kFrame, parent) {}

void CFireKeyDlg::OnOkButton() {
    // OK is checked before anything ends: a refused value leaves the dialog as it was.
    OnOK();
}

// The timer is stopped here as well, for a dialog destroyed while its window still exists;
// StopTimer ignores a timer that is already stopped.
CFireKeyDlg::~CFireKeyDlg() {
    StopTimer();
}

void CFireKeyDlg::CreateBodyControls(const ui::Rect& client) {
    const ui::WindowHandle window = Handle();
    // AddControl takes the new control and returns a pointer to it. The cast relies on that
    // pointer being the CStaticText just made, which is kept in m_fields.
    auto text = [&](int id, const ui::Rect& r, unsigned flags, ui::ColorRef color,
                    std::u16string shown) {
        auto made = std::make_unique<ui::CStaticText>(window, id, r.left, r.top, r.right, r.bottom,
                                                      color, flags, std::move(shown));
        return static_cast<ui::CStaticText*>(AddControl(0, std::move(made)));
    };
    text(0, Design(client, 24, 8, 405, 30), ui::kDtCenter | kLine, kTextColor,
         ui::LanguageText(kTextFireKeyHeading));
    const size_t labels[2] = {kTextFireFirstLabel, kTextFireSecondLabel};
    const int ids[2] = {kIdFireFirstField, kIdFireSecondField};
    for (size_t field = 0; field < 2; ++field) {
        const FieldPlace& place = kPlaces[field];
        // The whole field box is kept for DrawContent's border and for OnLButtonDown's hit test.
        // The text control below is inset 4 units on each side so it does not cover the border.
        m_fieldBoxes[field] = Design(client, place.fieldLeft, place.labelTop, place.fieldRight,
                                     place.labelTop + kRowHeight);
        text(0,
             Design(client, kLabelLeft, place.labelTop, kLabelRight, place.labelTop + kRowHeight),
             ui::kDtLeft | kLine, kTextColor, ui::LanguageText(labels[field]));
        m_fields[field] = text(ids[field],
                               Design(client, place.fieldLeft + 4, place.labelTop,
                                      place.fieldRight - 4, place.labelTop + kRowHeight),
                               ui::kDtCenter | kLine, kFieldText, m_texts[field]);
        // The field shows only digits; its label says what they are.
        m_fields[field]->SetAccessibleName(ui::LanguageText(labels[field]));
    }
    text(0, Design(client, kLabelLeft, 90, 409, 108), ui::kDtLeft | kLine, kTextColor,
         ui::LanguageText(kTextFireRanges));
}

// The timer is set after the base setup, when Handle() is valid. SetTimer's result decides whether
// StopTimer will later kill it.
bool CFireKeyDlg::OnInitDialog() {
    const bool ok = CSmallDlg::OnInitDialog();
    m_timerRunning = ui::CurrentHost().SetTimer(Handle(), kTimerFireFieldClamp, kFireFieldClampMs);
    return ok;
}

// Painting order matters: background, frame, field boxes, and then the controls, so the field
// texts land on top of their boxes.
void CFireKeyDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawFrameBitmapFile(painter, ui::ProgramFile(kFrame));
    // The border is at least one pixel wide, even when Scaled(1) rounds down to 0.
    const int edge = ui::Scaled(1) > 0 ? ui::Scaled(1) : 1;
    for (size_t field = 0; field < 2; ++field) {
        const ui::Rect& box = m_fieldBoxes[field];
        // The box is filled with the edge colour and then refilled inset by `edge`, which leaves a
        // border. The active field gets the brighter border.
        painter.FillRect(box, field == m_active ? kActiveEdge : kFieldEdge);
        painter.FillRect({box.left + edge, box.top + edge, box.right - edge, box.bottom - edge},
                         kFieldFill);
    }
    DrawControls(painter, client);
}

void CFireKeyDlg::SetActiveField(size_t field) {
    // The guard keeps m_active at 0 or 1 and repaints only on a real change; OnKeyDown's 1 -
    // m_active relies on this.
    if (field < m_fields.size() && field != m_active) {
        m_active = field;
        InvalidateWindow();
    }
}

void CFireKeyDlg::OnLButtonDown(unsigned flags, int x, int y) {
    for (size_t field = 0; field < 2; ++field) {
        // A press on a field chooses it; unlike the bare frame it does not move the window.
        if (m_fieldBoxes[field].Contains({x, y})) {
            SetActiveField(field);
            return;
        }
    }
    // Presses outside both fields go to the base dialog.
    CSmallDlg::OnLButtonDown(flags, x, y);
}

void CFireKeyDlg::ShowField(size_t field) {
    // The pointers are null until CreateBodyControls runs; in that case nothing is shown or
    // repainted.
    if (m_fields[field] != nullptr) {
        m_fields[field]->SetText(m_texts[field]);
        InvalidateRect(m_fields[field]->GetBounds());
    }
}

void CFireKeyDlg::OnKeyDown(const ui::KeyEvent& key) {
    if (key.virtualKey == kVkTab) {
        SetActiveField(1 - m_active);
        return;
    }
    const std::optional<char16_t> typed = TypedCharacter(key.virtualKey);
    // Keys that give no character, such as arrows, are dropped here too.
    if (!typed || *typed == u'\r' || *typed == u'\x1b') {
        return;
    }
    if (!IsFireFieldCharacter(*typed)) {
        ShowNotice(kTextDigitsOnly);
        return;
    }
    // TypeInto stops at three characters; the field is redrawn only when TypeInto reports a
    // change.
    if (TypeInto(m_texts[m_active], *typed, kFireFieldLength)) {
        ShowField(m_active);
    }
}

void CFireKeyDlg::OnTimer(unsigned id) {
    if (id != kTimerFireFieldClamp) {
        return;
    }
    const size_t messages[2] = {kTextFirstFireValueRange, kTextSecondFireValueRange};
    for (size_t field = 0; field < 2; ++field) {
        // Both fields are checked on every tick. Because the notice is modal, the second field is
        // checked only after the first field's notice is closed.
        if (std::optional<std::u16string> clamped = ClampedFireField(m_texts[field])) {
            m_texts[field] = std::move(*clamped);
            ShowField(field);
            ShowNotice(messages[field]);
        }
    }
}

void CFireKeyDlg::OnOK() {
    // The lambda gives FinishFireKey the current language's texts. The refusal it returns is a
    // text number, which ShowNotice looks up.
    FireKeyOutcome outcome =
        FinishFireKey(m_texts[0], m_texts[1], [](size_t n) { return ui::LanguageText(n); });
    if (!outcome.selection) {
        ShowNotice(outcome.refusal);
        return;
    }
    // The result is stored, and the timer and control images are released, before the base OnOK
    // ends the dialog.
    m_result = std::move(outcome.selection);
    StopTimer();
    ReleaseControlImages();
    CSmallDlg::OnOK();
}

// The timer is stopped here while the handle is still valid; StopTimer skips KillTimer once the
// handle is gone.
void CFireKeyDlg::OnWindowDestroyed() {
    StopTimer();
    CSmallDlg::OnWindowDestroyed();
}

void CFireKeyDlg::StopTimer() {
    // KillTimer runs only for a timer that was set on a live window. The flag is cleared either
    // way, so later calls do nothing.
    if (m_timerRunning && Handle() != ui::kNoWindow) {
        ui::CurrentHost().KillTimer(Handle(), kTimerFireFieldClamp);
    }
    m_timerRunning = false;
}

void CFireKeyDlg::ShowNotice(size_t text) {
    // The notice is modal and owned by this dialog; the call returns when the notice is closed.
    ui::CAttentionDlg box(ui::LanguageText(kTextNotice), ui::LanguageText(text), Handle());
    box.DoModal();
}

}  // namespace ostrel::pages
