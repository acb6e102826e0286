/*
 * Checks the DPI step tables built for each sensor id. Each known sensor's table is compared with
 * a row giving its step count, first and last DPI, code offset, range flag and eight per-level
 * default steps. Further tests pin the DPI and code where one run of values meets the next, and
 * the first-step-at-or-above lookup. Others cover clamping, DPI queries past the table, an unknown
 * id leaving an earlier table untouched, and a rebuild for another sensor replacing every slot.
 * Each test builds its own DpiStepTable, so no state is shared between them.
 */
#include "model/dpi_step_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ostrel {
namespace {

// Formats an id as 0x and four upper-case hex digits for SCOPED_TRACE labels; a uint16_t never
// needs more than four digits, so the 8 bytes hold the text and its terminator.
std::string SensorName(uint16_t sensorId) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(sensorId));
    return text;
}

// One expected row per sensor: firstDpi and lastDpi are compared with table values times kDpiUnit,
// and levelDefaults holds the step index chosen for each of the eight levels.
struct SensorRow {
    uint16_t sensorId;
    uint32_t steps;
    uint32_t firstDpi;
    uint32_t lastDpi;
    uint16_t codeOffset;  // code[step] = step + codeOffset
    uint8_t wideRange;
    std::array<uint16_t, 8> levelDefaults;
};

// A codeOffset of 1 makes every code one above its step, so for 0x3325 step 48 carries code 49, as
// the joint cases below also expect.
const SensorRow kSensorRows[] = {
    {0x3104, 48, 100, 8000, 0, 0, {4, 15, 23, 31, 39, 41, 58, 50}},
    {0x3212, 42, 200, 4800, 1, 0, {6, 10, 14, 22, 33, 12, 12, 12}},
    {0x3311, 120, 100, 12000, 1, 0, {7, 15, 23, 31, 63, 99, 99, 59}},
    {0x3325, 59, 200, 10000, 1, 0, {6, 14, 22, 30, 51, 58, 58, 50}},
    {0x3327, 74, 200, 12400, 1, 0, {2, 6, 14, 30, 48, 58, 58, 58}},
    {0x3335, 160, 100, 16000, 0, 1, {11, 23, 31, 63, 99, 159, 59, 59}},
    {0x3360, 121, 100, 24000, 0, 1, {3, 7, 15, 31, 49, 59, 59, 59}},
    {0x3370, 290, 50, 19000, 0, 1, {7, 15, 31, 63, 99, 119, 119, 119}},
    {0x3389, 160, 100, 16000, 0, 1, {3, 7, 15, 31, 49, 59, 59, 59}},
    {0x3395, 520, 50, 26000, 0, 1, {7, 15, 31, 63, 99, 99, 99, 99}},
    {0x3399, 400, 50, 20000, 0, 1, {7, 15, 31, 63, 99, 99, 99, 99}},
};

TEST(DpiStepTableTest, EverySensorHasItsStepsCodesAndDefaults) {
    for (const SensorRow& row : kSensorRows) {
        SCOPED_TRACE(SensorName(row.sensorId));
        // IsKnownSensor and a successful build must agree for every listed id; the unknown-id test
        // checks the opposite direction.
        EXPECT_TRUE(IsKnownSensor(row.sensorId));
        DpiStepTable table;
        ASSERT_TRUE(BuildDpiStepTable(row.sensorId, table));
        // A failed ASSERT ends the whole test here, because the loops below index up to count - 1
        // and would otherwise read slots past a short table.
        ASSERT_EQ(table.count, row.steps);
        EXPECT_EQ(table.value[0] * kDpiUnit, row.firstDpi);
        EXPECT_EQ(table.value[table.count - 1] * kDpiUnit, row.lastDpi);
        EXPECT_EQ(table.wideRange, row.wideRange);
        for (uint32_t step = 0; step < table.count; ++step) {
            EXPECT_EQ(table.code[step], step + row.codeOffset) << "step " << step;
            if (step > 0) {
                // Strictly rising values mean there is exactly one first step at or above any
                // wanted DPI.
                EXPECT_GT(table.value[step], table.value[step - 1]) << "step " << step;
            }
        }

        const std::array<uint16_t, 8>* defaults = SensorDpiDefaults(row.sensorId);
        ASSERT_NE(defaults, nullptr);
        EXPECT_EQ(*defaults, row.levelDefaults);
        // Levels 1 to 6 are sent to the mouse, so their default steps must exist.
        for (size_t level = 0; level < 6; ++level) {
            // Only levels 1 to 6 are checked, because 0x3104's defaults for levels 7 and 8 (58 and
            // 50) lie past its 48 steps.
            EXPECT_LT((*defaults)[level], table.count) << "level " << level + 1;
        }
    }
}

