/*
 * Implements the shared base of the owner-drawn controls: it stores the rectangle, the flags, the
 * text and the font, repaints by invalidating its own rectangle in the parent window, and runs the
 * standard normal, hover and pressed state machine. Derived controls call the Standard hooks from
 * their mouse overrides. Each hook returns whether the state changed and fires the event callbacks
 * only after that state is stored. The base's own virtual hooks ignore the mouse.
 */
#include "ui/control_base.h"

#include <utility>

#include "ui/host.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

CControlBase::CControlBase(WindowHandle parent, int id, int left, int top, int right, int bottom,
                           std::u16string text, int visible, int shown, int disabled,
                           int interactive)
    : m_id(id),
      m_rect{left, top, right, bottom},
      m_visible(visible),
      m_shown(shown),
      m_disabled(disabled),
      m_interactive(interactive),
      m_text(std::move(text)),
      m_parent(parent) {
    // The font follows the UI font setting as it is at construction time; a later change of the
    // setting does not reach controls that already exist.
    const UiFont& uiFont = UiFontSetting();
    m_font.Create(uiFont.height, kFontWeightDontCare, uiFont.charset, uiFont.face);
}

CControlBase::~CControlBase() = default;

// The base ignores the reset and always returns 0.
int CControlBase::OnReset(int /*reason*/) {
    return 0;
}

// Only the new rectangle is stored; the old area is not invalidated, so the caller must repaint
// both places.
void CControlBase::SetBounds(int left, int top, int right, int bottom) {
    m_rect = {left, top, right, bottom};
}

Rect CControlBase::GetBounds() const {
    return m_rect;
}

void CControlBase::SetText(const std::u16string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    InvalidateSelf();
}

std::u16string CControlBase::GetText() const {
    return m_text;
}

// The visibility setters do not invalidate; the caller repaints.
void CControlBase::SetVisible(int visible) {
    m_visible = visible;
}

void CControlBase::SetShown(int shown) {
    m_shown = shown;
}

bool CControlBase::OnMouseMove(unsigned /*flags*/, int /*x*/, int /*y*/) {
    return false;
}

bool CControlBase::OnLButtonDown(unsigned /*flags*/, int /*x*/, int /*y*/) {
    return false;
}

bool CControlBase::OnLButtonUp(unsigned /*flags*/, int /*x*/, int /*y*/) {
    return false;
}

bool CControlBase::OnRButtonUp(unsigned /*flags*/, int /*x*/, int /*y*/) {
    return false;
}

bool CControlBase::OnLButtonDblClk(unsigned /*flags*/, int /*x*/, int /*y*/) {
    return false;
}

void CControlBase::ReleaseImages() {}

void CControlBase::SetFont(int height, const std::u16string& face) {
    // Only height and face change; the charset is read from the current UI font setting.
    m_font.Create(height, kFontWeightDontCare, UiFontSetting().charset, face);
}

bool CControlBase::HasEventHandlers() const {
    return onPress || onClick || onDoubleClick;
}

void CControlBase::InvalidateSelf() {
    // The host invalidates this rectangle in the parent window, so a control moved without a
    // repaint leaves its old area stale.
    CurrentHost().InvalidateRect(m_parent, m_rect);
}

bool CControlBase::SetState(int state) {
    // The comparison is made before the state is stored, so setting the current state again
    // reports no change.
    const bool changed = state != m_state;
    m_state = state;
    return changed;
}

bool CControlBase::StandardMouseMove(int x, int y) {
    // A pressed control ignores moves, so it stays pressed while the mouse is dragged outside
    // until the release arrives.
    if (m_disabled || m_state == kStatePressed) {
        return false;
    }
    return SetState(Contains(x, y) ? kStateHover : kStateNormal);
}

bool CControlBase::StandardLButtonDown(int x, int y) {
    if (m_disabled || !Contains(x, y)) {
        return false;
    }
    // The result reports this control's own change, whatever the handler does to it.
    const bool changed = SetState(kStatePressed);
    FireEvent(onPress);
    return changed;
}

bool CControlBase::StandardLButtonUp(int x, int y, const std::function<void()>& action) {
    if (m_disabled) {
        return false;
    }
    if (!Contains(x, y)) {
        // A release outside sends nothing; its result only tells whether the look went back from
        // pressed or hover to normal.
        return SetState(kStateNormal);
    }
    const bool changed = SetState(kStateHover);
    // The class's own action runs first, so an onClick handler already sees its outcome, for
    // example a toggled check.
    if (action) {
        action();
    }
    FireEvent(onClick);
    return changed;
}

bool CControlBase::StandardLButtonDblClk(int x, int y) {
    if (m_disabled) {
        return false;
    }
    // As with a release, a double click outside only resets the state.
    if (!Contains(x, y)) {
        return SetState(kStateNormal);
    }
    const bool changed = SetState(kStateHover);
    FireEvent(onDoubleClick);
    return changed;
}

}  // namespace ostrel::ui
