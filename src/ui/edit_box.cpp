/*
 * Implements the one-line edit box. Keys, characters, mouse presses and timer ticks handed in by
 * the owning dialog edit the text, the caret and the selection, and Draw paints them from the same
 * state. Every path that puts text in (SetText, typing, paste) goes through Admitted, which keeps
 * out control characters, lone surrogates, filtered characters and anything past the length limit.
 * User edits store the text through CControlBase::SetText and then fire onChange, while SetText
 * fires nothing. After each change Touched scrolls the caret into view, turns the caret on and
 * repaints, and m_scroll is subtracted both when drawing and when hit-testing a press.
 */
#include "ui/edit_box.h"

#include <algorithm>
#include <cstdlib>

#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {
namespace {

// A dark field with a light border, readable on the dialogs' dark frame picture.
constexpr ColorRef kBorderColor = Rgb(120, 130, 145);
constexpr ColorRef kFieldColor = Rgb(28, 31, 38);
constexpr ColorRef kTextColor = Rgb(235, 235, 235);
constexpr ColorRef kSelectionColor = Rgb(40, 100, 160);
constexpr ColorRef kDisabledTextColor = Rgb(130, 130, 130);
// Space between the border and the text, in design pixels.
constexpr int kTextPadding = 4;
// The units the host sends for Ctrl+A and Ctrl+V. OnChar turns them into select-all and paste
// before they reach Admitted, which would drop them as control characters.
constexpr char16_t kCtrlA = 0x01;
constexpr char16_t kCtrlV = 0x16;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters that would break a line of a text file or move a reader's line: C0 and C1 controls,
// delete, and the line and paragraph separators.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// What of `text` may go into a box that has `room` code units left.
std::u16string Admitted(std::u16string_view text, EditFilter filter, size_t room) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        size_t length = 1;
        // A high surrogate is kept only with the low half right after it. The two units then count
        // together against the filter and the room, so a pair is never split.
        if (IsHighSurrogate(c)) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) {
                continue;
            }
            length = 2;
        } else if (IsLowSurrogate(c) || IsControl(c)) {
            continue;
        }
        // Digits also refuses every surrogate pair, since a high surrogate is never a digit, and i
        // still steps over the pair's low half.
        if (filter == EditFilter::Digits && (c < u'0' || c > u'9')) {
            i += length - 1;
            continue;
        }
        // The first character that no longer fits ends the scan, so a later, shorter one is not
        // squeezed in. With room 3, u"ab" followed by a surrogate pair and u"c" admits only u"ab".
        if (out.size() + length > room) {
            break;
        }
        out.append(text.substr(i, length));
        i += length - 1;
    }
    return out;
}

}  // namespace

CEditBox::CEditBox(WindowHandle parent, int id, int left, int top, int right, int bottom,
                   size_t maxLength, EditFilter filter)
    : CControlBase(parent, id, left, top, right, bottom, u"", 1, 1, 0, 1),
      m_maxLength(maxLength),
      m_filter(filter) {}

Rect CEditBox::Inner() const {
    const Rect r = GetBounds();
    const int padding = Scaled(kTextPadding);
    // Right is kept no smaller than the padded left, so a box narrower than twice the padding gets
    // an empty text area rather than an inverted one.
    return {r.left + padding, r.top + 1, std::max(r.left + padding, r.right - padding),
            r.bottom - 1};
}

int CEditBox::CaretX() const {
    // Pixel offset of the caret from the start of the text, before scrolling, measured over the
    // code units in front of it.
    return TextWidth(GetText().substr(0, m_caret), Font());
}

void CEditBox::ScrollToCaret() {
    const int width = Inner().Width();
    const int x = CaretX();
    // Example: view width 100, caret at 150 px, scroll 0. Since 150 > 99, the scroll becomes 51
    // and the caret sits on the last visible column.
    if (x - m_scroll > width - 1) {
        m_scroll = x - (width - 1);
    } else if (x < m_scroll) {
        m_scroll = x;
    }
    // No blank scrolled in on the right once the text would fit again.
    const int textWidth = TextWidth(GetText(), Font());
    // After deleting the text down to 80 px in that 100 px view, the upper bound is max(0, 80 -
    // 99) = 0, so the scroll drops back to 0.
    m_scroll = std::clamp(m_scroll, 0, std::max(0, textWidth - (width - 1)));
    m_scroll = std::min(m_scroll, x);
}

