/*
 * Checks MacroRecorder, which turns keyboard hook messages (key code, release flag, tick time)
 * into actions on a MacroRecord, and the macro editing rules for insertions, deletions and loop
 * settings. Start clears the given macro and begins recording. Each Feed then reports whether the
 * message was Recorded, Ignored, or Stopped the recording because the event limit or the action
 * list was reached. The rules functions return outcome structures that tell the caller what to
 * select or edit, or which message text to show. The recorder and the rules keep eventCount equal
 * to the number of non-delay actions.
 */
#include "macro/macro_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "assign/key_tables.h"
#include "macro/macro_action_rules.h"

namespace ostrel {
namespace {

// The codes are 32 bits wide like hook key codes, so values above 255 can be fed and must be
// dropped.
constexpr uint32_t kKeyA = 0x41;
constexpr uint32_t kKeyB = 0x42;

MacroAction Press(uint8_t code) {
    return MakeKeyAction(code, false);
}
MacroAction Release(uint8_t code) {
    return MakeKeyAction(code, true);
}

std::vector<MacroAction> Used(const MacroRecord& macro) {
    return {macro.actions.begin(), macro.actions.begin() + UsedActions(macro)};
}

// One hook message as fed to the recorder; time is the tick count of the message.
struct HookMessage {
    uint32_t key;
    bool release;
    uint32_t time;
};

TEST(MacroRecorderTest, RecordsKeysAndTheirDelays) {
    struct Case {
        const char* name;
        bool delays;
        std::vector<HookMessage> messages;
        std::vector<MacroAction> actions;
    };
    // The delay is the tick difference taken in 31 bits. From 0x7FFFFF00 to 0x10 it is 0x100 to
    // the wrap plus 0x10, which is 0x110. A start of 0x80000010 reads as 0x10, giving 0x20 - 0x10
    // = 0x10.
    const Case cases[] = {
        {"press A, 300 ms, release A",
         true,
         {{kKeyA, false, 1000}, {kKeyA, true, 1300}},
         {Press(0x41), MakeDelayAction(300), Release(0x41)}},
        {"auto-repeat gives one press",
         true,
         {{kKeyA, false, 1000}, {kKeyA, false, 1030}, {kKeyA, false, 1060}, {kKeyA, true, 1500}},
         {Press(0x41), MakeDelayAction(500), Release(0x41)}},
        {"a pause over 4095 ms is stored as 4095",
         true,
         {{kKeyA, false, 0}, {kKeyB, false, 9000}},
         {Press(0x41), MakeDelayAction(4095), Press(0x42)}},
        {"the 31-bit tick count wraps",
         true,
         {{kKeyA, false, 0x7FFFFF00}, {kKeyA, true, 0x10}},
         {Press(0x41), MakeDelayAction(0x110), Release(0x41)}},
        {"only the low 31 bits are time",
         true,
         {{kKeyA, false, 0x80000010}, {kKeyA, true, 0x20}},
         {Press(0x41), MakeDelayAction(0x10), Release(0x41)}},
        {"without delays",
         false,
         {{kKeyA, false, 0}, {kKeyB, false, 50}, {kKeyA, true, 90}},
         {Press(0x41), Press(0x42), Release(0x41)}},
        {"codes below 8 and above 255 are no keys",
         true,
         {{0x01, false, 0}, {0x07, false, 0}, {0x141, false, 0}, {kKeyA, false, 10}},
         {Press(0x41)}},
        {"a release after another key is no repetition",
         false,
         {{kKeyA, false, 0}, {kKeyB, false, 0}, {kKeyB, true, 0}, {kKeyB, true, 0}},
         {Press(0x41), Press(0x42), Release(0x42)}},
    };
    for (const Case& c : cases) {
        MacroRecord macro;
        macro.actions[0] = Press(0x5A);  // an earlier recording: the start forgets it
        macro.actionCount = 1;
        macro.eventCount = 1;
        MacroRecorder recorder;
        recorder.recordDelays = c.delays;
        ASSERT_TRUE(recorder.Start(&macro)) << c.name;
        for (const HookMessage& m : c.messages)
            recorder.Feed(&macro, m.key, m.release, m.time);
        EXPECT_EQ(Used(macro), c.actions) << c.name;
        // The expected event count is the number of non-delay actions in the expected list.
        size_t events = 0;
        for (const MacroAction& action : c.actions)
            events += IsDelayAction(action) ? 0 : 1;
        EXPECT_EQ(macro.eventCount, events) << c.name;
        // Single messages never stop the recording; only the limits do.
        EXPECT_TRUE(recorder.Recording()) << c.name;
    }
}

TEST(MacroRecorderTest, StopsAtTheEventLimit) {
    for (const bool delays : {false, true}) {
        MacroRecord macro;
        MacroRecorder recorder;
        recorder.recordDelays = delays;
        ASSERT_TRUE(recorder.Start(&macro));
        uint32_t time = 0;
        // Alternating press and release of A avoids the repeat filter, so every message records
        // one event, 10 ticks apart.
        for (size_t n = 0; n < kMaxMacroEvents; ++n, time += 10) {
            ASSERT_EQ(recorder.Feed(&macro, kKeyA, n % 2 == 1, time),
                      MacroRecorder::Step::Recorded);
        }
        EXPECT_EQ(macro.eventCount, kMaxMacroEvents);
        const MacroRecord full = macro;
        // The 169th event would pass the limit, so the recorder stops itself and leaves the macro
        // as it was.
        EXPECT_EQ(recorder.Feed(&macro, kKeyA, false, time), MacroRecorder::Step::Stopped);
        EXPECT_FALSE(recorder.Recording());
        EXPECT_EQ(macro, full);  // the 169th event is dropped
        // With delays, each of the 167 gaps between the 168 events adds one delay action: 168 +
        // 167 = 2*168 - 1.
        EXPECT_EQ(macro.actionCount, delays ? 2 * kMaxMacroEvents - 1 : kMaxMacroEvents);
        EXPECT_EQ(recorder.Feed(&macro, kKeyB, false, time), MacroRecorder::Step::Ignored);
    }
}

TEST(MacroRecorderTest, StopsWhenInsertionsFilledTheList) {
    MacroRecord macro;
    MacroRecorder recorder;
    recorder.recordDelays = true;
    ASSERT_TRUE(recorder.Start(&macro));
    ASSERT_EQ(recorder.Feed(&macro, kKeyA, false, 0), MacroRecorder::Step::Recorded);
    // Delays inserted from the insert list while recording take places but no events.
    while (macro.actionCount < kMaxMacroActions - 1)
        InsertDelay(macro, macro.actionCount);
    // One slot is free, but the release with its delay needs two, so the recorder stops instead of
    // storing half.
    const MacroRecord before = macro;
    EXPECT_EQ(recorder.Feed(&macro, kKeyA, true, 10), MacroRecorder::Step::Stopped);
    EXPECT_EQ(macro, before);
    EXPECT_EQ(macro.eventCount, 1);
}

TEST(MacroRecorderTest, NeedsACurrentMacro) {
    MacroRecorder recorder;
    // A null macro cannot be started, and the recorder stays idle.
    EXPECT_FALSE(recorder.Start(nullptr));
    EXPECT_FALSE(recorder.Recording());
    MacroRecord macro;
    EXPECT_EQ(recorder.Feed(&macro, kKeyA, false, 0), MacroRecorder::Step::Ignored);  // not started
    ASSERT_TRUE(recorder.Start(&macro));
    // Even while recording, a message without a current macro is dropped.
    EXPECT_EQ(recorder.Feed(nullptr, kKeyA, false, 0), MacroRecorder::Step::Ignored);
    recorder.Stop();
    EXPECT_EQ(recorder.Feed(&macro, kKeyA, false, 0), MacroRecorder::Step::Ignored);
    EXPECT_EQ(macro.actionCount, 0u);
}

TEST(MacroActionRulesTest, Insertions) {
    MacroRecord macro;
    InsertAction(macro, 0, Press(0x41));
    InsertAction(macro, 1, Release(0x41));
    macro.eventCount = 2;

    // Without a macro, each rule returns only the select-macro message.
    EXPECT_EQ(InsertClickRule(nullptr, std::nullopt, kVkMouseLeft).messageText,
              kTextSelectMacroBeforeInsert);
    EXPECT_EQ(InsertDelayRule(nullptr, std::nullopt).messageText, kTextSelectMacroBeforeInsert);

    // After the selected action; the release becomes the selection.
    InsertOutcome click = InsertClickRule(&macro, 0, kVkMouseMiddle);
    // The click goes in after selection 0, at slots 1 to 3, and its release at 3 becomes the new
    // selection.
    ASSERT_TRUE(click.done);
    EXPECT_EQ(click.selectAction, 3u);
    EXPECT_EQ(Used(macro),
              (std::vector<MacroAction>{Press(0x41), Press(kVkMouseMiddle), MakeDelayAction(50),
                                        Release(kVkMouseMiddle), Release(0x41)}));

    // Without a selection at the end; a delay right before the insertion point is edited instead.
    InsertOutcome delay = InsertDelayRule(&macro, std::nullopt);
    ASSERT_TRUE(delay.done);
    // The list held five actions, so the new delay lands at slot 5 and opens in the editor.
    EXPECT_EQ(delay.actionToEdit, 5u);
    EXPECT_TRUE(delay.insertedForEditor);
    EXPECT_EQ(macro.actions[5], MakeDelayAction(100));
    // The action right before the end is now that delay, so it is offered for editing again and
    // nothing is inserted; the count stays 6.
    InsertOutcome again = InsertDelayRule(&macro, std::nullopt);
    EXPECT_EQ(again.actionToEdit, 5u);
    EXPECT_FALSE(again.insertedForEditor);
    EXPECT_EQ(macro.actionCount, 6u);

    // The key placeholder goes in after selection 5, so its first slot, 6, is what the
    // confirmation fills in.
    InsertOutcome key = InsertKeyRule(&macro, 5);
    ASSERT_TRUE(key.done);
    EXPECT_EQ(key.actionToEdit, 6u);
    EXPECT_TRUE(ConfirmKeyInsertion(macro, *key.actionToEdit, 0x70));
    // Confirming adds the key's two events to the four left by A and the click.
    EXPECT_EQ(macro.eventCount, 6);

    macro.eventCount = kMaxMacroEvents - 1;
    // At 167 events, neither two-event insertion fits, so the rules return the full message.
    EXPECT_EQ(InsertClickRule(&macro, std::nullopt, kVkMouseLeft).messageText, kTextInsertFull);
    EXPECT_EQ(InsertKeyRule(&macro, std::nullopt).messageText, kTextInsertFull);

    MacroRecord full;
    for (size_t i = 0; i < kMaxMacroActions; ++i)
        InsertAction(full, i, Press(0x41));
    // A delay needs no event but a slot, and a full list has none.
    const InsertOutcome noRoom = InsertDelayRule(&full, 0);
    EXPECT_FALSE(noRoom.done);
    EXPECT_EQ(noRoom.messageText, kTextInsertFull);
}

TEST(MacroActionRulesTest, DeletingActionsKeepsCountAndSelection) {
    MacroRecord macro;
    for (const MacroAction& a : {Press(0x41), MakeDelayAction(5), Release(0x41)}) {
        // Index 9 is past the count each time, so each action is appended.
        InsertAction(macro, 9, a);
    }
    macro.eventCount = 2;

    // Index 3 is past the three used actions, so nothing is removed.
    EXPECT_FALSE(DeleteActionRule(macro, 3).removed);
    ActionDeletion middle = DeleteActionRule(macro, 1);
    EXPECT_EQ(middle.selection, 1u);
    EXPECT_EQ(macro.eventCount, 2);  // a delay
    ActionDeletion last = DeleteActionRule(macro, 1);
    EXPECT_EQ(last.selection, 0u);  // the last one went: the new last is selected
    EXPECT_EQ(macro.eventCount, 1);
    ActionDeletion only = DeleteActionRule(macro, 0);
    EXPECT_TRUE(only.removed);
    // Deleting the only action leaves nothing to select.
    EXPECT_EQ(only.selection, std::nullopt);
    EXPECT_EQ(macro.eventCount, 0);

    // A count that is already short does not wrap round.
    InsertAction(macro, 0, Press(0x41));
    EXPECT_TRUE(DeleteActionRule(macro, 0).removed);
    EXPECT_EQ(macro.eventCount, 0);

    // Only delays and key presses get an editor; a mouse button release and a wheel move get none.
    EXPECT_EQ(EditorFor(MakeDelayAction(3)), ActionEditor::Delay);
    EXPECT_EQ(EditorFor(Press(0x41)), ActionEditor::Key);
    EXPECT_EQ(EditorFor(Release(kVkMouseLeft)), ActionEditor::None);
    EXPECT_EQ(EditorFor({kVkMouseWheel, 0, 0, 1}), ActionEditor::None);
}

TEST(MacroActionRulesTest, LoopSettings) {
    MacroRecord macro;
    // A new record loops by count, so the count field is shown.
    EXPECT_TRUE(LoopCountFieldShown(macro));
    for (uint8_t mode : {kLoopUntilReleased, kLoopUntilPressedAgain}) {
        ASSERT_TRUE(SetLoopMode(macro, mode));
        EXPECT_EQ(macro.loopMode, mode);
        EXPECT_FALSE(LoopCountFieldShown(macro));
    }
    // An unknown mode is refused and the previous mode stays.
    EXPECT_FALSE(SetLoopMode(macro, 3));
    EXPECT_EQ(macro.loopMode, kLoopUntilPressedAgain);
    ASSERT_TRUE(SetLoopMode(macro, kLoopCount));
    EXPECT_TRUE(LoopCountFieldShown(macro));

    struct Case {
        std::u16string text;
        uint8_t value;
        std::optional<std::u16string> replacement;
    };
    // Texts above 255, including ones too long for any integer, clamp to 255; 0 and an empty text
    // become 1. Each clamped case returns the text the field must show instead.
    const Case cases[] = {
        {u"7", 7, std::nullopt}, {u"255", 255, std::nullopt},
        {u"256", 255, u"255"},   {u"99999999999", 255, u"255"},
        {u"0", 1, u"1"},         {u"", 1, u"1"},
        {u"1", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const LoopCountChange change = ApplyLoopCountText(macro, c.text);
        // The u16 text is narrowed one unit at a time for the failure message, which is enough for
        // these ASCII texts.
        EXPECT_EQ(change.value, c.value) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(change.replacementText, c.replacement)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(macro.loopCount, c.value);
        // The field shows the replacement when one was given, or the typed text otherwise.
        EXPECT_EQ(LoopCountFieldText(macro), c.replacement.value_or(c.text));
    }

    // Digits and backspace edit the field; Enter and Escape are swallowed; any other character is
    // refused.
    EXPECT_EQ(LoopCountFieldKey(u'0'), FieldKey::Accept);
    EXPECT_EQ(LoopCountFieldKey(u'9'), FieldKey::Accept);
    EXPECT_EQ(LoopCountFieldKey(u'\b'), FieldKey::Accept);
    EXPECT_EQ(LoopCountFieldKey(u'\r'), FieldKey::Swallow);
    EXPECT_EQ(LoopCountFieldKey(u'\x1B'), FieldKey::Swallow);
    EXPECT_EQ(LoopCountFieldKey(u'-'), FieldKey::Refuse);
    EXPECT_EQ(LoopCountFieldKey(u'a'), FieldKey::Refuse);
}

}  // namespace
}  // namespace ostrel
