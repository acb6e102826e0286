#pragma once

#include <cstdint>

namespace ostrel {

inline constexpr uint8_t kNoDpiLevel = 8;

// The level (0-7) at `position` (0 = first) among the levels enabled in `enabledMask` (bit n:
// level n + 1), or kNoDpiLevel when fewer levels are enabled: the mouse counts its current level
// among the enabled ones only.
uint8_t LevelAtPosition(uint8_t enabledMask, uint8_t position);

}  // namespace ostrel
