/*
 * Draws a button from one of three pictures chosen by the control's hover or pressed state, with
 * the caption centred over it in a colour that matches that state. LoadImages fills the three
 * pictures, Draw reads them, and ReleaseImages frees them. Mouse messages are handed unchanged to
 * the base class's standard handlers.
 */
#include "gallery_button.h"

#include <utility>

#include "ui/skin_painter.h"

namespace ostrel::gallery {

namespace {

constexpr ui::ColorRef kTextNormal = ui::Rgb(180, 180, 180);
constexpr ui::ColorRef kTextHover = ui::Rgb(255, 255, 255);
constexpr ui::ColorRef kTextPressed = ui::Rgb(255, 255, 0);
constexpr unsigned kTextFlags =
    ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine | ui::kDtWordEllipsis;

}  // namespace

CGalleryButton::CGalleryButton(ui::WindowHandle parent, int id, ui::Rect rect, std::u16string text,
                               int disabled)
    : CControlBase(parent, id, rect.left, rect.top, rect.right, rect.bottom, std::move(text), 1, 1,
                   disabled, 1) {}

void CGalleryButton::LoadImages(const std::filesystem::path& normal,
                                const std::filesystem::path& hover,
                                const std::filesystem::path& pressed) {
    // Each load is independent and no result is checked here, so Draw's IsLoaded test on m_normal
    // is the only guard against missing pictures.
    m_normal.LoadFile(normal);
    m_hover.LoadFile(hover);
    m_pressed.LoadFile(pressed);
}

void CGalleryButton::Draw(ui::SkinPainter& painter, ui::Rect /*clip*/) {
    // With no normal picture nothing is drawn at all, not even the caption, even if the hover and
    // pressed pictures did load.
    if (!m_normal.IsLoaded()) {
        return;
    }
    // Any state other than hover or pressed keeps the normal picture and the grey caption.
    const ui::SkinImage* picture = &m_normal;
    ui::ColorRef color = kTextNormal;
    if (m_state == ui::kStateHover) {
        picture = &m_hover;
        color = kTextHover;
    } else if (m_state == ui::kStatePressed) {
        picture = &m_pressed;
        color = kTextPressed;
    }
    // The picture goes first so the caption lands on top of it, and both fill the same bounds.
    painter.DrawImage(*picture, GetBounds());
    painter.DrawText(GetText(), GetBounds(), kTextFlags, color, Font());
}

bool CGalleryButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CGalleryButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CGalleryButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y);
}

void CGalleryButton::ReleaseImages() {
    m_normal.Release();
    m_hover.Release();
    m_pressed.Release();
}

}  // namespace ostrel::gallery
