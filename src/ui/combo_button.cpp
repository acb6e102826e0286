/*
 * Implements the drop-down button: it draws its value text, not the control's own text, over a
 * normal or hover picture. It runs its own copy of the press and release steps so it can hold back
 * events when inactive, and a hover counter that limits onEnter reports for each time the mouse
 * enters. The open flag, set from outside while the popup shows, keeps the lit look and postpones
 * onLeave.
 */
#include "ui/combo_button.h"

#include <utility>

#include "ui/button_text.h"
#include "ui/skin_painter.h"

namespace ostrel::ui {

namespace {
// Drawn in place of the value text while the "Disable" flag is set.
constexpr char16_t kDisableWord[] = u"Disable";
}  // namespace

CComboButton::CComboButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                           std::u16string text, unsigned alignment, int visible, int shown,
                           int disabled, std::u16string valueText)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1),
      m_valueText(std::move(valueText)),
      m_alignment(alignment) {}

bool CComboButton::HasEventHandlers() const {
    return CControlBase::HasEventHandlers() || onEnter || onLeave;
}

bool CComboButton::LoadNormalImage(const std::filesystem::path& file) {
    return m_normal.LoadFile(file);
}

bool CComboButton::LoadHoverImage(const std::filesystem::path& file) {
    return m_hover.LoadFile(file);
}

// The margins are only stored and take effect at the next paint; nothing is invalidated here.
void CComboButton::SetMargins(int left, int right) {
    m_leftMargin = left;
    m_rightMargin = right;
}

void CComboButton::SetValueText(const std::u16string& text) {
    if (text == m_valueText) {
        return;
    }
    m_valueText = text;
    InvalidateSelf();
}

void CComboButton::SetOpen(int open) {
    if (open != m_open) {
        m_open = open;
        InvalidateSelf();
    }
}

void CComboButton::SetInactive(int inactive) {
    // Unlike the other setters, this one does not repaint.
    m_inactive = inactive;
}

void CComboButton::SetShowsDisable(int disable) {
    if (disable != m_disableWord) {
        m_disableWord = disable;
        InvalidateSelf();
    }
}

void CComboButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect bounds = GetBounds();
    // The button is lit while its popup is open and in both the hover and pressed states.
    const bool lit = m_open != 0 || m_state != kStateNormal;
    painter.DrawImage(lit ? m_hover : m_normal, bounds);
    painter.DrawText(m_disableWord ? std::u16string(kDisableWord) : m_valueText,
                     ButtonTextRect(bounds, m_leftMargin, m_rightMargin),
                     m_alignment | kButtonTextFlags, lit ? kButtonTextHover : kButtonTextNormal,
                     Font());
}

bool CComboButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    // A pressed button ignores moves until it is released, as in the base machine.
    if (Disabled() || m_state == kStatePressed) {
        return false;
    }
    if (Contains(x, y)) {
        const bool changed = SetState(kStateHover);
        // Trace of one entry: moves 1 to 4 raise the count to 4, and the fifth sets m_hoverSent.
        // Each of these five moves fires onEnter; later moves inside fire nothing.
        if (!m_hoverSent) {
            if (m_hoverCount < kHoverReports) {
                ++m_hoverCount;
            } else {
                m_hoverSent = 1;
            }
            m_left = 0;
            FireEvent(onEnter);
        }
        return changed;
    }
    const bool changed = SetState(kStateNormal);
    // m_left makes onLeave fire once for each exit. While the popup is open the counters are not
    // reset either, so the next move outside after closing sends the leave.
    if (!m_left && !m_open) {
        m_hoverSent = 0;
        m_hoverCount = 0;
        m_left = 1;
        FireEvent(onLeave);
    }
    return changed;
}

bool CComboButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    if (Disabled() || !Contains(x, y)) {
        return false;
    }
    const bool changed = SetState(kStatePressed);
    // An inactive button still turns pressed, so its look changes, but it sends no onPress.
    if (!m_inactive) {
        FireEvent(onPress);
    }
    return changed;
}

bool CComboButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    if (Disabled()) {
        return false;
    }
    if (!Contains(x, y)) {
        // A release outside returns to normal and sends nothing.
        return SetState(kStateNormal);
    }
    const bool changed = SetState(kStateHover);
    // An inactive button still goes back to hover, but it sends no onClick.
    if (!m_inactive) {
        FireEvent(onClick);
    }
    return changed;
}

void CComboButton::ReleaseImages() {
    m_normal.Release();
    m_hover.Release();
}

}  // namespace ostrel::ui
