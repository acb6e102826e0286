#pragma once

#include <cstdint>

namespace ostrel::platform {

// The system's virtual-key code of a key by its place on the keyboard (the Linux evdev code, X
// keycode - 8), whatever the layout: the key right of Tab is Q on every layout. Left and right
// modifiers keep their own codes. 0 for a key the system has no code for.
int VirtualKeyFromEvdev(std::uint32_t evdevCode);

// X servers number keys from 8 above the evdev code.
inline constexpr std::uint32_t kXKeycodeOffset = 8;

}  // namespace ostrel::platform
