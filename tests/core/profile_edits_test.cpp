// The profile edits on the store and the record: what each changes, the change flags it raises
// (and the frames a flush sends for them), its answer, and its refusals, which change nothing.
#include "profile/profile_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "device_fixture.h"
#include "model/settings_table.h"
#include "profile/profile_file.h"

namespace ostrel {
namespace {

// A frame as the mouse reads it: the command and the payload its length field covers.
struct Sent {
    // The command byte, read from the frame at kFrameCommand, is compared along with the payload,
    // so a frame sent under the wrong command fails even when its bytes match.
    uint8_t command;
    // Holds only the bytes that the frame's length field covers, so anything in the frame past
    // them plays no part in the comparison.
    std::vector<uint8_t> payload;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of frames, with their order
    // included.
    bool operator==(const Sent&) const = default;
};

// Lets gtest print a frame that doesn't match as its command number and payload bytes; gtest finds
// it by argument-dependent lookup in this namespace.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << "command " << int(sent.command) << " payload "
         << ::testing::PrintToString(sent.payload);
}

// The fixture supplies config, engine, link and the captured frames; each test here works on the
// profiles of the product opened in the constructor.
class ProfileEditsTest : public testing_support::DeviceFixture {
protected:
    // The product is opened in the constructor, so every TEST_F starts from its default record as
    // Current() and with slots 0-2 shown, which the tests below rely on.
    ProfileEditsTest() { OpenProduct(kProductWired); }

    // Raises `changes` and flushes at once; the frames the mouse received.
    std::vector<Sent> Flush(unsigned changes) {
        // RequestFlush only raises the flags and FlushChanges does the sending, so calling both
        // here gives the frames for one edit's flags alone.
        engine.RequestFlush(changes);
        engine.FlushChanges();
        std::vector<Sent> sent;
        // Each captured frame is cut down to its command and the payload its length field covers,
        // so two frames that differ only in padding compare as equal.
        for (const auto& frame : TakeFrames()) {
            const auto payload = frame.begin() + kFramePayload;
            // For example, a polling-rate frame with length field 1 and payload byte 1 becomes
            // {kCommandPollingRate, {1}}, which is what the 1000 Hz case expects.
            sent.push_back({frame[kFrameCommand], {payload, payload + frame[kFrameLengthField]}});
        }
        return sent;
    }

    // The current record back at `record`, and the mouse taken to hold it.
    void Reset(const ProfileRecord& record) {
        // Writes the record straight into the current slot without raising any change flag, so
        // only the next edit's flags decide what a Flush sends.
        Current() = record;
        // Seeding the shadows marks the record's values as held by the mouse; the lift-off high
        // case relies on this when it expects no frame at all.
        link.SeedShadows();
    }

    // A failed write is reported by EXPECT_TRUE, but the path is still returned, so the refusal
    // checks that follow still run.
    std::filesystem::path WriteProfile(const std::string& name,
                                       const std::vector<std::u16string>& lines) {
        const std::filesystem::path file = m_folder / name;
        EXPECT_TRUE(WriteTextFile(file, lines));
        return file;
    }
};

// Steps of 400, 800 and 1600 DPI.
DpiStepTable ThreeSteps() {
    // Step values are stored in kDpiUnit units, so the table holds 400, 800 and 1600 divided by
    // that unit, in rising order.
    DpiStepTable steps;
    steps.count = 3;
    steps.value[0] = 400 / kDpiUnit;
    steps.value[1] = 800 / kDpiUnit;
    steps.value[2] = 1600 / kDpiUnit;
    steps.code = {0x10, 0x11, 0x12};
    return steps;
}

// The typed DPI rounds up to the first step at or above it and is clamped to the highest step. The
// record stores the step index, and the answer reports that step's DPI rather than the typed one.
TEST(DpiLevelValueTest, AWantedDpiTakesTheFirstStepAtOrAboveIt) {
    struct Case {
        const char* name;
        uint32_t dpi;
        uint16_t step;
        const char* answer;
    };
    const Case cases[] = {
        {"below the lowest step: the lowest", 1, 0, R"({"level":3,"dpi":400})"},
        {"exactly a step: that step", 800, 1, R"({"level":3,"dpi":800})"},
        {"just above a step: the next", 801, 2, R"({"level":3,"dpi":1600})"},
        {"just above the lowest: the next, however near the lowest", 401, 1,
         R"({"level":3,"dpi":800})"},
        {"exactly the highest", 1600, 2, R"({"level":3,"dpi":1600})"},
        {"above the highest: the highest", 100000, 2, R"({"level":3,"dpi":1600})"},
    };
    const DpiStepTable steps = ThreeSteps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileRecord record;
        // Every entry starts at 7, so the final check shows that only the entry for level 3, index
        // 2, was changed.
        record.XYSetting = {7, 7, 7, 7, 7, 7, 7, 7};
        // Levels are 1-based, so level 3 writes XYSetting[2].
        const edits::Outcome edit = edits::SetDpiLevelValue(record, steps, 3, c.dpi);
        ASSERT_TRUE(edit) << edit.reason;
        EXPECT_EQ(edit.changes, kChangeDeviceSettings);
        EXPECT_EQ(edit.answer, c.answer);
        EXPECT_EQ(record.XYSetting, (std::array<uint16_t, 8>{7, 7, c.step, 7, 7, 7, 7, 7}));
    }
}