std::pair<size_t, size_t> CEditBox::Selection() const {
    return {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)};
}

void CEditBox::SelectAll() {
    m_anchor = 0;
    m_caret = GetText().size();
    Touched();
}

void CEditBox::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect r = GetBounds();
    painter.FillRect(r, kBorderColor);
    painter.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFieldColor);
    const Rect inner = Inner();
    const ColorRef color = Disabled() != 0 ? kDisabledTextColor : kTextColor;
    // Text and selection that scrolling pushes past the view are cut at the inner rectangle.
    ClipScope clip(painter, inner);
    const std::u16string& text = GetText();
    const int left = inner.left - m_scroll;
    // The highlight is filled before the text so that the text is drawn over it.
    if (const auto [first, second] = Selection(); first != second) {
        painter.FillRect({left + TextWidth(text.substr(0, first), Font()), inner.top,
                          left + TextWidth(text.substr(0, second), Font()), inner.bottom},
                         kSelectionColor);
    }
    painter.DrawText(text, {left, inner.top, left + TextWidth(text, Font()) + 1, inner.bottom},
                     kDtLeft | kDtSingleLine | kDtVCenter, color, Font());
    if (CaretShown()) {
        // The line height is measured on one character, so the caret keeps the same height in an
        // empty box.
        const int lineHeight = TextHeight(u"X", inner.Width() + 1, kDtSingleLine, Font());
        const int top = (inner.top + inner.bottom - lineHeight) / 2;
        const int x = left + CaretX();
        // The caret is at least one pixel wide and is clipped vertically to the inner rectangle.
        painter.FillRect({x, std::max(top, inner.top), x + std::max(1, Scaled(1)),
                          std::min(top + lineHeight, inner.bottom)},
                         color);
    }
}

void CEditBox::SetText(const std::u16string& text) {
    // The whole text is replaced, so the full maximum length is the room. The pending high
    // surrogate is cleared so that it cannot pair with the next typed unit.
    const std::u16string kept = Admitted(text, m_filter, m_maxLength);
    CControlBase::SetText(kept);
    m_caret = kept.size();
    m_anchor = m_caret;
    m_pendingHigh = 0;
    ScrollToCaret();
}

bool CEditBox::OnLButtonDown(unsigned flags, int x, int y) {
    if (Disabled() != 0 || !Contains(x, y)) {
        return false;
    }
    const std::u16string& text = GetText();
    // The press position in unscrolled text pixels. Each boundary is measured and the closest one
    // wins; on a tie the earlier boundary stays, and boundaries inside a surrogate pair are
    // skipped.
    const int wanted = x - Inner().left + m_scroll;
    size_t best = 0;
    int bestDistance = std::abs(wanted);
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && IsLowSurrogate(text[i])) {
            continue;
        }
        const int distance = std::abs(TextWidth(text.substr(0, i), Font()) - wanted);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    m_caret = best;
    // With Shift held the anchor stays, so the press extends the selection.
    if ((flags & kMouseShift) == 0) {
        m_anchor = m_caret;
    }
    Touched();
    return true;
}

bool CEditBox::OnKeyDown(const KeyEvent& key) {
    if (Disabled() != 0) {
        return false;
    }
    const std::u16string& text = GetText();
    // The code units of the character before and after the caret.
    const size_t before =
        m_caret >= 2 && IsLowSurrogate(text[m_caret - 1]) && IsHighSurrogate(text[m_caret - 2]) ? 2
        : m_caret > 0                                                                           ? 1
                                                                                                : 0;
    const size_t after = m_caret + 1 < text.size() && IsHighSurrogate(text[m_caret]) &&
                                 IsLowSurrogate(text[m_caret + 1])
                             ? 2
                         : m_caret < text.size() ? 1
                                                 : 0;
    // At the ends of the text these sizes are 0, so Left at the start, Right at the end and
    // Backspace at the start leave the caret where it is.
    switch (key.virtualKey) {
        case kVkLeft:
            m_caret -= before;
            break;
        case kVkRight:
            m_caret += after;
            break;
        case kVkHome:
            m_caret = 0;
            break;
        case kVkEnd:
            m_caret = text.size();
            break;
        case kVkBack:
        case kVkDelete: {
            const bool back = key.virtualKey == kVkBack;
            auto [first, second] = Selection();
            if (first == second) {
                // Without a selection, Backspace takes the character before the caret and Delete
                // the one after it, a whole surrogate pair when there is one.
                first = back ? m_caret - before : m_caret;
                second = back ? m_caret : m_caret + after;
            }
            // With nothing to remove (Backspace at 0, Delete at the end), the key still counts as
            // handled but fires no onChange.
            if (first != second) {
                std::u16string edited = text;
                edited.erase(first, second - first);
                m_caret = first;
                CControlBase::SetText(edited);
                FireEvent(onChange);
            }
            // The anchor is reset even with Shift held, because the removed selection no longer
            // exists.
            m_anchor = m_caret;
            Touched();
            return true;
        }
        default:
            return false;
    }
    // Shift keeps the anchor, so the movement keys grow or shrink the selection.
    if (!key.shift) {
        m_anchor = m_caret;
    }
    Touched();
    return true;
}

