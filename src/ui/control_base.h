#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/accessible.h"
#include "ui/event.h"
#include "ui/geometry.h"
#include "ui/host_types.h"
#include "ui/skin_font.h"

namespace ostrel::ui {

class SkinPainter;

// The states of the standard state machine.
inline constexpr int kStateNormal = 0;
inline constexpr int kStateHover = 1;
inline constexpr int kStatePressed = 2;

// The base of every owner-drawn control. A control is a plain object owned by its dialog: it
// knows its rectangle in the dialog's client area, draws itself on the painter it is given,
// reacts to the mouse hooks its dialog calls, and tells whoever holds it what the user did
// through its event callbacks: public std::function members named as the events, called
// synchronously in the middle of the mouse hook, after the control's own state has changed.
// A callback left empty is skipped. Controls take no keyboard input. UI thread only.
class CControlBase {
public:
    // `parent` receives the invalidations; the rectangle is in the parent's client coordinates,
    // already scaled. The font is made from the UI font.
    CControlBase(WindowHandle parent, int id, int left, int top, int right, int bottom,
                 std::u16string text, int visible, int shown, int disabled, int interactive);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    virtual void Draw(SkinPainter& painter, Rect clip) = 0;
    // Called when the dialog drops the control as its pressed control; the base does nothing.
    virtual int OnReset(int reason);
    // Stores the rectangle; the caller repaints.
    virtual void SetBounds(int left, int top, int right, int bottom);
    virtual Rect GetBounds() const;
    // Stores a different text (exact comparison) and invalidates the control; the same text
    // changes nothing.
    virtual void SetText(const std::u16string& text);
    virtual std::u16string GetText() const;
    virtual void SetVisible(int visible);
    virtual void SetShown(int shown);
    // The mouse hooks return whether the control's look changed; the base ignores the mouse.
    virtual bool OnMouseMove(unsigned flags, int x, int y);
    virtual bool OnLButtonDown(unsigned flags, int x, int y);
    virtual bool OnLButtonUp(unsigned flags, int x, int y);
    virtual bool OnRButtonUp(unsigned flags, int x, int y);
    virtual bool OnLButtonDblClk(unsigned flags, int x, int y);
    // Frees the control's images; the dialog calls it for every control before it ends.
    virtual void ReleaseImages();

    // Replaces the font with one of `height` and `face` in the UI font's character set.
    void SetFont(int height, const std::u16string& face);

    int Id() const { return m_id; }
    WindowHandle Parent() const { return m_parent; }
    int Visible() const { return m_visible; }
    int Shown() const { return m_shown; }
    int Disabled() const { return m_disabled; }
    void SetDisabled(int disabled) { m_disabled = disabled; }
    int Interactive() const { return m_interactive; }
    // A control whose click changes much of its window (a tab that shows another section) is
    // given this: the dialog then repaints the whole window after its release, not only the
    // control.
    bool RepaintsWindow() const { return m_repaintsWindow; }
    void SetRepaintsWindow(bool repaints) { m_repaintsWindow = repaints; }
    // Drawn and hit only when the bitwise AND of the two visibility flags is non-zero.
    bool IsDisplayed() const { return (m_visible & m_shown) != 0; }
    const SkinFont& Font() const { return m_font; }
    int State() const { return m_state; }

    // The name assistive technology reads instead of the control's text: the application names
    // its picture-only controls from its language table. Empty: the visible text.
    void SetAccessibleName(std::u16string name) { m_accessibleName = std::move(name); }
    const std::u16string& AccessibleName() const { return m_accessibleName; }
    // The role assistive technology is told instead of the one of the control's class (a class the
    // toolkit does not know is a push button).
    void SetAccessibleRole(AccessibleRole role) { m_accessibleRole = role; }
    std::optional<AccessibleRole> AccessibleRoleOverride() const { return m_accessibleRole; }

    // The events of the standard state machine (classes that keep their own tell which of them
    // they send): a press inside the control, a release inside it after the class's own reaction
    // (a check box has toggled, a radio button has moved its group's selection), a double click
    // inside it.
    std::function<void()> onPress;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    // Whether any event callback of the control is set, its class's own events included.
    virtual bool HasEventHandlers() const;

protected:
    void InvalidateSelf();
    bool Contains(int x, int y) const { return m_rect.Contains({x, y}); }

    // The standard state machine (0 normal, 1 hover, 2 pressed) that nearly every control
    // follows; each returns whether the state changed. A disabled control never changes state
    // and sends nothing.
    // Move: hover inside, normal outside; a pressed control keeps its state.
    bool StandardMouseMove(int x, int y);
    // Press inside: pressed, then onPress.
    bool StandardLButtonDown(int x, int y);
    // Release inside: hover, then `action` (the class's own reaction), then onClick. Outside:
    // normal, nothing sent.
    bool StandardLButtonUp(int x, int y, const std::function<void()>& action = {});
    // Double click inside: hover, then onDoubleClick. Outside: normal.
    bool StandardLButtonDblClk(int x, int y);

    // Sets the state and returns whether it changed.
    bool SetState(int state);

    int m_state = kStateNormal;

private:
    int m_id;
    Rect m_rect;
    int m_visible;
    int m_shown;
    int m_disabled;
    int m_interactive;
    bool m_repaintsWindow = false;
    std::u16string m_text;
    WindowHandle m_parent;
    SkinFont m_font;
    std::u16string m_accessibleName;
    std::optional<AccessibleRole> m_accessibleRole;
};

}  // namespace ostrel::ui
