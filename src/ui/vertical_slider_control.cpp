/*
 * Implements a gauge the user drags vertically. A press inside starts a drag, and each later move
 * sets the value from the mouse's height through ValueForY. A release anywhere ends the drag, but
 * only a release inside reports onClick.
 */
#include "ui/vertical_slider_control.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ostrel::ui {

CVerticalSliderControl::CVerticalSliderControl(WindowHandle parent, int id, int left, int top,
                                               int right, int bottom, int valueCount,
                                               std::u16string text, int visible, int shown,
                                               int disabled)
    : CGaugeControl(parent, id, left, top, right, bottom, valueCount, std::move(text), visible,
                    shown, disabled) {}

// Maps a height to a value with the top edge nearest count - 1. Example: top 0, bottom 100, count
// 10. At y = 100 the value is 0. At y = 50 the rows above are 49, giving 4. At y = 0 the rows
// above are 99, giving 9. Without the minus one the top edge would give 10, one past the range.
int CVerticalSliderControl::ValueForY(int y) const {
    const Rect bounds = GetBounds();
    const int height = bounds.Height();
    if (height <= 0 || m_count < 1) {
        return 0;
    }
    const int kept = std::clamp(y, bounds.top, bounds.bottom);
    // 64 bits so that the product with m_count cannot overflow int.
    const std::int64_t above = bounds.bottom - kept - (kept != bounds.bottom ? 1 : 0);
    return static_cast<int>(above * m_count / height);
}

bool CVerticalSliderControl::OnMouseMove(unsigned /*flags*/, int x, int y) {
    if (m_dragging && !Disabled()) {
        m_value = ValueForY(y);
        InvalidateSelf();
        FireEvent(onChange, m_value);
        return true;
    }
    return StandardMouseMove(x, y);
}

bool CVerticalSliderControl::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    if (Disabled() || !Contains(x, y)) {
        return false;
    }
    SetState(kStatePressed);
    m_dragging = true;
    m_value = ValueForY(y);
    FireEvent(onPress);
    return true;
}

bool CVerticalSliderControl::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    if (Disabled()) {
        return false;
    }
    // The drag ends before the hit test, so a release outside also stops it.
    m_dragging = false;
    if (!Contains(x, y)) {
        return SetState(kStateNormal);
    }
    const bool changed = SetState(kStateHover);
    FireEvent(onClick);
    return changed;
}

bool CVerticalSliderControl::HasEventHandlers() const {
    return CControlBase::HasEventHandlers() || onChange;
}

}  // namespace ostrel::ui
