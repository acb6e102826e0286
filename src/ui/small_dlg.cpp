#include "ui/small_dlg.h"

#include <memory>
#include <utility>

#include "ui/image_button.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {
namespace {

constexpr char16_t kExitNormal[] = u"skins\\exit_nr.png";
constexpr char16_t kExitHover[] = u"skins\\exit_ov.png";
constexpr char16_t kButtonNormal[] = u"skins\\button2_nr.png";
constexpr char16_t kButtonHover[] = u"skins\\button2_ov.png";

}  // namespace

CSmallDlg::CSmallDlg(std::u16string framePicture, WindowHandle parent)
    : CDlgBase(kIdTemplateShared, parent), m_framePicture(std::move(framePicture)) {
    m_designWidth = Scaled(kDesignWidth);
    m_designHeight = Scaled(kDesignHeight);
    MapMessage(kIdCloseButton, &CDlgBase::OnCloseControl);
    MapMessage(kIdCancelButton, &CDlgBase::OnCloseControl);
    MapMessage(kIdOkButton, &CDlgBase::OnOkControl);
}

Rect CSmallDlg::Design(const Rect& client, int left, int top, int right, int bottom) {
    return {client.left + Scaled(left), client.top + Scaled(top), client.left + Scaled(right),
            client.top + Scaled(bottom)};
}

void CSmallDlg::CreateControls(Rect client) {
    const WindowHandle window = Handle();
    auto button = [&](int id, const Rect& rect, const std::u16string& caption,
                      const char16_t* normal, const char16_t* hover) {
        auto made = std::make_unique<CImageButton>(window, id, rect.left, rect.top, rect.right,
                                                   rect.bottom, caption, kDtCenter);
        made->LoadNormalImage(ProgramFile(normal));
        made->LoadHoverImage(ProgramFile(hover));
        AddControl(0, std::move(made));
    };
    button(kIdCloseButton, Design(client, 405, 4, 420, 19), u"", kExitNormal, kExitHover);
    button(kIdOkButton, Design(client, 260, 110, 329, 130), LanguageText(kTextOkCaption),
           kButtonNormal, kButtonHover);
    button(kIdCancelButton, Design(client, 350, 110, 419, 130), LanguageText(kTextCancelCaption),
           kButtonNormal, kButtonHover);
    CreateBodyControls(client);
}

bool CSmallDlg::OnInitDialog() {
    const bool ok = CDlgBase::OnInitDialog();
    RegisterOpenDialog();
    return ok;
}

void CSmallDlg::DrawContent(SkinPainter& painter, const Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawFrameBitmapFile(painter, ProgramFile(m_framePicture));
    DrawControls(painter, client);
}

void CSmallDlg::OnKeyDown(const KeyEvent& key) {
    if (key.virtualKey == kVkReturn)
        OnOK();
}

}  // namespace ostrel::ui
