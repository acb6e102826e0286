#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/color_ref.h"
#include "ui/control_base.h"

namespace ostrel::ui {

// What an edit box lets in besides its length limit.
enum class EditFilter {
    Any,     // every character but control characters
    Digits,  // 0-9 only
};

// A one-line text field: the text, a caret that the keys move, a selection (Shift with the
// movement keys, Ctrl+A for all) that typing, paste, Backspace and Delete replace, and the skin's
// font at the UI scale. Controls take no keyboard input of their own, so the dialog that holds the
// box hands it the focus (SetFocus), its keys (OnKeyDown), the characters the host sends (OnChar)
// and the caret timer (OnTimer with kTimerCaret, a timer of the dialog's window). The caret blinks
// only while the box has the focus; without it no timer runs. The text never holds a control
// character (so it stays on one line of any file it is written to) nor half of a surrogate
// pair, and never more than the maximum length in UTF-16 code units. UI thread only.
class CEditBox : public CControlBase {
public:
    // The timer of the edit box's dialog that blinks the caret; dialogs keep their own timers below
    // it. A timer of that dialog's window, apart from the main window's.
    static constexpr unsigned kTimerCaret = 0x7E01;
    static constexpr unsigned kCaretBlinkMs = 530;

    // The rectangle is in the parent's client coordinates, already scaled. `maxLength` counts
    // UTF-16 code units.
    CEditBox(WindowHandle parent, int id, int left, int top, int right, int bottom,
             size_t maxLength, EditFilter filter = EditFilter::Any);

    void Draw(SkinPainter& painter, Rect clip) override;
    // Takes what the length limit and the filter let in of `text`, and puts the caret at its end.
    // Reports no change: the program set it, not the user.
    void SetText(const std::u16string& text) override;
    // A press inside puts the caret at the nearest character boundary.
    bool OnLButtonDown(unsigned flags, int x, int y) override;

    // Left, Right, Home, End (with Shift: extending the selection), Backspace and Delete;
    // returns whether the key was one of them.
    bool OnKeyDown(const KeyEvent& key);
    // One UTF-16 code unit from the host (kMsgChar): a character replaces the selection or is
    // inserted at the caret, Ctrl+V (0x16) pastes the clipboard, Ctrl+A (0x01) selects all,
    // other control characters are ignored. A high surrogate waits
    // for its low half. Returns whether the text changed.
    bool OnChar(char16_t unit);
    // Puts `text` in place of the selection, or at the caret, as typing would: control characters,
    // unpaired surrogates and what the filter refuses are dropped, and it stops where the length
    // limit is reached. Reports onChange when something went in. Returns whether the text
    // changed.
    bool Insert(std::u16string_view text);
    // The desktop's clipboard text, inserted as typed.
    bool Paste();

    // With the focus the caret shows and blinks; without it the caret and its timer are gone.
    void SetFocus(bool focused);
    bool HasFocus() const { return m_focused; }
    void OnTimer(unsigned id);

    size_t MaxLength() const { return m_maxLength; }
    EditFilter Filter() const { return m_filter; }
    // The caret's place: the number of UTF-16 code units before it.
    size_t Caret() const { return m_caret; }
    // The selected code units [first, second); empty when first == second.
    std::pair<size_t, size_t> Selection() const;
    void SelectAll();
    bool CaretShown() const { return m_focused && m_caretOn; }

    // The user changed the text (typing, paste, Backspace, Delete); the text is in place.
    std::function<void()> onChange;
    bool HasEventHandlers() const override;

private:
    // The text area inside the border.
    Rect Inner() const;
    int CaretX() const;
    void ScrollToCaret();
    // Shows the caret (typing or moving it restarts the blink) and repaints.
    void Touched();

    size_t m_maxLength;
    EditFilter m_filter;
    size_t m_caret = 0;
    // The selection's other end; the caret's place when nothing is selected.
    size_t m_anchor = 0;
    // Pixels of text scrolled out on the left, so that the caret stays in view.
    int m_scroll = 0;
    bool m_focused = false;
    bool m_caretOn = false;
    char16_t m_pendingHigh = 0;
};

}  // namespace ostrel::ui
