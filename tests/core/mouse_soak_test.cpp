// A seeded random run of what users and the mouse do (switches, applied files, settings edits,
// resets, unplugging and plugging, DPI presses on the mouse): after every step that settles, the
// mouse holds what the saved current profile says. The test command runs a short run; a longer
// one by hand: OSTREL_SOAK_SEED=<seed> OSTREL_SOAK_STEPS=<steps> ostrel_core_tests
// --gtest_filter='MouseSoak*'.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "base/number_text.h"
#include "base/text_file.h"
#include "device/device_discovery.h"
#include "device_fixture.h"
#include "model/settings_table.h"
#include "profile/profile_edits.h"
#include "profile/profile_file.h"
#include "test_ui_queue.h"

namespace ostrel {
namespace {

using testing_support::DeviceFixture;
using testing_support::TestUiQueue;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// What the mouse should hold for `record`, built with the wire codec; empty when it does.
std::string FirstDifference(const ProfileRecord& record, const DpiStepTable& steps,
                            const VirtualMouseConfig& held) {
    ReportBlock block{};
    std::fill(block.begin() + kButtonBytesFirst, block.end(), 0xFF);
    BuildButtonBlock(record, block);
    for (size_t d = 0; d < kButtonCount; ++d) {
        const size_t first = kButtonBytesFirst + 3 * d;
        if (held.buttons[d] != ButtonCode{block[first], block[first + 1], block[first + 2]})
            return "button " + std::to_string(d);
    }
    block.fill(0);
    BuildDpiLevelsBlock(record, steps, block);
    if (!std::equal(held.dpiLevels.begin(), held.dpiLevels.end() - 1, block.begin()))
        return "DPI levels";
    BuildDpiColorsBlock(record, block);
    if (!std::equal(held.dpiColors.begin(), held.dpiColors.end(), block.begin()))
        return "DPI colours";
    BuildPollingRateBlock(record, block);
    if (held.pollingInterval != block[0])
        return "polling rate";
    BuildLiftOffBlock(record, block);
    if (held.liftOff != block[0])
        return "lift-off";
    BuildDebounceBlock(record, block);
    if (held.debounce != block[0])
        return "debounce";
    BuildPowerBlock(record, block);
    if (held.powerDownTime != block[0])
        return "power-down time";
    if (held.moveLighting != block[1])
        return "moving light";
    BuildMotionWakeupBlock(record, block);
    if (held.motionWakeup != block[0])
        return "motion wake-up";
    return "";
}

class MouseSoakTest : public DeviceFixture {
protected:
    MouseSoakTest() : discovery(mouse, link, engine, config, scheduler, window, ui) {
        scheduler.SetTimerHandler([this](int id) { engine.OnTimer(id) || discovery.OnTimer(id); });
        mouse.SetHotplugListener([this](VirtualMouse::Hotplug event) {
            event == VirtualMouse::Hotplug::Arrival ? discovery.OnDeviceArrival()
                                                    : discovery.OnDeviceRemoval();
        });
        discovery.ResetForNotifications();
        discovery.ScanDevices();
        Settle();
    }
    ~MouseSoakTest() override {
        mouse.SetHotplugListener(nullptr);
        discovery.StopListeners();
    }

    void Settle() { scheduler.Advance(kFlushDelayMs); }

    void TakeEdit(const edits::Outcome& edit) {
        if (edit)
            engine.RequestFlush(edit.changes);
    }

    TestUiQueue ui;
    DeviceDiscovery discovery;
};

TEST_F(MouseSoakTest, TheMouseHoldsTheCurrentProfileAfterEveryStep) {
    const uint64_t seed = FromEnvironment("OSTREL_SOAK_SEED", 1);
    const uint64_t steps = FromEnvironment("OSTREL_SOAK_STEPS", 300);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    const auto pick = [&](uint32_t count) { return static_cast<uint32_t>(random() % count); };
    const std::filesystem::path file = m_folder / "soak.psf";
    bool plugged = true;
    for (uint64_t step = 0; step < steps; ++step) {
        const uint32_t action = pick(11);
        switch (action) {
            case 0:
                TakeEdit(edits::SwitchProfile(
                    config, pick(static_cast<uint32_t>(config.ProfileShowCount()))));
                break;
            case 1: {
                // Another shown profile's file, with one setting of its own, into the current slot.
                ProfileRecord other = config.Profile(pick(kProfileCount));
                At(other.settings, ProfileSetting::PowerDownTime).value =
                    FormatDecimal(3 + pick(8));
                ASSERT_TRUE(WriteTextFile(file, FormatProfileFile(other)));
                TakeEdit(edits::ApplyProfileFile(config, config.CurrentProfile(), file));
                break;
            }
            case 2:
                TakeEdit(edits::SetPowerDownTime(Current(), 3 + pick(8)));
                break;
            case 3:
                TakeEdit(edits::SetMovingLight(Current(), pick(2) == 1));
                break;
            case 4:
                TakeEdit(edits::SetMotionWakeup(Current(), pick(2) == 1));
                break;
            case 5: {
                const uint32_t rates[] = {125, 250, 500, 1000};
                TakeEdit(edits::SetPollingRate(Current(), rates[pick(4)]));
                TakeEdit(edits::SetDebounce(Current(), 2 * pick(16)));
                TakeEdit(edits::SetLiftOff(Current(), pick(2) == 1 ? "low" : "high"));
                break;
            }
            case 6:
                TakeEdit(edits::SelectDpiLevel(Current(), static_cast<uint8_t>(1 + pick(8))));
                TakeEdit(edits::SetDpiLevelValue(Current(), config.StepTable(),
                                                 static_cast<uint8_t>(1 + pick(8)),
                                                 100 * (1 + pick(100))));
                break;
            case 7:
                // The window's reset: the command, then the defaults, then a flush.
                if (plugged && link.SendFactoryReset())
                    link.SeedShadows();
                TakeEdit(edits::ResetProfile(config, config.CurrentProfile()));
                break;
            case 8:
                if (plugged) {
                    mouse.Unplug(kProductWired);
                    // A listener still leaving the old node when the product comes back is not
                    // started again (its Start returns while it runs): a real plug-in takes
                    // longer than the leaving, so the run waits for it.
                    ASSERT_TRUE(testing_support::Eventually(
                        [&] { return !discovery.ListenerRunning(kProductWired); }));
                } else {
                    mouse.Plug(kProductWired, pick(2) == 1);
                }
                plugged = !plugged;
                break;
            case 9:
                if (plugged) {
                    mouse.PressDpiButton();
                    // The listener thread posts the announcement to the UI queue.
                    ASSERT_EQ(ui.RunWhenPosted(1, std::chrono::milliseconds(2000)), 1)
                        << "step " << step;
                }
                break;
            default:
                Current().keys[pick(kButtonCount)].code = {0x70, 0x00,
                                                           static_cast<uint8_t>(4 + pick(20))};
                engine.RequestFlush(kChangeButtons);
                break;
        }
        Settle();
        ASSERT_TRUE(mouse.Violations().empty())
            << "step " << step << ": " << mouse.Violations().front().what;
        if (!plugged)
            continue;
        ASSERT_EQ(FirstDifference(Current(), config.StepTable(), mouse.Config()), "")
            << "step " << step << ", action " << action;
    }
}

}  // namespace
}  // namespace ostrel
