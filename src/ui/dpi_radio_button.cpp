/*
 * Draws a radio-style button showing a DPI value, whose selection lives in a shared DpiLevelMask
 * bit field, not in the button. Clicking the button for level N sets the low N + 1 bits, so it and
 * every lower level show as selected together. Draw chooses the selected, hover or normal picture
 * from the mask and the control's state, then writes the value scaled by kDpiUnit in a band at the
 * top. A button without a valid mask from SetLevel never shows as selected and ignores clicks.
 */
#include "ui/dpi_radio_button.h"

#include <string>
#include <utility>

#include "base/utf.h"
#include "model/dpi_step_table.h"
#include "ui/button_text.h"
#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

constexpr int kPictureSelected = 2;
// The value sits in a band at the top of the button.
constexpr int kValueBandHeight = 11;

}  // namespace

CDPIRadioButton::CDPIRadioButton(WindowHandle parent, int id, int left, int top, int right,
                                 int bottom, std::u16string text, int visible, int shown,
                                 int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1),
      m_textColor(kButtonTextNormal) {}

// A null mask or a level outside the button count leaves the button unbound with level -1, so
// PictureIndex never shifts by an invalid level.
void CDPIRadioButton::SetLevel(DpiLevelMask* mask, int level) {
    const bool valid = mask != nullptr && level >= 0 && level < kDpiLevelButtonCount;
    m_mask = valid ? mask : nullptr;
    m_level = valid ? level : -1;
}

bool CDPIRadioButton::LoadNormalImage(const std::filesystem::path& file) {
    return m_normal.LoadFile(file);
}

bool CDPIRadioButton::LoadHoverImage(const std::filesystem::path& file) {
    return m_hover.LoadFile(file);
}

bool CDPIRadioButton::LoadSelectedImage(const std::filesystem::path& file) {
    return m_selected.LoadFile(file);
}

void CDPIRadioButton::SetDpiValue(int value) {
    if (value != m_dpiValue) {
        m_dpiValue = value;
        InvalidateSelf();
    }
}

void CDPIRadioButton::SetTextColor(ColorRef color) {
    m_textColor = color;
}

// A set bit wins over the mouse state, so a selected button keeps its selected picture while
// hovered.
int CDPIRadioButton::PictureIndex() const {
    if (m_mask != nullptr && (m_mask->bits & (1u << m_level)) != 0) {
        return kPictureSelected;
    }
    return m_state;
}

void CDPIRadioButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect bounds = GetBounds();
    const int index = PictureIndex();
    const SkinImage& picture = index == kPictureSelected ? m_selected
                               : index == kStateHover    ? m_hover
                                                         : m_normal;
    painter.DrawImage(picture, bounds);
    const Rect band{bounds.left, bounds.top, bounds.right, bounds.top + Scaled(kValueBandHeight)};
    // The number shown is m_dpiValue times kDpiUnit, not the stored value itself.
    painter.DrawText(Utf8ToUtf16(std::to_string(m_dpiValue * static_cast<int>(kDpiUnit))), band,
                     kDtCenter | kDtSingleLine | kDtWordEllipsis, m_textColor, Font());
}

bool CDPIRadioButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CDPIRadioButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CDPIRadioButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y, [this] {
        if (m_mask == nullptr) {
            return;
        }
        // For level 2, (1 << 3) - 1 = 7 sets bits 0, 1 and 2; the whole parent is repainted only
        // when the mask changes, since the buttons sharing it change their pictures too.
        const auto mask = static_cast<std::uint8_t>((1u << (m_level + 1)) - 1);
        if (mask != m_mask->bits) {
            m_mask->bits = mask;
            CurrentHost().InvalidateWindow(Parent());
        }
    });
}

void CDPIRadioButton::ReleaseImages() {
    m_normal.Release();
    m_hover.Release();
    m_selected.Release();
}

}  // namespace ostrel::ui
