/*
 * Edits a macro's fixed array of four-byte actions: building delay and key actions, inserting,
 * replacing and removing them, copying records, and the composite edits the macro manager uses.
 * Every edit reads the length through UsedActions, so an actionCount above kMaxMacroActions counts
 * as full. Composite edits check action and event room first, so a refused call changes nothing. A
 * key is added in two steps: InsertKeyPlaceholder, then ConfirmKeyInsertion or CancelKeyInsertion
 * at the same index.
 */
#include "model/macro_record.h"

#include <algorithm>

#include "base/number_text.h"

namespace ostrel {
namespace {

constexpr size_t kCompositeActions = 3;
constexpr size_t kCompositeEvents = 2;

// Example: 334 used actions plus 3 is 337, above 336, so the call is refused; likewise 167 events
// plus 2 is 169, above 168.
bool HasRoomForComposite(const MacroRecord& macro) {
    return UsedActions(macro) + kCompositeActions <= kMaxMacroActions &&
           macro.eventCount + kCompositeEvents <= kMaxMacroEvents;
}

// Press, hold delay, release of `code` at `index`; the caller has checked the room.
void InsertPressAndRelease(MacroRecord& macro, size_t index, uint8_t code) {
    // The clamp keeps the three actions adjacent at index, index + 1 and index + 2.
    index = std::min(index, UsedActions(macro));
    InsertAction(macro, index, MakeKeyAction(code, false));
    InsertAction(macro, index + 1, MakeDelayAction(kClickHoldMs));
    InsertAction(macro, index + 2, MakeKeyAction(code, true));
}

bool IsPlaceholderAt(const MacroRecord& macro, size_t index) {
    // All three reads must fall inside the used actions. Any press, delay and release of one code
    // matches; the code is not compared with kNewKeyCode.
    if (index + 2 >= UsedActions(macro))
        return false;
    const MacroAction& press = macro.actions[index];
    const MacroAction& release = macro.actions[index + 2];
    return !IsDelayAction(press) && !IsReleaseAction(press) &&
           IsDelayAction(macro.actions[index + 1]) && !IsDelayAction(release) &&
           IsReleaseAction(release) && press[0] == release[0];
}

}  // namespace

MacroAction MakeDelayAction(uint32_t ms) {
    // Example: 70000 ms is 0x011170 and is stored as {3, 0x01, 0x11, 0x70}; DelayOf reads the same
    // bytes back.
    ms = std::min(ms, kMaxDelayMs);
    return {kDelayActionType, static_cast<uint8_t>(ms >> 16), static_cast<uint8_t>(ms >> 8),
            static_cast<uint8_t>(ms)};
}

uint32_t DelayOf(const MacroAction& action) {
    return (uint32_t(action[1]) << 16) | (uint32_t(action[2]) << 8) | action[3];
}

MacroAction MakeKeyAction(uint8_t code, bool release) {
    return {code, release ? kReleaseFlag : uint8_t(0), 0, 0};
}

size_t UsedActions(const MacroRecord& macro) {
    return std::min<size_t>(macro.actionCount, kMaxMacroActions);
}

bool InsertAction(MacroRecord& macro, size_t index, const MacroAction& action) {
    const size_t count = UsedActions(macro);
    if (count >= kMaxMacroActions)
        return false;
    if (index > count) {
        macro.actions[count] = action;
    } else {
        // Moves slots index through 334 up one place; slot 335 lies past the count here, because
        // count is below 336.
        std::copy_backward(macro.actions.begin() + index, macro.actions.end() - 1,
                           macro.actions.end());
        macro.actions[index] = action;
    }
    macro.actionCount = static_cast<uint32_t>(count + 1);
    return true;
}

bool ReplaceAction(MacroRecord& macro, size_t index, const MacroAction& action) {
    if (index >= kMaxMacroActions)
        return false;
    macro.actions[index] = action;
    return true;
}

bool RemoveAction(MacroRecord& macro, size_t index) {
    const size_t count = UsedActions(macro);
    if (index >= count)
        return false;
    std::copy(macro.actions.begin() + index + 1, macro.actions.end(),
              macro.actions.begin() + index);
    // Without this the last action would stay behind as a duplicate.
    macro.actions.back() = MacroAction{};
    macro.actionCount = static_cast<uint32_t>(count - 1);
    return true;
}

void CopyMacro(MacroRecord& target, const MacroRecord& source) {
    if (&target == &source)
        return;
    target.name = source.name;
    target.identifier = source.identifier;
    target.loopMode = source.loopMode;
    target.loopCount = source.loopCount;
    target.eventCount = source.eventCount;
    // With the count at zero, every InsertAction below appends, and the source has at most 336
    // used actions, so none is refused.
    target.actionCount = 0;
    // Appending past the count, so the target's unused slots are not shifted.
    const size_t count = UsedActions(source);
    for (size_t i = 0; i < count; ++i)
        InsertAction(target, kMaxMacroActions, source.actions[i]);
}

bool InsertClick(MacroRecord& macro, size_t index, uint8_t buttonCode) {
    // Codes below kFirstEventCode would read back as delays.
    if (buttonCode < kFirstEventCode || !HasRoomForComposite(macro))
        return false;
    InsertPressAndRelease(macro, index, buttonCode);
    macro.eventCount += kCompositeEvents;
    return true;
}

bool InsertKeyPlaceholder(MacroRecord& macro, size_t index) {
    // Event room is demanded now, though the events count only on confirmation;
    // ConfirmKeyInsertion checks again because the count may change in between.
    if (!HasRoomForComposite(macro))
        return false;
    InsertPressAndRelease(macro, index, kNewKeyCode);
    return true;
}

bool ConfirmKeyInsertion(MacroRecord& macro, size_t index, uint8_t keyCode) {
    if (keyCode < kFirstEventCode || !IsPlaceholderAt(macro, index))
        return false;
    if (macro.eventCount + kCompositeEvents > kMaxMacroEvents)
        return false;
    // Only byte 0 changes; the release flag and the delay stay as they are.
    macro.actions[index][0] = keyCode;
    macro.actions[index + 2][0] = keyCode;
    macro.eventCount += kCompositeEvents;
    return true;
}

bool CancelKeyInsertion(MacroRecord& macro, size_t index) {
    if (!IsPlaceholderAt(macro, index))
        return false;
    // Each removal moves the next action down to index, so three removals take the press, the
    // delay and the release.
    for (size_t i = 0; i < kCompositeActions; ++i)
        RemoveAction(macro, index);
    return true;
}

bool InsertDelay(MacroRecord& macro, size_t index) {
    // Only a full action list refuses this; the event count is untouched.
    return InsertAction(macro, std::min(index, UsedActions(macro)), MakeDelayAction(kNewDelayMs));
}

}  // namespace ostrel
