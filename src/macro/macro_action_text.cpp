/*
 * Builds the action list's text for one macro action: a delay as its milliseconds with "ms", a
 * movement or wheel step as its direction and distance, and any other code as its key name marked
 * press or release.
 */
#include "macro/macro_action_text.h"

#include "assign/key_tables.h"
#include "base/number_text.h"

namespace ostrel {
namespace {

// Example: "Move Left" and 5 give "Move Left 5".
std::u16string Counted(std::u16string_view words, int value) {
    return std::u16string(words) + u" " + FormatDecimal(value);
}

}  // namespace

ActionText DescribeAction(const MacroAction& action) {
    if (IsDelayAction(action))
        return {FormatUnsigned(DelayOf(action)) + u"ms", ActionMark::None};
    // Movements carry a signed distance in byte 3: negative is left, up and wheel up.
    const int distance = static_cast<int8_t>(action[3]);
    // Example: byte 0xFB reads as -5, so the text is "Move Left 5". -128 becomes 128 without
    // overflow, because the arithmetic is done in int.
    const int amount = distance < 0 ? -distance : distance;
    switch (action[0]) {
        case kVkMouseMoveX:
            return {Counted(distance < 0 ? u"Move Left" : u"Move Right", amount), ActionMark::None};
        case kVkMouseMoveY:
            return {Counted(distance < 0 ? u"Move Up" : u"Move Down", amount), ActionMark::None};
        case kVkMouseWheel:
            return {Counted(distance < 0 ? u"Wheel Up" : u"Wheel Down", amount), ActionMark::None};
        default:
            // Mouse buttons land here too and are named by KeyName like keys.
            return {std::u16string(KeyName(action[0])),
                    IsReleaseAction(action) ? ActionMark::Release : ActionMark::Press};
    }
}

}  // namespace ostrel
