/*
 * A message box with a blue title, a word-wrapped grey message and an OK button, grown downwards
 * so the message fits. It runs through CDlgBase or, via ShowNotice, as a modeless topmost notice
 * that owns itself. OnInitDialog measures the message and sets m_extraHeight and m_designHeight
 * before handing on to CDlgBase. CreateControls and DrawContent then shift the button, stretch the
 * message area and stretch the frame picture by that extra height. A notice closes by hiding and
 * posting kMsgDestroyNotice; its handler destroys the window, and OnWindowDestroyed then deletes
 * the object.
 */
#include "ui/attention_dlg.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/skin_font.h"
#include "ui/skin_image.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"
#include "ui/window_messages.h"

namespace ostrel::ui {

namespace {

constexpr ColorRef kTitleColor = Rgb(82, 146, 254);
constexpr ColorRef kMessageColor = Rgb(180, 180, 180);
constexpr char16_t kFrameWarning[] = u"skins\\Frame_warning.bmp";
constexpr char16_t kButtonNormal[] = u"skins\\button2_nr.png";
constexpr char16_t kButtonHover[] = u"skins\\button2_ov.png";
constexpr int kMessageTop = 40;
constexpr int kMessageHeight = 20;
constexpr unsigned kMessageFlags = kDtCenter | kDtVCenter | kDtWordBreak | kDtEditControl;

}  // namespace

CAttentionDlg::CAttentionDlg(const std::u16string& title, std::u16string message,
                             WindowHandle parent)
    : CDlgBase(kIdTemplateShared, parent), m_title(title), m_message(std::move(message)) {
    // These are the unstretched sizes; OnInitDialog replaces the height once the message has been
    // measured.
    m_designWidth = Scaled(kDesignWidth);
    m_designHeight = Scaled(kDesignHeight);
}

CAttentionDlg::~CAttentionDlg() = default;

WindowHandle CAttentionDlg::ShowNotice(const std::u16string& title, std::u16string message,
                                       WindowHandle parent) {
    auto box = std::make_unique<CAttentionDlg>(title, std::move(message), parent);
    // If Create fails, the unique_ptr frees the box and the caller gets kNoWindow.
    if (!box->Create()) {
        return kNoWindow;
    }
    CurrentHost().SetTopmost(box->Handle(), true);
    // m_notice is what sends OK, Cancel and window destruction down the self-deleting path.
    box->m_notice = true;
    // From here the box deletes itself with its window.
    return box.release()->Handle();
}

bool CAttentionDlg::OnInitDialog() {
    // The box grows downwards until the whole message fits, within the work area.
    const UiFont& uiFont = UiFontSetting();
    SkinFont font;
    font.Create(uiFont.height, kFontWeightDontCare, uiFont.charset, uiFont.face);
    // The message is measured at the box's full scaled width with the flags it is drawn with.
    const int needed = TextHeight(m_message, Scaled(kDesignWidth), kMessageFlags, font);
    const int room = CurrentHost().WorkArea().Height() - Scaled(kDesignHeight);
    // For example, at scale 1 a message needing 60 pixels adds 40; the growth never goes below 0
    // or past the room the work area leaves.
    m_extraHeight = std::clamp(needed - Scaled(kMessageHeight), 0, std::max(room, 0));
    m_designHeight = Scaled(kDesignHeight) + m_extraHeight;
    CDlgBase::OnInitDialog();
    RegisterOpenDialog();
    return true;
}

void CAttentionDlg::CreateControls(Rect client) {
    const WindowHandle window = Handle();
    const UiFont& uiFont = UiFontSetting();

    AddCloseButton(Design(client, 300, 4, 315, 19));

    Rect okRect = Design(client, 240, 70, 309, 90);
    // The OK button moves down by the same amount the message grows.
    okRect.top += m_extraHeight;
    okRect.bottom += m_extraHeight;
    AddImageButton(kIdOkButton, okRect, LanguageText(kTextOk), kButtonNormal, kButtonHover)
        ->onClick = [this] { OnOkControl(); };

    const Rect titleRect = Design(client, 21, 11, 175, 31);
    auto title =
        std::make_unique<CStaticText>(window, kIdAttentionTitle, titleRect.left, titleRect.top,
                                      titleRect.right, titleRect.bottom, kTitleColor, 0, m_title);
    title->SetFont(uiFont.height, uiFont.face);
    AddControl(0, std::move(title));

    Rect messageRect = Design(client, 0, kMessageTop, kDesignWidth, kMessageTop + kMessageHeight);
    // Only the message's bottom moves, so its top stays level with the picture's split row.
    messageRect.bottom += m_extraHeight;
    auto message = std::make_unique<CStaticText>(
        window, kIdAttentionMessage, messageRect.left, messageRect.top, messageRect.right,
        messageRect.bottom, kMessageColor, kMessageFlags, m_message);
    message->SetFont(uiFont.height, uiFont.face);
    AddControl(0, std::move(message));
}

void CAttentionDlg::DrawContent(SkinPainter& painter, const Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    if (m_extraHeight == 0) {
        // With no growth the frame picture is drawn unstretched.
        DrawFrameBitmapFile(painter, ProgramFile(kFrameWarning));
    } else {
        // A taller box stretches one row of the picture between the message's top and the
        // bottom part with the button, so the borders keep their look.
        SkinImage picture;
        if (picture.LoadBitmapFile(ProgramFile(kFrameWarning))) {
            // Three bands: everything above the message, picture row kMessageTop stretched over
            // the extra height, and then the picture from kMessageTop down to its bottom over the
            // rest; for example, at scale 1 with 40 extra, the bands are 0..40, 40..80 and
            // 80..bottom.
            const int split = Scaled(kMessageTop);
            const int width = Scaled(kDesignWidth);
            painter.StretchCopy(picture, {0, 0, width, split}, {0, 0, kDesignWidth, kMessageTop});
            painter.StretchCopy(picture, {0, split, width, split + m_extraHeight},
                                {0, kMessageTop, kDesignWidth, kMessageTop + 1});
            painter.StretchCopy(picture, {0, split + m_extraHeight, width, client.bottom},
                                {0, kMessageTop, kDesignWidth, kDesignHeight});
        }
    }
    // Controls are drawn last, over the frame.
    DrawControls(painter, client);
}

void CAttentionDlg::OnOK() {
    if (m_notice) {
        // A notice never reaches CDlgBase's OK or Cancel handling.
        EndNotice();
        return;
    }
    CDlgBase::OnOK();
}

void CAttentionDlg::OnCancel() {
    if (m_notice) {
        EndNotice();
        return;
    }
    CDlgBase::OnCancel();
}

void CAttentionDlg::EndNotice() {
    // Nothing is done once the window is gone.
    if (Handle() == kNoWindow) {
        return;
    }
    CurrentHost().ShowWindow(Handle(), ShowMode::Hide);
    // Destruction is posted rather than done here, so the object is not deleted while the handler
    // that called this is still running.
    CurrentHost().PostMessage(Handle(), kMsgDestroyNotice, 0, 0);
}

std::intptr_t CAttentionDlg::OnMessage(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    if (message == kMsgDestroyNotice && m_notice) {
        // Deletes the box (OnWindowDestroyed): nothing of it may be touched after this.
        CurrentHost().DestroyWindow(Handle());
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CAttentionDlg::OnWindowDestroyed() {
    CDlgBase::OnWindowDestroyed();
    if (m_notice) {
        // Must stay the last statement: after it no member may be touched.
        delete this;
    }
}

}  // namespace ostrel::ui