// A table without steps is a fault of the mouse, while a level outside 1-8 is a fault of the
// input; either way the record stays untouched.
TEST(DpiLevelValueTest, NoStepsOrNoSuchLevelIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        DpiStepTable steps;
        uint8_t level;
        edits::Fault fault;
        const char* reason;
    };
    const Case cases[] = {
        {"a sensor without steps", DpiStepTable{}, 1, edits::Fault::Mouse,
         "the sensor has no DPI steps"},
        {"level 0", ThreeSteps(), 0, edits::Fault::Input, "DPI level 0 does not exist"},
        {"level 9", ThreeSteps(), 9, edits::Fault::Input, "DPI level 9 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileRecord record;
        record.XYSetting = {7, 7, 7, 7, 7, 7, 7, 7};
        // A full copy of the record, so a stray write to any field fails the equality check below.
        const ProfileRecord before = record;
        const edits::Outcome edit = edits::SetDpiLevelValue(record, c.steps, c.level, 1234);
        ASSERT_FALSE(edit);
        EXPECT_EQ(edit.refused, c.fault);
        EXPECT_EQ(edit.reason, c.reason);
        EXPECT_EQ(record, before);
    }
}

// The DPI value dialog's example: 1234 typed for level 1 on the default sensor.
TEST_F(ProfileEditsTest, ADpiValueReachesTheMouseAsTheStepsCodeInTheLevelsFrame) {
    // The step table comes from the sensor of the fixture's product, and level 1 writes
    // XYSetting[0] of the current record.
    const edits::Outcome edit = edits::SetDpiLevelValue(Current(), config.StepTable(), 1, 1234);
    ASSERT_TRUE(edit) << edit.reason;
    // 1234 lies between 1200 and 1300, so it rounds up to 1300, the first step at or above it.
    EXPECT_EQ(edit.answer, R"({"level":1,"dpi":1300})");
    // Sensor 0x3325 counts 200, 300, ... DPI from step 0, and its codes are the steps plus 1.
    EXPECT_EQ(Current().XYSetting[0], 11);
    // The whole levels frame is resent: the enabled mask, the current position and the codes of
    // all eight levels, not just the one that was edited.
    const std::vector<Sent> expected = {
        {kCommandDpiLevels,
         {0x26,        // six levels enabled, the current one the second (position 1, sent as 2)
          0x3F,        // levels 1-6 on
          0x0C, 0x00,  // level 1: step 11, 1300 DPI, code 12
          0x0F, 0x00, 0x17, 0x00, 0x1F, 0x00, 0x34, 0x00, 0x3B, 0x00,  // levels 2-6 as they were
          0x00, 0x00, 0x00, 0x00}}};
    EXPECT_EQ(Flush(edit.changes), expected);
}

