#pragma once

namespace ostrel {

// Change flags: the groups of settings an edit changed. The next flush runs the sender of each
// group raised since the last one, and a sender sends only what differs from what the mouse holds.
// The button assignments.
inline constexpr unsigned kChangeButtons = 1u << 0;
// The DPI levels and their colours, the polling rate, lift-off, debounce and the lighting.
inline constexpr unsigned kChangeDeviceSettings = 1u << 1;
// The power-down time and the moving light.
inline constexpr unsigned kChangePower = 1u << 2;
inline constexpr unsigned kChangeMotionWakeup = 1u << 3;
inline constexpr unsigned kChangeAll =
    kChangeButtons | kChangeDeviceSettings | kChangePower | kChangeMotionWakeup;

}  // namespace ostrel