bool CEditBox::OnChar(char16_t unit) {
    if (Disabled() != 0) {
        return false;
    }
    // Any unit other than a high surrogate clears the pending half, so a high surrogate followed
    // by anything but a low one is dropped.
    const char16_t high = m_pendingHigh;
    m_pendingHigh = 0;
    if (IsHighSurrogate(unit)) {
        m_pendingHigh = unit;
        // False because nothing goes in until the low half arrives.
        return false;
    }
    if (IsLowSurrogate(unit)) {
        if (high == 0) {
            return false;
        }
        const char16_t pair[] = {high, unit};
        return Insert(std::u16string_view(pair, 2));
    }
    if (unit == kCtrlV) {
        return Paste();
    }
    if (unit == kCtrlA) {
        SelectAll();
        // Selecting all changes no text, so the result is false.
        return false;
    }
    return Insert(std::u16string_view(&unit, 1));
}

bool CEditBox::Insert(std::u16string_view text) {
    const auto [first, second] = Selection();
    // What goes in takes the selection's place, so the selection's room counts.
    std::u16string edited = GetText();
    edited.erase(first, second - first);
    // Example: maximum 10 and a full 10-unit text with 3 units selected gives room 3 once the
    // selection is removed.
    const size_t room = m_maxLength > edited.size() ? m_maxLength - edited.size() : 0;
    const std::u16string admitted = Admitted(text, m_filter, room);
    // When nothing is admitted, the text and the selection stay as they were and no event fires.
    if (admitted.empty()) {
        return false;
    }
    edited.insert(first, admitted);
    m_caret = first + admitted.size();
    m_anchor = m_caret;
    CControlBase::SetText(edited);
    Touched();
    FireEvent(onChange);
    return true;
}

bool CEditBox::Paste() {
    // Without a host there is no clipboard to read, so paste does nothing.
    if (!HasCurrentHost()) {
        return false;
    }
    return Insert(CurrentHost().ClipboardText());
}

void CEditBox::SetFocus(bool focused) {
    // Returning early on an unchanged state keeps repeated calls from restarting the timer or
    // repainting.
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    m_caretOn = focused;
    if (HasCurrentHost()) {
        Host& host = CurrentHost();
        if (focused) {
            host.SetTimer(Parent(), kTimerCaret, kCaretBlinkMs);
        } else {
            host.KillTimer(Parent(), kTimerCaret);
        }
        // The host's text input follows the focus, so characters arrive only while the box is
        // focused.
        host.SetTextInput(Parent(), focused);
    }
    InvalidateSelf();
}

void CEditBox::OnTimer(unsigned id) {
    // Other timer ids belong to the dialog, and a tick that arrives after the focus is gone is
    // ignored.
    if (id != kTimerCaret || !m_focused) {
        return;
    }
    m_caretOn = !m_caretOn;
    InvalidateSelf();
}

void CEditBox::Touched() {
    ScrollToCaret();
    if (m_focused) {
        m_caretOn = true;
        // The caret stays on while the user types and blinks again after a pause.
        if (HasCurrentHost()) {
            CurrentHost().SetTimer(Parent(), kTimerCaret, kCaretBlinkMs);
        }
    }
    InvalidateSelf();
}

bool CEditBox::HasEventHandlers() const {
    // A set onChange also counts as a handler.
    return CControlBase::HasEventHandlers() || onChange;
}

}  // namespace ostrel::ui