// Example: mask 0b10101 enables levels 1, 3 and 5, so level 5 is the third enabled level and its
// position is 2. A level whose bit is clear is refused as off.
TEST(DpiLevelTest, ALevelIsCountedAmongTheEnabledLevelsAndOneThatIsOffIsRefused) {
    struct Case {
        uint8_t mask;
        uint8_t level;
        std::optional<uint8_t> position;
        const char* reason;
    };
    const Case cases[] = {
        {0b10101, 1, 0, nullptr},
        {0b10101, 3, 1, nullptr},
        {0b10101, 5, 2, nullptr},
        {0xFF, 8, 7, nullptr},
        {0b10101, 2, std::nullopt, "DPI level 2 is off"},
        {0x7F, 8, std::nullopt, "DPI level 8 is off"},
        {0xFF, 0, std::nullopt, "DPI level 0 does not exist"},
        {0xFF, 9, std::nullopt, "DPI level 9 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask) + " level " + std::to_string(c.level));
        // Checks the position helper on its own first, then the same lookup through
        // SelectDpiLevel, which stores the position and not the level number.
        EXPECT_EQ(edits::DpiLevelPosition(c.mask, c.level), c.position);
        ProfileRecord record;
        record.DPIOffOnFlagValue = c.mask;
        // No case expects 6, so a refusal that wrote anything at all would show here.
        record.CurrentDPILevelValue = 6;
        const edits::Outcome edit = edits::SelectDpiLevel(record, c.level);
        if (c.position) {
            ASSERT_TRUE(edit) << edit.reason;
            EXPECT_EQ(record.CurrentDPILevelValue, *c.position);
            EXPECT_EQ(edit.changes, kChangeDeviceSettings);
            // The answer echoes the 1-based level that was asked for, not the position that was
            // stored.
            EXPECT_EQ(edit.answer, "{\"dpiLevel\":" + std::to_string(c.level) + "}");
        } else {
            ASSERT_FALSE(edit);
            EXPECT_EQ(edit.refused, edits::Fault::Input);
            EXPECT_EQ(edit.reason, c.reason);
            EXPECT_EQ(record.CurrentDPILevelValue, 6);
        }
    }
}

TEST_F(ProfileEditsTest, OnlyAShownProfileBecomesTheCurrentOne) {
    // Slots 0-2 are shown at the start.
    const edits::Outcome edit = edits::SwitchProfile(config, 2);
    ASSERT_TRUE(edit) << edit.reason;
    // kChangeAll puts every group of the new current profile up for the next flush.
    EXPECT_EQ(edit.changes, kChangeAll);
    EXPECT_EQ(edit.answer, R"({"profile":2})");
    EXPECT_EQ(config.CurrentProfile(), 2u);
    // What the next save writes back into the setting.
    EXPECT_EQ(config.CurrentProfileIndex(), 2u);

    // Slots 3 and 4 exist but are hidden, and 7 lies past every slot; all three get the same
    // not-shown refusal and leave both the current profile and its index alone.
    for (const size_t slot : {3u, 4u, 7u}) {
        const edits::Outcome refused = edits::SwitchProfile(config, slot);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.refused, edits::Fault::Input);
        EXPECT_EQ(refused.reason, "profile " + std::to_string(slot) + " is not shown");
        EXPECT_EQ(config.CurrentProfile(), 2u);
        EXPECT_EQ(config.CurrentProfileIndex(), 2u);
    }
}

