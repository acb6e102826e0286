/*
 * Encodes a macro's action list into the mouse's 3-byte events. Each action that is not a delay is
 * first mapped to a device code by DeviceKeyCode, then given a category and a value. The first
 * byte packs the release bit, the category and the top 4 bits of the delay; the second byte holds
 * the low 8 bits of the delay; the third holds the value.
 */
#include "macro/macro_events.h"

#include <algorithm>
#include <array>

#include "assign/key_tables.h"

namespace ostrel {
namespace {

// Device codes of the mouse's own events (the conversion table maps the pseudo keys onto them).
constexpr uint8_t kDeviceModifiersBegin = 0x91;  // up to the last keyboard modifier 0xE7
constexpr uint8_t kDeviceModifiersEnd = 0xE7;
constexpr uint8_t kDeviceMouseLeft = 0xF0;
constexpr uint8_t kDeviceMouseButton5 = 0xF4;
constexpr uint8_t kDeviceMoveX = 0xF5;
constexpr uint8_t kDeviceMoveY = 0xF6;
constexpr uint8_t kDeviceWheel = 0xF7;

std::array<uint8_t, kMacroEventBytes> EncodeEvent(const MacroAction& action, uint32_t delay) {
    const uint8_t device = DeviceKeyCode(action[0]);
    // Device codes outside every range below, such as 0xE8 to 0xEF or 0xF8 and up, stay in the
    // Other category with the code itself as the value.
    uint8_t category = kEventCategoryOther;
    uint8_t value = device;
    // Ordinary keys, below 0x91, are sent as their device code.
    if (device < kDeviceModifiersBegin) {
        category = kEventCategoryKey;
    } else if (device <= kDeviceModifiersEnd) {
        category = kEventCategoryModifier;
        // The low 3 bits pick one modifier bit. Example: 0xE1 gives 1 << 1 = 0x02.
        value = uint8_t(1u << (device & 7));
    } else if (device >= kDeviceMouseLeft && device <= kDeviceMouseButton5) {
        category = kEventCategoryMouseButton;
        // Buttons work the same way: 0xF0 gives bit 0 (0x01) and 0xF4 gives bit 4 (0x10).
        value = uint8_t(1u << (device & 7));
    } else if (device == kDeviceMoveX || device == kDeviceMoveY || device == kDeviceWheel) {
        category = device == kDeviceMoveX   ? kEventCategoryMoveX
                   : device == kDeviceMoveY ? kEventCategoryMoveY
                                            : kEventCategoryWheel;
        // Movement and wheel events send the signed distance byte unchanged.
        value = action[3];
    }
    const uint8_t release = IsReleaseAction(action) ? kEventRelease : 0;
    // Example: releasing a key with a 1000 ms delay (0x3E8) gives first byte 0x80 | 0x30 | 0x3 =
    // 0xB3 and second byte 0xE8.
    return {uint8_t(release | category | ((delay >> 8) & 0x0F)), uint8_t(delay & 0xFF), value};
}

}  // namespace

std::vector<uint8_t> EncodeMacroEvents(const MacroRecord& macro) {
    std::vector<uint8_t> events;
    const size_t count = UsedActions(macro);
    for (size_t i = 0; i < count; ++i) {
        const MacroAction& action = macro.actions[i];
        if (IsDelayAction(action))
            continue;
        // Only a delay directly after the event counts. A second delay in a row, or one before the
        // first event, is skipped by the loop and never sent.
        const bool delayFollows = i + 1 < count && IsDelayAction(macro.actions[i + 1]);
        const uint32_t delay =
            delayFollows ? std::min(DelayOf(macro.actions[i + 1]), kMaxEventDelayMs) : 0;
        const auto event = EncodeEvent(action, delay);
        events.insert(events.end(), event.begin(), event.end());
    }
    return events;
}

}  // namespace ostrel
