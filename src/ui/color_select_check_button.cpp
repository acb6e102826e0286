/*
 * Draws a colour-choice button: its skin picture with a solid rectangle of the current colour
 * inset on every side. The setters repaint only when the value actually differs. The mouse hooks
 * hand everything to the base's standard state machine, so the button sends onPress, onClick and
 * onDoubleClick. Drawing ignores the hover and pressed state, and a click never changes the
 * checked value; the caller has to set it.
 */
#include "ui/color_select_check_button.h"

#include <utility>

#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

CColorSelectCheckButton::CColorSelectCheckButton(WindowHandle parent, int id, int left, int top,
                                                 int right, int bottom, std::u16string text,
                                                 int visible, int shown, int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1) {}

bool CColorSelectCheckButton::LoadNormalImage(const std::filesystem::path& file) {
    return m_normal.LoadFile(file);
}

bool CColorSelectCheckButton::LoadCheckedImage(const std::filesystem::path& file) {
    return m_checkedImage.LoadFile(file);
}

void CColorSelectCheckButton::SetColor(ColorRef color) {
    if (color != m_color) {
        m_color = color;
        InvalidateSelf();
    }
}

void CColorSelectCheckButton::SetChecked(int checked) {
    if (checked != m_checked) {
        m_checked = checked;
        InvalidateSelf();
    }
}

Rect CColorSelectCheckButton::Swatch() const {
    // The design inset is scaled and then truncated, and the same amount is taken from each of the
    // four edges.
    const int inset = static_cast<int>(kSwatchInset * UiScale());
    const Rect bounds = GetBounds();
    return {bounds.left + inset, bounds.top + inset, bounds.right - inset, bounds.bottom - inset};
}

void CColorSelectCheckButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    // Only a checked value of exactly 1 picks the checked picture; 0, 2 or -1 all draw the normal
    // one.
    painter.DrawImage(m_checked == 1 ? m_checkedImage : m_normal, GetBounds());
    // The swatch is drawn after the picture, so it covers whatever the picture shows inside the
    // inset.
    painter.FillRect(Swatch(), m_color);
}

bool CColorSelectCheckButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CColorSelectCheckButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CColorSelectCheckButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    // No action is passed, so a release inside only returns the button to hover and fires onClick.
    return StandardLButtonUp(x, y);
}

bool CColorSelectCheckButton::OnLButtonDblClk(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDblClk(x, y);
}

void CColorSelectCheckButton::ReleaseImages() {
    m_normal.Release();
    m_checkedImage.Release();
}

}  // namespace ostrel::ui