TEST_F(ProfileEditsTest, TheProfileSetGrowsAndShrinksByItsShowListAndNeverTouchesTheMouse) {
    // Lists the show list over every slot, shown slots first and hidden ones after; order matters
    // because a removal moves its slot to the back.
    auto order = [&] {
        std::vector<size_t> slots;
        for (size_t n = 0; n < kProfileCount; ++n)
            slots.push_back(config.ProfileShowList(n));
        return slots;
    };
    // Slots 0-2 are shown at the start, 0 current. A removed slot goes behind the hidden ones.
    const edits::Outcome removed = edits::RemoveProfile(config, 1);
    ASSERT_TRUE(removed) << removed.reason;
    // The answer is returned but no change flag is raised, so a flush would send nothing for a
    // removal.
    EXPECT_EQ(removed.changes, 0u);
    EXPECT_EQ(removed.answer, R"({"slot":1})");
    EXPECT_EQ(config.ProfileShowCount(), 2u);
    // Slot 1 moved behind hidden slots 3 and 4, giving 0, 2, 3, 4, 1, of which the first two are
    // shown.
    EXPECT_EQ(order(), (std::vector<size_t>{0, 2, 3, 4, 1}));

    struct Refusal {
        const char* name;
        std::function<edits::Outcome()> edit;
        std::string reason;
    };
    // Each lambda captures config by reference, so it runs against whatever state config is in
    // when it is called in the loop.
    const std::vector<Refusal> refusals = {
        {"the current profile", [&] { return edits::RemoveProfile(config, 0); },
         "the current profile cannot be removed"},
        {"a hidden profile", [&] { return edits::RemoveProfile(config, 1); },
         "profile 1 is not shown"},
        {"an empty new name", [&] { return edits::AddProfile(config, u""); },
         "a profile needs a name"},
        {"an empty rename", [&] { return edits::RenameProfile(config, 2, u""); },
         "a profile needs a name"},
        {"a slot beyond five", [&] { return edits::RenameProfile(config, 5, u"X"); },
         "profile 5 does not exist"},
    };
    // After each refusal the show order and the shown count must be exactly as they were after the
    // removal above.
    for (const Refusal& refusal : refusals) {
        const edits::Outcome outcome = refusal.edit();
        ASSERT_FALSE(outcome) << refusal.name;
        EXPECT_EQ(outcome.reason, refusal.reason) << refusal.name;
        EXPECT_EQ(order(), (std::vector<size_t>{0, 2, 3, 4, 1})) << refusal.name;
        EXPECT_EQ(config.ProfileShowCount(), 2u) << refusal.name;
    }

    // An add takes the first hidden slot with the defaults and its name.
    At(config.Profile(3).settings, ProfileSetting::KeyDebounce).value = u"30";
    const edits::Outcome added = edits::AddProfile(config, u"Fresh \u00e9");
    ASSERT_TRUE(added) << added.reason;
    EXPECT_EQ(added.changes, 0u);
    // The name is carried into the answer as the character itself, with no escape sequence.
    EXPECT_EQ(added.answer, "{\"slot\":3,\"name\":\"Fresh \u00e9\"}");
    EXPECT_EQ(At(config.Profile(3).settings, ProfileSetting::ProfileName).value, u"Fresh \u00e9");
    EXPECT_NE(At(config.Profile(3).settings, ProfileSetting::KeyDebounce).value, u"30");
    // These two adds fill the remaining hidden slots, so a fourth add finds none and is refused.
    ASSERT_TRUE(edits::AddProfile(config, u"B"));
    ASSERT_TRUE(edits::AddProfile(config, u"C"));
    const edits::Outcome full = edits::AddProfile(config, u"D");
    ASSERT_FALSE(full);
    EXPECT_EQ(full.reason, "all five profiles are shown");
    // None of the profile-set edits above produced a frame.
    EXPECT_EQ(TakeFrames().size(), 0u);
}

