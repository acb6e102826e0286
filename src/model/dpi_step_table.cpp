/*
 * Builds a sensor's DPI step table from a fixed list of ascending DPI runs per sensor, and answers
 * lookups on a built table. BuildDpiStepTable expands each used run into steps stored in kDpiUnit
 * units, with codes offset per sensor, and stops at kMaxDpiSteps. StepAtOrAbove then scans those
 * steps in order. IsKnownSensor and SensorDpiDefaults share the same linear sensor lookup, so all
 * three agree on which ids exist.
 */
#include "model/dpi_step_table.h"

#include <cassert>

namespace ostrel {
namespace {

// An ascending run of DPI values: first to last inclusive in steps of `stride`; a run with
// stride 0 is unused.
struct DpiRun {
    uint32_t first;
    uint32_t last;
    uint32_t stride;
};

struct SensorSteps {
    uint16_t sensorId;
    std::array<DpiRun, 4> runs;
    uint16_t codeOffset;  // code[step] = step + codeOffset
    // Copied unchanged into the built table's wideRange.
    uint8_t wideRange;
    std::array<uint16_t, 8> levelDefaults;
};

// Single values are runs of one; the lists are ascending.
const SensorSteps kSensors[] = {
    {0x3104,
     {{{100, 4000, 100}, {4500, 4500, 1}, {4800, 4800, 1}, {5500, 8000, 500}}},
     0,
     0,
     {4, 15, 23, 31, 39, 41, 58, 50}},
    {0x3325,
     {{{200, 5000, 100}, {5500, 6000, 500}, {6400, 6400, 1}, {7000, 10000, 500}}},
     1,
     0,
     {6, 14, 22, 30, 51, 58, 58, 50}},
    {0x3327,
     {{{200, 6200, 100}, {6500, 12000, 500}, {12400, 12400, 1}}},
     1,
     0,
     {2, 6, 14, 30, 48, 58, 58, 58}},
    {0x3212, {{{200, 2400, 100}, {3000, 4800, 100}}}, 1, 0, {6, 10, 14, 22, 33, 12, 12, 12}},
    {0x3311, {{{100, 12000, 100}}}, 1, 0, {7, 15, 23, 31, 63, 99, 99, 59}},
    {0x3335, {{{100, 16000, 100}}}, 0, 1, {11, 23, 31, 63, 99, 159, 59, 59}},
    {0x3360, {{{100, 12000, 100}, {24000, 24000, 1}}}, 0, 1, {3, 7, 15, 31, 49, 59, 59, 59}},
    {0x3370, {{{50, 10000, 50}, {10100, 19000, 100}}}, 0, 1, {7, 15, 31, 63, 99, 119, 119, 119}},
    {0x3389, {{{100, 16000, 100}}}, 0, 1, {3, 7, 15, 31, 49, 59, 59, 59}},
    {0x3395, {{{50, 26000, 50}}}, 0, 1, {7, 15, 31, 63, 99, 99, 99, 99}},
    {0x3399, {{{50, 20000, 50}}}, 0, 1, {7, 15, 31, 63, 99, 99, 99, 99}},
};

// Linear search in list order; the first entry with a matching id wins.
const SensorSteps* FindSensor(uint16_t sensorId) {
    for (const SensorSteps& sensor : kSensors) {
        if (sensor.sensorId == sensorId)
            return &sensor;
    }
    return nullptr;
}

}  // namespace

uint32_t DpiStepTable::StepAtOrAbove(uint32_t dpi) const {
    // Scans from the lowest step: with steps of 100, 200 and 300 DPI, a wanted 250 gives step 2,
    // and 400 falls back to the last step.
    assert(count > 0);
    for (uint32_t step = 0; step < count; ++step) {
        if (DpiOfStep(step) >= dpi)
            return step;
    }
    return count - 1;
}

bool IsKnownSensor(uint16_t sensorId) {
    return FindSensor(sensorId) != nullptr;
}

bool BuildDpiStepTable(uint16_t sensorId, DpiStepTable& table) {
    const SensorSteps* sensor = FindSensor(sensorId);
    if (sensor == nullptr)
        return false;
    // Built in a local copy and assigned whole at the end, so an unknown sensor leaves `table`
    // untouched and a known one replaces every earlier slot, zeroing those beyond the new count.
    DpiStepTable built;
    for (const DpiRun& run : sensor->runs) {
        if (run.stride == 0)
            continue;
        // Single values use stride 1 with first equal to last, so they add exactly one step; the
        // count check stops filling at kMaxDpiSteps even in the middle of a run.
        for (uint32_t dpi = run.first; dpi <= run.last && built.count < kMaxDpiSteps;
             dpi += run.stride) {
            // For example, 4500 DPI is stored as 90, and with an offset of 1 the step at index 0
            // gets code 1.
            built.value[built.count] = dpi / kDpiUnit;
            built.code[built.count] = static_cast<uint16_t>(built.count + sensor->codeOffset);
            ++built.count;
        }
    }
    built.wideRange = sensor->wideRange;
    table = built;
    return true;
}

// Points into the static sensor list, so the pointer stays valid for the life of the program.
const std::array<uint16_t, 8>* SensorDpiDefaults(uint16_t sensorId) {
    const SensorSteps* sensor = FindSensor(sensorId);
    return sensor != nullptr ? &sensor->levelDefaults : nullptr;
}

}  // namespace ostrel
