/*
 * Carries out the macro manager's edits on the current MacroRecord and returns what the window
 * should do next instead of touching controls. The insert rules find the insertion point, insert
 * through the record's helpers, and report which action the editor opens and which to select.
 * Deletion keeps eventCount in step with the removed events. The loop helpers accept only the
 * three modes and keep the count within 1 to 255.
 */
#include "macro/macro_action_rules.h"

#include <algorithm>

#include "assign/key_tables.h"
#include "base/number_text.h"

namespace ostrel {
namespace {

constexpr char16_t kBackspace = u'\b';
constexpr char16_t kEnter = u'\r';
constexpr char16_t kEscape = u'\x1B';
constexpr uint8_t kMinLoopCount = 1;
constexpr uint8_t kMaxLoopCount = 255;

// Nothing changed; only the message for the window.
InsertOutcome Refused(uint16_t messageText) {
    return {false, messageText, {}, {}, false};
}

}  // namespace

size_t InsertionPoint(const MacroRecord& macro, std::optional<size_t> selectedAction) {
    const size_t count = UsedActions(macro);
    // Example: with 5 used actions, selection 2 gives 3; a selection of 7, past the list, or no
    // selection gives 5, the end.
    return selectedAction && *selectedAction < count ? *selectedAction + 1 : count;
}

InsertOutcome InsertClickRule(MacroRecord* current, std::optional<size_t> selectedAction,
                              uint8_t buttonCode) {
    if (current == nullptr)
        return Refused(kTextSelectMacroBeforeInsert);
    const size_t at = InsertionPoint(*current, selectedAction);
    if (!InsertClick(*current, at, buttonCode))
        return Refused(kTextInsertFull);
    return {true, kTextNone, std::nullopt, at + 2, false};
}

InsertOutcome InsertKeyRule(MacroRecord* current, std::optional<size_t> selectedAction) {
    if (current == nullptr)
        return Refused(kTextSelectMacroBeforeInsert);
    const size_t at = InsertionPoint(*current, selectedAction);
    if (!InsertKeyPlaceholder(*current, at))
        return Refused(kTextInsertFull);
    return {true, kTextNone, at, at + 2, true};
}

InsertOutcome InsertDelayRule(MacroRecord* current, std::optional<size_t> selectedAction) {
    if (current == nullptr)
        return Refused(kTextSelectMacroBeforeInsert);
    const size_t at = InsertionPoint(*current, selectedAction);
    // Example: actions [key, delay] with no selection give point 2. Action 1 is a delay, so that
    // delay is edited and nothing is inserted; insertedForEditor is false, so Cancel leaves it in
    // place.
    if (at > 0 && IsDelayAction(current->actions[at - 1])) {
        return {true, kTextNone, at - 1, at - 1, false};
    }
    // A full list has no room for the delay; editing some other action instead would be wrong.
    if (!InsertDelay(*current, at))
        return Refused(kTextInsertFull);
    // The new delay is both edited and selected. The flag tells the caller to remove it again on
    // Cancel.
    return {true, kTextNone, at, at, true};
}

ActionEditor EditorFor(const MacroAction& action) {
    if (IsDelayAction(action))
        return ActionEditor::Delay;
    // Codes from kVkMouseLeft to kVkMouseWheel, the mouse buttons and movements, open no editor.
    if (action[0] >= kVkMouseLeft && action[0] <= kVkMouseWheel)
        return ActionEditor::None;
    return ActionEditor::Key;
}

ActionDeletion DeleteActionRule(MacroRecord& macro, size_t index) {
    // An index past the used actions removes nothing, and the selection is left empty.
    if (index >= UsedActions(macro))
        return {};
    const bool wasEvent = !IsDelayAction(macro.actions[index]);
    RemoveAction(macro, index);
    // A count read from a file may already be short; it must not wrap round.
    if (wasEvent && macro.eventCount > 0)
        --macro.eventCount;
    const size_t count = UsedActions(macro);
    if (count == 0)
        return {true, std::nullopt};
    // Example: with 3 actions, deleting index 2 leaves 2 and selects 1; deleting index 0 selects
    // the new action 0.
    return {true, std::min(index, count - 1)};
}

bool SetLoopMode(MacroRecord& macro, uint8_t mode) {
    // Any other mode is refused, and loopMode keeps its old value.
    if (mode != kLoopUntilReleased && mode != kLoopUntilPressedAgain && mode != kLoopCount) {
        return false;
    }
    macro.loopMode = mode;
    return true;
}

bool LoopCountFieldShown(const MacroRecord& macro) {
    return macro.loopMode == kLoopCount;
}

std::u16string LoopCountFieldText(const MacroRecord& macro) {
    return FormatUnsigned(macro.loopCount);
}

FieldKey LoopCountFieldKey(char16_t key) {
    if ((key >= u'0' && key <= u'9') || key == kBackspace)
        return FieldKey::Accept;
    if (key == kEnter || key == u'\n' || key == kEscape)
        return FieldKey::Swallow;
    return FieldKey::Refuse;
}

LoopCountChange ApplyLoopCountText(MacroRecord& macro, std::u16string_view text) {
    // The parsed number is clamped to 1 to 255. Example: "300" stores 255 with replacement "255",
    // and "0" stores 1. "007" stores 7 with no replacement, since the number itself did not
    // change.
    const int32_t number = ParseDecimal(text);
    LoopCountChange change;
    if (number > kMaxLoopCount) {
        change.value = kMaxLoopCount;
    } else if (number < kMinLoopCount) {
        change.value = kMinLoopCount;
    } else {
        change.value = static_cast<uint8_t>(number);
    }
    if (change.value != number)
        change.replacementText = FormatUnsigned(change.value);
    macro.loopCount = change.value;
    return change;
}

}  // namespace ostrel