// Where one run of DPI values ends and the next begins.
TEST(DpiStepTableTest, StepsAtTheJointsOfTheDpiLists) {
    struct Case {
        uint16_t sensorId;
        uint32_t step;
        uint32_t dpi;
        uint16_t code;
    };
    // These must agree with kSensorRows: 0x3104 has offset 0, so step 40 has code 40, while 0x3327
    // has offset 1, so its last step 73 has code 74 at 12400 DPI.
    const Case cases[] = {
        {0x3104, 39, 4000, 39},    {0x3104, 40, 4500, 40},    {0x3104, 41, 4800, 41},
        {0x3104, 42, 5500, 42},    {0x3104, 47, 8000, 47},    {0x3325, 48, 5000, 49},
        {0x3325, 49, 5500, 50},    {0x3325, 50, 6000, 51},    {0x3325, 51, 6400, 52},
        {0x3325, 52, 7000, 53},    {0x3327, 60, 6200, 61},    {0x3327, 61, 6500, 62},
        {0x3327, 72, 12000, 73},   {0x3327, 73, 12400, 74},   {0x3212, 22, 2400, 23},
        {0x3212, 23, 3000, 24},    {0x3360, 119, 12000, 119}, {0x3360, 120, 24000, 120},
        {0x3370, 199, 10000, 199}, {0x3370, 200, 10100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SensorName(c.sensorId) + " step " + std::to_string(c.step));
        DpiStepTable table;
        ASSERT_TRUE(BuildDpiStepTable(c.sensorId, table));
        // Checking the index first makes a mistyped step fail instead of reading past count.
        ASSERT_LT(c.step, table.count);
        EXPECT_EQ(table.value[c.step] * kDpiUnit, c.dpi);
        EXPECT_EQ(table.code[c.step], c.code);
    }
}

TEST(DpiStepTableTest, WorkedRowsOfSensor3325) {
    DpiStepTable table;
    ASSERT_TRUE(BuildDpiStepTable(0x3325, table));
    EXPECT_EQ(table.value[6], 16u);  // 800 DPI
    EXPECT_EQ(table.code[6], 7u);

    const std::array<uint16_t, 8>* defaults = SensorDpiDefaults(0x3325);
    ASSERT_NE(defaults, nullptr);
    // Level 5 is index 4 of the defaults; step 51 lies past the joint at step 48 (5000 DPI) and,
    // with the offset of 1, carries code 52.
    const uint16_t level5 = (*defaults)[4];
    EXPECT_EQ(level5, 51u);
    EXPECT_EQ(table.value[level5] * kDpiUnit, 6400u);
    EXPECT_EQ(table.code[level5], 52u);
}

TEST(DpiStepTableTest, Sensor3104DefaultsForLevelsSevenAndEightLieBeyondItsSteps) {
    DpiStepTable table;
    ASSERT_TRUE(BuildDpiStepTable(0x3104, table));
    const std::array<uint16_t, 8>* defaults = SensorDpiDefaults(0x3104);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(table.count, 48u);
    // Both default steps, 58 and 50, are at or past count 48, so neither is a usable index as it
    // stands.
    EXPECT_GE((*defaults)[6], table.count);
    EXPECT_GE((*defaults)[7], table.count);
    // ClampStep maps a step past the table to the last one, 47, and leaves in-range steps, both
    // ends included, unchanged.
    EXPECT_EQ(table.ClampStep((*defaults)[6]), 47u);
    EXPECT_EQ(table.ClampStep(47), 47u);
    EXPECT_EQ(table.ClampStep(0), 0u);
}

