// Status answers come from the device: any bytes are applied without reading or writing out of
// bounds, and what they leave behind is a state the program can show.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_device.h"
#include "model/dpi_step_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ostrel::fuzzing::FuzzDevice device;
    ostrel::DeviceLink& link = device.link;
    link.ApplyStatusAnswer(std::span<const uint8_t>(data, size));
    if (link.ChargeState() > ostrel::kChargeFull)
        __builtin_trap();
    if (link.ChargeState() == ostrel::kChargeFull && link.BatteryLevel() != 100)
        __builtin_trap();
    if (!ostrel::IsKnownSensor(device.config.SensorId()))
        __builtin_trap();
    if (device.config.StepTable().count == 0)
        __builtin_trap();
    return 0;
}
