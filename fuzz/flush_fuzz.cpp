// Any profile and any macros go through a flush into the virtual mouse without a crash and
// without a frame that breaks the rules of the wire: the mouse's decoder accepts exactly what
// the program may send.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_device.h"
#include "model/settings_table.h"

namespace {

using namespace ostrel;

// Fills every element of a fixed-size array from the fuzz input, each element read as the array's
// own value type.
template <class Array>
void FillBytes(FuzzedDataProvider& input, Array& array) {
    for (auto& value : array)
        value = input.ConsumeIntegral<typename Array::value_type>();
}

MacroRecord ArbitraryMacro(FuzzedDataProvider& input) {
    MacroRecord macro;
    macro.name = u"m";
    // The action count stays within kMaxMacroActions, but loop mode, loop count and event count
    // are raw bytes, so the event count need not agree with the actions.
    macro.actionCount = input.ConsumeIntegralInRange<uint32_t>(0, kMaxMacroActions);
    for (size_t j = 0; j < macro.actionCount; ++j)
        FillBytes(input, macro.actions[j]);
    macro.loopMode = input.ConsumeIntegral<uint8_t>();
    macro.loopCount = input.ConsumeIntegral<uint8_t>();
    macro.eventCount = input.ConsumeIntegral<uint8_t>();
    return macro;
}

void ArbitraryProfile(FuzzedDataProvider& input, ProfileRecord& record, MacroLibrary& library) {
    for (SettingEntry& setting : record.settings) {
        // Each value is an optional minus sign and two digits, such as "-07" or "42", so it ranges
        // from -99 to 99.
        setting.value = std::u16string(input.ConsumeBool() ? u"-" : u"") +
                        std::u16string(1, char16_t(u'0' + input.ConsumeIntegralInRange(0, 9))) +
                        std::u16string(1, char16_t(u'0' + input.ConsumeIntegralInRange(0, 9)));
    }
    for (KeySlot& key : record.keys) {
        FillBytes(input, key.code);
        // Arbitrary code bytes would rarely hit kCodeMacro, so half the keys are forced onto it to
        // reach the macro path.
        if (input.ConsumeBool())
            key.code[0] = kCodeMacro;
        // Indexes run from 0 to 9 while at most 8 macros are placed, at top slots 0 to 7, so some
        // keys point at empty slots.
        key.MacroKeyIndex = input.ConsumeIntegralInRange<uint32_t>(0, 9);
        key.macro = ArbitraryMacro(input);
    }
    FillBytes(input, record.PollingRateValue);
    FillBytes(input, record.Lighting1ModeValue);
    // Sometimes the effect byte is folded below kEffectCount, so known effects are exercised as
    // well as raw ones.
    if (input.ConsumeBool())
        record.Lighting1ModeValue[0] %= kEffectCount;
    FillBytes(input, record.Lighting1Speed);
    FillBytes(input, record.Lighting1Brightness);
    for (auto& group : record.Lighting1ColorSelected) {
        for (auto& selected : group)
            selected = input.ConsumeIntegralInRange<uint8_t>(0, 2);
    }
    for (auto& group : record.Lighting1FixedColor) {
        for (auto& color : group)
            color = input.ConsumeIntegral<ColorValue>();
    }
    FillBytes(input, record.Lighting1Direction);
    record.DPIOffOnFlagValue = input.ConsumeIntegral<uint8_t>();
    FillBytes(input, record.XYSetting);
    record.CurrentDPILevelValue = input.ConsumeIntegral<uint8_t>();
    for (auto& color : record.DPILevelIndication)
        color = input.ConsumeIntegral<ColorValue>();
    const size_t macros = input.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t n = 0; n < macros; ++n) {
        MacroRecord macro = ArbitraryMacro(input);
        // Each macro's identifier equals its top slot n.
        macro.identifier = static_cast<uint32_t>(n);
        library.Place(MacroLocation::Top(static_cast<int32_t>(n)), MacroItem::Macro(macro));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzzing::FuzzDevice device;
    // Shadows are seeded while profile 0 is current and before any fuzz data is written; profile 1
    // is filled and only then made current, ahead of the full flush.
    device.config.SetCurrentProfile(0);
    device.link.SeedShadows();
    ArbitraryProfile(input, device.config.Profile(1), device.library);
    // Both states of the macro manager flag are reached across inputs.
    if (input.ConsumeBool())
        device.link.NoteMacroManagerOpened();
    device.config.SetCurrentProfile(1);
    device.engine.RequestFlush(kChangeAll);
    device.engine.FlushChanges();
    // Any rule break the virtual mouse recorded while decoding the flushed frames stops the run.
    if (!device.mouse.Violations().empty())
        __builtin_trap();
    return 0;
}
