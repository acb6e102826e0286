/*
 * Finds the level at a given position among the enabled levels by walking mask bits from level 0
 * upward.
 */
#include "model/dpi_levels.h"

namespace ostrel {

uint8_t LevelAtPosition(uint8_t enabledMask, uint8_t position) {
    unsigned seen = 0;
    for (uint8_t level = 0; level < kNoDpiLevel; ++level) {
        if ((enabledMask & (1u << level)) == 0)
            continue;
        if (seen++ == position)
            return level;
    }
    return kNoDpiLevel;
}

}  // namespace ostrel