TEST_F(ProfileEditsTest, AFileReplacesTheWholeSlotOrNothing) {
    ProfileRecord imported = config.Profile(0);
    At(imported.settings, ProfileSetting::ProfileName).value = u"Imported \u00e9";
    imported.XYSetting[0] = 20;
    // Changing a DPI step and the polling rate makes the file differ from slot 0 in groups the
    // mouse holds; the flush of the current slot below expects exactly those frames.
    imported.PollingRateValue = {0, 0, 0};
    const std::filesystem::path good = WriteProfile("good.psf", FormatProfileFile(imported));
    std::vector<std::u16string> cut = FormatProfileFile(imported);
    // Forty lines is short of a full file, so the parse fails with a reason that names a line.
    cut.resize(40);
    const std::filesystem::path half = WriteProfile("half.psf", cut);
    // This file is never written, so reading it fails.
    const std::filesystem::path missing = m_folder / "missing.psf";

    struct Refusal {
        size_t slot;
        std::filesystem::path file;
        std::string reasonStart;
    };
    // Each reason is checked only by how it starts: with the file's path for a broken or missing
    // file, or with the slot for a slot out of range.
    const Refusal refusals[] = {
        {1, half, half.string() + ": line "},
        {1, missing, missing.string()},
        {5, good, "profile 5 does not exist"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.reasonStart);
        // The modulo folds slot 5 into slot 0 so a before-copy can be taken; the refusal must
        // leave that slot untouched too.
        const ProfileRecord before = config.Profile(r.slot % kProfileCount);
        const edits::Outcome edit = edits::ApplyProfileFile(config, r.slot, r.file);
        ASSERT_FALSE(edit);
        EXPECT_EQ(edit.refused, edits::Fault::Input);
        EXPECT_EQ(edit.reason.rfind(r.reasonStart, 0), 0u) << edit.reason;
        // Each refusal reason stays on a single line.
        EXPECT_EQ(edit.reason.find('\n'), std::string::npos) << edit.reason;
        EXPECT_EQ(config.Profile(r.slot % kProfileCount), before);
    }

    // Another slot than the current one: nothing of the mouse changes.
    const edits::Outcome other = edits::ApplyProfileFile(config, 1, good);
    ASSERT_TRUE(other) << other.reason;
    EXPECT_EQ(config.Profile(1), imported);
    EXPECT_EQ(other.changes, 0u);
    EXPECT_EQ(other.answer, "{\"slot\":1,\"name\":\"Imported \u00e9\"}");
    EXPECT_TRUE(Flush(other.changes).empty());

    // The current slot: the mouse gets what the file changes, as a switch to it would send.
    const edits::Outcome current = edits::ApplyProfileFile(config, 0, good);
    ASSERT_TRUE(current) << current.reason;
    EXPECT_EQ(current.changes, kChangeAll);
    EXPECT_EQ(current.answer, "{\"slot\":0,\"name\":\"Imported \u00e9\"}");
    std::vector<uint8_t> commands;
    for (const Sent& sent : Flush(current.changes))
        commands.push_back(sent.command);
    EXPECT_EQ(commands, (std::vector<uint8_t>{kCommandDpiLevels, kCommandPollingRate}));
}

using SettingEdit = std::function<edits::Outcome(ProfileRecord&)>;

