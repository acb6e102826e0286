#pragma once

#include <array>

#include "model/distinct_values.h"
#include "ui/host_types.h"

// Every window message the program sends or posts, by number, checked below so that no two
// share one. The toolkit's own messages stay in ui/host_types.h and are listed in the check.

namespace ostrel::ui {

// Posted by a notice (CAttentionDlg::ShowNotice) to itself once it has ended.
inline constexpr unsigned kMsgDestroyNotice = kMsgUser + 2;

}  // namespace ostrel::ui

namespace ostrel::app {

// Messages the main window receives from the platform, with the numbers the system gives them.
inline constexpr unsigned kMessageCommand = 0x0111;       // wParam: the command id
inline constexpr unsigned kMessageDeviceChange = 0x0219;  // wParam: arrival or removal
inline constexpr unsigned kMessageTrayCallback = 1056;    // wParam: tray id, lParam: the event
inline constexpr unsigned kMessageDpiDisplay = 1067;      // wParam 1: show or update the display
// Sent by a second start of the program: the main window shows itself.
inline constexpr unsigned kMessageWakeUp = 2999;
// A private message of the main window: run what other threads handed to the UI thread.
inline constexpr unsigned kMessageRunPosted = 0x8001;

}  // namespace ostrel::app

namespace ostrel::pages {

// Posted by the macro manager to itself: a popup's choice is carried out after the popup has
// gone.
inline constexpr unsigned kMsgRunInsert = ui::kMsgUser + 0x320;
inline constexpr unsigned kMsgRunLibraryCommand = ui::kMsgUser + 0x321;

}  // namespace ostrel::pages

namespace ostrel {

// A test adds a message number here to see the check below stop the build.
#ifdef OSTREL_TEST_EXTRA_WINDOW_MESSAGE
#define OSTREL_EXTRA_WINDOW_MESSAGE , OSTREL_TEST_EXTRA_WINDOW_MESSAGE
#else
#define OSTREL_EXTRA_WINDOW_MESSAGE
#endif

inline constexpr std::array kWindowMessages{
    ui::kMsgClose,
    ui::kMsgChar,
    ui::kMsgKeyCapture,
    ui::kMsgDestroyNotice,
    app::kMessageCommand,
    app::kMessageDeviceChange,
    app::kMessageTrayCallback,
    app::kMessageDpiDisplay,
    app::kMessageWakeUp,
    app::kMessageRunPosted,
    pages::kMsgRunInsert,
    pages::kMsgRunLibraryCommand OSTREL_EXTRA_WINDOW_MESSAGE};
static_assert(AllDistinct(kWindowMessages), "two window messages share a number");

}  // namespace ostrel