// The rule of the DPI value dialog and of `dpi set`, where the runs of the lists meet.
TEST(DpiStepTableTest, AWantedDpiSelectsTheFirstStepAtOrAboveIt) {
    struct Case {
        uint16_t sensorId;
        uint32_t wanted;
        uint32_t step;
        uint32_t dpi;
    };
    // For 0x3325, 5000 is itself a step value and selects step 48, while 5001 moves on to step 49
    // at 5500. A wanted 1 gives step 0 at the lowest value, 200, and 10001, above the last value
    // 10000, still yields the last step, 58.
    const Case cases[] = {
        {0x3325, 1, 0, 200},         {0x3325, 1234, 11, 1300},    {0x3325, 1300, 11, 1300},
        {0x3325, 5000, 48, 5000},    {0x3325, 5001, 49, 5500},    {0x3325, 6001, 51, 6400},
        {0x3325, 10000, 58, 10000},  {0x3325, 10001, 58, 10000},  {0x3370, 75, 1, 100},
        {0x3370, 10001, 200, 10100}, {0x3360, 12001, 120, 24000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SensorName(c.sensorId) + " " + std::to_string(c.wanted) + " DPI");
        DpiStepTable table;
        ASSERT_TRUE(BuildDpiStepTable(c.sensorId, table));
        // DpiOfStep maps the chosen step back to DPI, so each case checks both the index and the
        // value it stands for.
        EXPECT_EQ(table.StepAtOrAbove(c.wanted), c.step);
        EXPECT_EQ(table.DpiOfStep(c.step), c.dpi);
    }
}

TEST(DpiStepTableTest, TheDpiOfAStepBeyondTheTableIsTheLastOnes) {
    DpiStepTable table;
    ASSERT_TRUE(BuildDpiStepTable(0x3104, table));
    // Steps past count 48, up to 0xFFFF, report the last value, 8000, instead of reading beyond
    // the table.
    EXPECT_EQ(table.DpiOfStep(0), 100u);
    EXPECT_EQ(table.DpiOfStep(47), 8000u);
    EXPECT_EQ(table.DpiOfStep(58), 8000u);
    EXPECT_EQ(table.DpiOfStep(0xFFFF), 8000u);
}

TEST(DpiStepTableTest, UnknownSensorLeavesTheTableAsItWas) {
    DpiStepTable table;
    // Building for kDefaultSensorId first gives a known state to compare against after each failed
    // build.
    ASSERT_TRUE(BuildDpiStepTable(kDefaultSensorId, table));
    const DpiStepTable before = table;
    // 0x3326 and 0x3390 lie between listed ids, so a lookup must match the id exactly rather than
    // fall into a neighbouring range.
    for (uint16_t sensorId : {0x0000, 0x3326, 0x3390, 0xCCDA, 0xFFFF}) {
        SCOPED_TRACE(SensorName(sensorId));
        EXPECT_FALSE(IsKnownSensor(sensorId));
        EXPECT_FALSE(BuildDpiStepTable(sensorId, table));
        EXPECT_EQ(table, before);
        EXPECT_EQ(SensorDpiDefaults(sensorId), nullptr);
    }
}

// A sensor with fewer steps must not keep values of a longer table beyond its count.
TEST(DpiStepTableTest, RebuildingForAnotherSensorReplacesTheWholeTable) {
    DpiStepTable table;
    // 0x3395 has 520 steps and 0x3104 only 48, so slots from 48 on held 0x3395 values before the
    // rebuild; they must now be zero and equal a freshly built table.
    ASSERT_TRUE(BuildDpiStepTable(0x3395, table));
    ASSERT_TRUE(BuildDpiStepTable(0x3104, table));
    DpiStepTable fresh;
    ASSERT_TRUE(BuildDpiStepTable(0x3104, fresh));
    EXPECT_EQ(table, fresh);
    EXPECT_EQ(table.value[48], 0u);
}

}  // namespace
}  // namespace ostrel
