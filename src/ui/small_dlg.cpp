/*
 * Builds the shared small dialog, scaled from its design size. CreateControls adds the close, OK
 * and Cancel buttons before the subclass's body controls. Painting layers the background colour,
 * the frame surface, the frame picture and then the controls.
 */
#include "ui/small_dlg.h"

#include <memory>
#include <utility>

#include "ui/image_button.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {
namespace {

constexpr char16_t kButtonNormal[] = u"skins\\button2_nr.png";
constexpr char16_t kButtonHover[] = u"skins\\button2_ov.png";

}  // namespace

CSmallDlg::CSmallDlg(std::u16string framePicture, WindowHandle parent)
    : CDlgBase(kIdTemplateShared, parent), m_framePicture(std::move(framePicture)) {
    // Truncated: at scale 1.5 the design size becomes 643 × 210.
    m_designWidth = Scaled(kDesignWidth);
    m_designHeight = Scaled(kDesignHeight);
}

void CSmallDlg::CreateControls(Rect client) {
    AddCloseButton(Design(client, 405, 4, 420, 19));
    AddImageButton(kIdOkButton, Design(client, 260, 110, 329, 130), LanguageText(kTextOk),
                   kButtonNormal, kButtonHover)
        ->onClick = [this] { OnOkButton(); };
    AddImageButton(kIdCancelButton, Design(client, 350, 110, 419, 130), LanguageText(kTextCancel),
                   kButtonNormal, kButtonHover)
        ->onClick = [this] { OnCloseControl(); };
    // Runs after the buttons, so the body controls are added after them.
    CreateBodyControls(client);
}

void CSmallDlg::OnOkButton() {
    OnOkControl();
}

bool CSmallDlg::OnInitDialog() {
    // The base set-up runs before the dialog is listed among the open ones, and its result is
    // returned as it is.
    const bool ok = CDlgBase::OnInitDialog();
    RegisterOpenDialog();
    return ok;
}

void CSmallDlg::DrawContent(SkinPainter& painter, const Rect& client) {
    // Drawn first, so it shows through wherever the frame layers leave gaps. The controls come
    // last and lie on top.
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawFrameBitmapFile(painter, ProgramFile(m_framePicture));
    DrawControls(painter, client);
}

void CSmallDlg::OnKeyDown(const KeyEvent& key) {
    // Only Return is acted on; Escape and every other key do nothing here.
    if (key.virtualKey == kVkReturn)
        OnOK();
}

}  // namespace ostrel::ui
