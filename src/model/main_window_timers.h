#pragma once

#include <array>
#include <cstddef>

#include "model/distinct_values.h"
#include "model/profile_record.h"

namespace ostrel {

// Every timer of the main window, by id. The device layer, the window and its pages all start
// timers on the one window, so their ids live here together and are checked below.
//
// Timers of other windows are per window and stay with them: a dialog's own timer (the fire key
// dialog's 1), the progress dialog's 1 and 2, the edit box's caret timer.

// The lighting page's colour slot buttons: slot n runs timer 1 + n (1-8) between its click and
// the double click that would open the palette.
inline constexpr int kTimerFirstColorSlot = 1;
inline constexpr int kTimerLeftClickNotice = 20;
inline constexpr int kTimerFlush = 30;
inline constexpr int kTimerHideWatchdog = 40;
inline constexpr int kTimerDpiDisplay = 50;
inline constexpr int kTimerProfileAction = 60;
inline constexpr int kTimerDelayedSave = 70;
inline constexpr int kTimerDeviceMissing = 80;
inline constexpr int kTimerPoll = 110;

inline constexpr int TimerOfColorSlot(size_t slot) {
    return kTimerFirstColorSlot + static_cast<int>(slot);
}

// A test adds a timer id here to see the check below stop the build.
#ifdef OSTREL_TEST_EXTRA_MAIN_WINDOW_TIMER
#define OSTREL_EXTRA_MAIN_WINDOW_TIMER , OSTREL_TEST_EXTRA_MAIN_WINDOW_TIMER
#else
#define OSTREL_EXTRA_MAIN_WINDOW_TIMER
#endif

// The window's timers other than the colour slots'.
inline constexpr std::array kMainWindowOwnTimers{
    kTimerLeftClickNotice, kTimerFlush,
    kTimerHideWatchdog,    kTimerDpiDisplay,
    kTimerProfileAction,   kTimerDelayedSave,
    kTimerDeviceMissing,   kTimerPoll OSTREL_EXTRA_MAIN_WINDOW_TIMER};

inline constexpr auto kMainWindowTimers = [] {
    std::array<int, kShownColorSlotCount + kMainWindowOwnTimers.size()> all{};
    for (size_t slot = 0; slot < kShownColorSlotCount; ++slot) {
        all[slot] = TimerOfColorSlot(slot);
    }
    for (size_t n = 0; n < kMainWindowOwnTimers.size(); ++n) {
        all[kShownColorSlotCount + n] = kMainWindowOwnTimers[n];
    }
    return all;
}();
static_assert(AllDistinct(kMainWindowTimers), "two timers of the main window share an id");

}  // namespace ostrel
