/*
 * A gauge control that keeps a value and a value count, and hands both to DrawGauge along with its
 * background and fill pictures, its bounds and the UI scale. It repaints only when the value or
 * the count actually changes. The two pictures load separately and ReleaseImages releases them
 * together.
 */
#include "ui/gauge_control.h"

#include <utility>

#include "ui/gauge.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

CGaugeControl::CGaugeControl(WindowHandle parent, int id, int left, int top, int right, int bottom,
                             int valueCount, std::u16string text, int visible, int shown,
                             int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1),
      m_count(valueCount) {}

bool CGaugeControl::LoadBackgroundImage(const std::filesystem::path& file) {
    return m_background.LoadFile(file);
}

bool CGaugeControl::LoadFillImage(const std::filesystem::path& file) {
    return m_fill.LoadFile(file);
}

// Setting the same count again skips InvalidateSelf, so repeated calls cause no repaint.
void CGaugeControl::SetValueCount(int count) {
    if (count != m_count) {
        m_count = count;
        InvalidateSelf();
    }
}

void CGaugeControl::SetValue(int value) {
    if (value != m_value) {
        m_value = value;
        InvalidateSelf();
    }
}

void CGaugeControl::Draw(SkinPainter& painter, Rect /*clip*/) {
    DrawGauge(painter, GetBounds(), m_background, m_fill, m_value, m_count, UiScale());
}

void CGaugeControl::ReleaseImages() {
    m_background.Release();
    m_fill.Release();
}

}  // namespace ostrel::ui