TEST_F(ProfileEditsTest, SettingsStoreWhatTheirControlsStoreAndSendTheirGroup) {
    struct Case {
        const char* name;
        SettingEdit edit;
        unsigned changes;
        const char* answer;
        std::vector<Sent> frames;
    };
    // The defaults: 500 Hz, lift-off high, 12 ms debounce, 6 minutes, moving light off, motion
    // wake-up on.
    const Case cases[] = {
        {"1000 Hz: a report every millisecond",
         [](auto& r) { return edits::SetPollingRate(r, 1000); },
         kChangeDeviceSettings,
         R"({"pollingRate":1000})",
         {{kCommandPollingRate, {1}}}},
        {"125 Hz: one every 8 ms",
         [](auto& r) { return edits::SetPollingRate(r, 125); },
         kChangeDeviceSettings,
         R"({"pollingRate":125})",
         {{kCommandPollingRate, {8}}}},
        {"lift-off low",
         [](auto& r) { return edits::SetLiftOff(r, "low"); },
         kChangeDeviceSettings,
         R"({"liftOff":"low"})",
         {{kCommandLiftOff, {1, 0}}}},
        {"lift-off high, which the mouse holds: nothing to send",
         [](auto& r) { return edits::SetLiftOff(r, "high"); },
         kChangeDeviceSettings,
         R"({"liftOff":"high"})",
         {}},
        {"debounce at the slider's start",
         [](auto& r) { return edits::SetDebounce(r, 0); },
         kChangeDeviceSettings,
         R"({"debounce":0})",
         {{kCommandDebounce, {0}}}},
        {"debounce at the slider's end",
         [](auto& r) { return edits::SetDebounce(r, 30); },
         kChangeDeviceSettings,
         R"({"debounce":30})",
         {{kCommandDebounce, {30}}}},
        {"power-down at the dial's start",
         [](auto& r) { return edits::SetPowerDownTime(r, 3); },
         kChangePower,
         R"({"powerDown":3})",
         {{kCommandPower, {3, 0}}}},
        {"power-down at the dial's end",
         [](auto& r) { return edits::SetPowerDownTime(r, 10); },
         kChangePower,
         R"({"powerDown":10})",
         {{kCommandPower, {10, 0}}}},
        {"moving light goes with the power-down time",
         [](auto& r) { return edits::SetMovingLight(r, true); },
         kChangePower,
         R"({"movingLight":true})",
         {{kCommandPower, {6, 1}}}},
        {"motion wake-up off",
         [](auto& r) { return edits::SetMotionWakeup(r, false); },
         kChangeMotionWakeup,
         R"({"motionWakeup":false})",
         {{kCommandMotionWakeup, {0}}}},
    };
    // Taken once before any edit, so every case starts from the same defaults.
    const ProfileRecord defaults = Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting before each case means its frames reflect only its own edit against the
        // defaults, with the shadows matching them.
        Reset(defaults);
        const edits::Outcome edit = c.edit(Current());
        ASSERT_TRUE(edit) << edit.reason;
        EXPECT_EQ(edit.changes, c.changes);
        EXPECT_EQ(edit.answer, c.answer);
        // The power frame carries the power-down minutes together with the light flag, so turning
        // the light on also sends the default 6. Lift-off high matches what the mouse holds and
        // sends nothing.
        EXPECT_EQ(Flush(edit.changes), c.frames);
    }

    // The rate is stored as its button stores it, so the drop-down shows the button's name.
    Reset(defaults);
    ASSERT_TRUE(edits::SetPollingRate(Current(), 250));
    EXPECT_EQ(Current().PollingRateName, u"250HZ");
    // The three-byte value is checked along with the name, so both match what the 250 Hz button
    // stores.
    EXPECT_EQ(Current().PollingRateValue, (std::array<uint8_t, 3>{1, 0, 0}));
}

TEST(SettingEditsTest, AValueTheControlDoesNotOfferIsRefusedAndChangesNothing) {
    struct Case {
        SettingEdit edit;
        const char* reason;
    };
    const Case cases[] = {
        {[](auto& r) { return edits::SetPollingRate(r, 300); },
         "polling rate 300 Hz is none of 125, 250, 500 and 1000"},
        {[](auto& r) { return edits::SetPollingRate(r, 0); },
         "polling rate 0 Hz is none of 125, 250, 500 and 1000"},
        {[](auto& r) { return edits::SetLiftOff(r, "2"); },
         "lift-off \"2\" is neither low nor high"},
        {[](auto& r) { return edits::SetLiftOff(r, ""); }, "lift-off \"\" is neither low nor high"},
        {[](auto& r) { return edits::SetDebounce(r, 13); },
         "debounce 13 ms is not an even number from 0 to 30"},
        {[](auto& r) { return edits::SetDebounce(r, 32); },
         "debounce 32 ms is not an even number from 0 to 30"},
        {[](auto& r) { return edits::SetPowerDownTime(r, 2); },
         "power-down time 2 min is not from 3 to 10"},
        {[](auto& r) { return edits::SetPowerDownTime(r, 11); },
         "power-down time 11 min is not from 3 to 10"},
    };
    // Each bad value sits just outside what is offered: 13 is odd, 32 is past 30, 2 and 11 fall
    // either side of 3-10, and 300 and 0 are not among the four rates.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A default record; a refusal must leave it exactly equal to its copy.
        ProfileRecord record;
        const ProfileRecord before = record;
        const edits::Outcome edit = c.edit(record);
        ASSERT_FALSE(edit);
        EXPECT_EQ(edit.refused, edits::Fault::Input);
        EXPECT_EQ(edit.reason, c.reason);
        EXPECT_EQ(record, before);
    }
}

}  // namespace
}  // namespace ostrel
