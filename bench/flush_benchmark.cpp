// The CPU cost of one flush, pauses excluded (the scheduler's sleeps return at once) and the
// transport a sink, so that only the program's own work is measured.
#include <benchmark/benchmark.h>

#include "device/device_link.h"
#include "device/link_window.h"
#include "device/sync_engine.h"
#include "device/virtual_scheduler.h"
#include "model/macro_record.h"
#include "profile/config_store.h"
#include "profile/language.h"

namespace {

using namespace ostrel;

// A transport that accepts every feature frame and only counts it, so that device I/O does not
// enter the timing. Enumeration finds nothing, and feature reads and plain reads always fail.
class SinkTransport : public HidTransport {
public:
    std::vector<HidInterfaceInfo> Enumerate() override { return {}; }
    HidHandle Open(const std::string&) override { return {1}; }
    Status SetFeature(HidHandle, std::span<const uint8_t> report) override {
        // Handing the frame's bytes to DoNotOptimize stops the compiler from dropping the work
        // that builds a frame nobody else looks at.
        benchmark::DoNotOptimize(report.data());
        ++frames;
        return Status::Ok();
    }
    // Frames add up across all iterations, and each benchmark divides the total by the iteration
    // count through kAvgIterations.
    size_t frames = 0;
    Status GetFeature(HidHandle, std::span<uint8_t>) override {
        return Status::Failure("no answers");
    }
    int Read(HidHandle, std::span<uint8_t>, int) override { return -1; }
    void Close(HidHandle) override {}
};

// Members are built in declaration order, so language, config, library, transport, scheduler and
// window exist before link takes them, and link exists before engine; reordering the fields would
// hand out references to unbuilt objects.
struct Bench {
    Bench()
        : config("/proc/ostrel-bench-nowhere", language),
          link(transport, scheduler, config, library, language, window),
          engine(link, config, scheduler, window) {
        config.SetAppSettings(DefaultAppSettings("/proc/ostrel-bench-nowhere"));
        for (size_t slot = 0; slot < kProfileCount; ++slot)
            config.ResetProfileToDefaults(slot);
        config.BuildDpiStepTable();
        // Settings, default profiles and the DPI step table are in place before the link is made
        // active, given a wired handle and seeded.
        link.SetWindowActive(true);
        link.SetHandle(kProductWired, {1});
        link.SeedShadows();
    }

    // A macro of 168 key events with a delay after each, bound to button 2.
    void BindFullMacro() {
        MacroRecord macro;
        macro.name = u"full";
        // Each pass adds two actions, a key action on 0x41 and then a delay of 20, with the flag
        // going false, true, false… as e goes 0, 1, 2…; that gives 2 × kMaxMacroEvents actions in
        // all.
        for (size_t e = 0; e < kMaxMacroEvents; ++e) {
            InsertAction(macro, macro.actionCount, MakeKeyAction(0x41, e % 2 == 1));
            InsertAction(macro, macro.actionCount, MakeDelayAction(20));
        }
        macro.eventCount = kMaxMacroEvents;
        // The macro sits at top slot 0 of the library, matching MacroKeyIndex 0 on the key, and
        // key 2 holds its own copy.
        library.Place(MacroLocation::Top(0), MacroItem::Macro(macro));
        KeySlot& key = config.CurrentRecord().keys[2];
        key.code = {kCodeMacro, 0, 0};
        key.MacroKeyIndex = 0;
        CopyMacro(key.macro, macro);
    }

    LanguageTable language;
    ConfigStore config;
    MacroLibrary library;
    SinkTransport transport;
    VirtualScheduler scheduler;
    NullLinkWindow window;
    DeviceLink link;
    SyncEngine engine;
};

void FlushThatSendsNothing(benchmark::State& state) {
    Bench bench;
    // kChangeAll is requested again before every flush, so each iteration walks every kind of
    // change.
    for (auto _ : state) {
        bench.engine.RequestFlush(kChangeAll);
        bench.engine.FlushChanges();
    }
    state.counters["frames"] =
        benchmark::Counter(double(bench.transport.frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FlushThatSendsNothing);

void FlushThatUploadsAFullMacro(benchmark::State& state) {
    Bench bench;
    bench.BindFullMacro();
    // Index 1 is the first delay, because BindFullMacro puts a key action before each delay.
    MacroAction& firstDelay = bench.config.CurrentRecord().keys[2].macro.actions[1];
    // Byte 3 of the delay decides the new value: 20 becomes 21 and anything else becomes 20, so no
    // two iterations in a row carry the same delay.
    for (auto _ : state) {
        // A different first delay each time, so that every flush uploads all 21 packets.
        firstDelay = MakeDelayAction(firstDelay[3] == 20 ? 21 : 20);
        bench.engine.FlushChanges();
    }
    state.counters["frames"] =
        benchmark::Counter(double(bench.transport.frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FlushThatUploadsAFullMacro);

}  // namespace
