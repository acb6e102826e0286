/*
 * A caption-only link button. Mouse moves track the hover state, and m_hoverSent makes onEnter
 * fire on the first move inside and onLeave on the first move outside after that. Presses and
 * clicks use the standard handlers.
 */
#include "ui/link_button.h"

#include <utility>

#include "ui/button_text.h"
#include "ui/skin_painter.h"

namespace ostrel::ui {

CLinkButton::CLinkButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                         std::u16string text, unsigned alignment, int visible, int shown,
                         int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1),
      m_alignment(alignment) {}

void CLinkButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    painter.DrawText(GetText(), GetBounds(), m_alignment | kButtonTextFlags,
                     ButtonTextColor(m_state), Font());
}

bool CLinkButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    // While the link is pressed or disabled, moves change neither its state nor its enter and
    // leave reports. A press dragged outside therefore sends onLeave only on a move after the
    // press ends.
    if (Disabled() || m_state == kStatePressed) {
        return false;
    }
    if (Contains(x, y)) {
        const bool changed = SetState(kStateHover);
        // The flag makes repeated moves inside fire onEnter only once.
        if (!m_hoverSent) {
            m_hoverSent = true;
            FireEvent(onEnter);
        }
        return changed;
    }
    const bool changed = SetState(kStateNormal);
    if (m_hoverSent) {
        m_hoverSent = false;
        FireEvent(onLeave);
    }
    return changed;
}

bool CLinkButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CLinkButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y);
}

bool CLinkButton::HasEventHandlers() const {
    return CControlBase::HasEventHandlers() || onEnter || onLeave;
}

}  // namespace ostrel::ui
