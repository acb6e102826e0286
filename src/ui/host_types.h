#pragma once

#include <cstdint>

namespace ostrel::ui {

// A window of the host. Handles are never reused, so a stale one only fails to find its window.
using WindowHandle = std::uint64_t;
inline constexpr WindowHandle kNoWindow = 0;

// Message numbers that windows send and post to each other. Control ids double as message
// numbers (they are never below kMsgUser), so the host's own messages stay below it.
inline constexpr unsigned kMsgClose = 0x0010;
// Text the user typed into the active window, after the OnKeyDown of its key (or committed by an
// input method): wParam one UTF-16 code unit, lParam 0. A character beyond the basic plane comes
// as two messages, the high surrogate first. Keys that type control characters send them too
// (backspace 0x08, Ctrl+V 0x16); a text field takes what it wants.
inline constexpr unsigned kMsgChar = 0x0102;
inline constexpr unsigned kMsgUser = 0x0400;
// A captured key (Host::StartKeyCapture): wParam the virtual-key code (left and right modifiers
// apart); lParam bit 31 set on release, bits 0-30 the event's time in milliseconds, wrapping.
inline constexpr unsigned kMsgKeyCapture = kMsgUser + 1;
inline constexpr std::intptr_t kKeyCaptureRelease = std::intptr_t(1) << 31;
inline constexpr std::uint32_t kKeyCaptureTimeMask = 0x7FFFFFFF;

// Modifier and button bits that accompany every mouse event, as the mouse hooks receive them.
inline constexpr unsigned kMouseLeftButton = 0x0001;
inline constexpr unsigned kMouseRightButton = 0x0002;
inline constexpr unsigned kMouseShift = 0x0004;
inline constexpr unsigned kMouseControl = 0x0008;
inline constexpr unsigned kMouseMiddleButton = 0x0010;

// One notch of a mouse wheel.
inline constexpr int kWheelDelta = 120;

// Shortest interval a timer runs at; shorter requests are raised to it so that a zero interval
// can never spin the event loop.
inline constexpr unsigned kMinimumTimerMs = 10;

// The codes a modal run ends with.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// A modal run that the host had to abandon (the program quits, a test's dialog never ended).
inline constexpr int kModalAbandoned = -1;

// Virtual-key codes of the keys that the toolkit itself reacts to; the key tables hold the rest.
inline constexpr int kVkBack = 0x08;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkEnd = 0x23;
inline constexpr int kVkHome = 0x24;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDelete = 0x2E;

struct KeyEvent {
    int virtualKey = 0;  // the system's virtual-key code; 0 when the key has none
    bool autoRepeat = false;
    std::uint32_t timeMs = 0;  // the host's tick count when the key moved
    bool shift = false;        // a Shift key was held
};

enum class WindowKind {
    Dialog,  // a top-level window with its own place in the task switcher unless it has an owner
    // A borderless topmost window that stays with its owner, as drop-down menus behave. Shown
    // (ShowMode::Show) it gets OnActivate(true) and stacks on the popups already open without
    // taking their activation. While popups are open they take the mouse and the keyboard: each
    // mouse event goes to the popup under the pointer (or the capture), and a press outside every
    // popup closes the topmost one: the host hides it and reports OnActivate(false), and the
    // press then reaches the window under the pointer only when no popup is left open. Hiding or
    // destroying a popup from the program reports nothing.
    Popup,
    // A borderless topmost window without an owner that never takes the focus or the mouse and
    // has no task-bar entry, shown also while the program's other windows are hidden (the
    // on-screen display).
    Overlay,
};

struct WindowOptions {
    WindowKind kind = WindowKind::Dialog;
    WindowHandle owner = kNoWindow;  // owned windows stay above their owner and die with it
    bool modal = false;              // the window will run modally; input to others is blocked
};

enum class ShowMode {
    Hide,
    Show,  // show, restore from minimised and activate
    ShowNoActivate,
    Minimize,
};

}  // namespace ostrel::ui
