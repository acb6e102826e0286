/*
 * Builds the gallery's test dialog. The constructor sets the design size, scaled by the UI scale.
 * OnInitDialog names the frame picture. CreateControls lays out a close button, four labels and
 * three picture buttons in design coordinates, then links every control to the optional observer.
 * DrawContent paints the background, the frame surface, the frame picture and then the controls.
 * The Toggle button flips a flag and rewrites the status label's text.
 */
#include "gallery_dlg.h"

#include <memory>
#include <utility>

#include "gallery_button.h"
#include "gallery_label.h"
#include "gallery_pictures.h"
#include "ui/control_base.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::gallery {

namespace {

constexpr ui::ColorRef kTitleColor = ui::Rgb(82, 146, 254);
constexpr ui::ColorRef kTextColor = ui::Rgb(180, 180, 180);
constexpr ui::ColorRef kStatusColor = ui::Rgb(230, 230, 230);

}  // namespace

CGalleryDlg::CGalleryDlg(ui::WindowHandle parent) : CDlgBase(ui::kIdTemplateShared, parent) {
    m_designWidth = ui::Scaled(kDesignWidth);
    m_designHeight = ui::Scaled(kDesignHeight);
}

bool CGalleryDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    SetFrameBitmapFile(ui::ProgramFile(kGalleryFrame));
    return true;
}

void CGalleryDlg::CreateControls(ui::Rect client) {
    const ui::WindowHandle window = Handle();
    const unsigned singleLine = ui::kDtVCenter | ui::kDtSingleLine | ui::kDtWordEllipsis;

    // The numbers read as left, top, right and bottom: 336 to 352 by 7 to 23 is a 16 × 16 square
    // near the top right of the 360-wide design.
    auto close = std::make_unique<CGalleryButton>(window, ui::kIdCloseButton,
                                                  Design(client, 336, 7, 352, 23), u"", 0);
    // The hover cross is also passed as the pressed picture, so a pressed close button looks the
    // same as a hovered one.
    close->LoadImages(ui::ProgramFile(kGalleryExitNormal), ui::ProgramFile(kGalleryExitHover),
                      ui::ProgramFile(kGalleryExitHover));
    close->onClick = [this] { OnCloseControl(); };
    AddControl(0, std::move(close));

    const UiFont& uiFont = ui::UiFontSetting();
    auto title =
        std::make_unique<CGalleryLabel>(window, kIdGalleryTitle, Design(client, 12, 5, 300, 27),
                                        kTitleColor, singleLine, u"Toolkit gallery");
    title->SetFont(uiFont.height, uiFont.face);
    AddControl(0, std::move(title));

    // Shows the UI font's face name next to the installed family it resolves to for its charset.
    AddControl(
        0, std::make_unique<CGalleryLabel>(
               window, kIdGalleryFontLine, Design(client, 22, 46, 338, 68), kTextColor, singleLine,
               uiFont.face + u" shows as " + ui::InstalledFamilyFor(uiFont.face, uiFont.charset)));

    auto chinese = std::make_unique<CGalleryLabel>(window, kIdGalleryChineseLine,
                                                   Design(client, 22, 70, 338, 92), kTextColor,
                                                   singleLine, u"宋体：鼠标设置与宏管理");
    // The face and size are set explicitly, so this line uses that face at 14 scaled pixels
    // whatever the UI font is.
    chinese->SetFont(ui::Scaled(14), u"宋体");
    AddControl(0, std::move(chinese));

    // This is the only label that wraps, and it is the one OnToggle finds by kIdGalleryStatus and
    // rewrites.
    AddControl(0, std::make_unique<CGalleryLabel>(
                      window, kIdGalleryStatus, Design(client, 22, 96, 338, 144), kStatusColor,
                      ui::kDtCenter | ui::kDtWordBreak | ui::kDtEditControl,
                      u"Hover the buttons, press them, drag the window by its background."));

    // Each button is 96 × 28 design pixels. The lefts 22, 132 and 242 leave 14-pixel gaps (132 −
    // 22 − 96 = 14), and the last button ends at 338, matching the labels' right edge.
    const struct {
        int id;
        int left;
        const char16_t* text;
        int disabled;
    } buttons[] = {{kIdGalleryToggle, 22, u"Toggle", 0},
                   {kIdGalleryDisabled, 132, u"Disabled", 1},
                   {ui::kIdOkButton, 242, u"OK", 0}};
    for (const auto& b : buttons) {
        auto button = std::make_unique<CGalleryButton>(
            window, b.id, Design(client, b.left, 160, b.left + 96, 188), b.text, b.disabled);
        button->LoadImages(ui::ProgramFile(kGalleryButtonNormal),
                           ui::ProgramFile(kGalleryButtonHover),
                           ui::ProgramFile(kGalleryButtonPressed));
        // The disabled button gets no onClick handler, and OK is routed to OnOkControl.
        if (b.id == kIdGalleryToggle) {
            button->onClick = [this] { OnToggle(); };
        } else if (b.id == ui::kIdOkButton) {
            button->onClick = [this] { OnOkControl(); };
        }
        AddControl(0, std::move(button));
    }
    // This runs after every control has been added, so each one, the close button included, gets
    // the forwarder. The lambda reads m_observer when an event fires, so SetObserver can be called
    // after CreateControls.
    for (const auto& control : Controls(0)) {
        ui::ObserveControlEvents(*control, [this](const ui::ObservedEvent& event) {
            if (m_observer) {
                m_observer(event);
            }
        });
    }
}

// Each layer paints over the one before it, so the controls come last and end up on top of the
// frame picture.
void CGalleryDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawFrameBitmapFile(painter, ui::ProgramFile(kGalleryFrame));
    DrawControls(painter, client);
}

void CGalleryDlg::OnToggle() {
    m_toggled = !m_toggled;
    // If the status label is missing, only the flag changes.
    if (ui::CControlBase* status = FindControl(kIdGalleryStatus)) {
        status->SetText(m_toggled ? u"Toggled: the text changed, so only its rectangle was "
                                    u"painted again."
                                  : u"Toggled back.");
    }
}

}  // namespace ostrel::gallery
