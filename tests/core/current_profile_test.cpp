// The mouse holds the current profile whole: every way the current profile changes (a switch, a
// file applied to its slot, a reset, a device scan) sends whatever differs from what the mouse
// holds, the power settings and motion wake-up too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
using testing_support::Frame;
using testing_support::TestUiQueue;
using Frames = std::vector<std::array<uint8_t, kFrameLength>>;

int SettingNumber(const ProfileRecord& record, ProfileSetting setting) {
    return static_cast<int>(ParseDecimal(At(record.settings, setting).value));
}

void SetSetting(ProfileRecord& record, ProfileSetting setting, int value) {
    At(record.settings, setting).value = FormatDecimal(value);
}

class CurrentProfileTest : public DeviceFixture {
protected:
    CurrentProfileTest() : discovery(mouse, link, engine, config, scheduler, window, ui) {
        scheduler.SetTimerHandler([this](int id) { engine.OnTimer(id) || discovery.OnTimer(id); });
        discovery.ResetForNotifications();
        discovery.ScanDevices();
        scheduler.Advance(kFlushDelayMs);
        TakeFrames();
    }
    ~CurrentProfileTest() override { discovery.StopListeners(); }

    TestUiQueue ui;
    DeviceDiscovery discovery;
};

TEST_F(CurrentProfileTest, EveryChangeOfTheCurrentProfileSendsItsPowerSettings) {
    // The defaults, and a profile that differs from them only in the power-down time, the moving
    // light and motion wake-up.
    const ProfileRecord defaults = Current();
    ProfileRecord powered = defaults;
    const int powerDown = SettingNumber(defaults, ProfileSetting::PowerDownTime) == 9 ? 5 : 9;
    const int movingLight = SettingNumber(defaults, ProfileSetting::MoveLightingOnOffMode) ? 0 : 1;
    const int wakeup = SettingNumber(defaults, ProfileSetting::MotionWakeup) ? 0 : 1;
    SetSetting(powered, ProfileSetting::PowerDownTime, powerDown);
    SetSetting(powered, ProfileSetting::MoveLightingOnOffMode, movingLight);
    SetSetting(powered, ProfileSetting::MotionWakeup, wakeup);
    const std::filesystem::path file = m_folder / "applied.psf";

    // Each action makes the current profile (slot 0, held by the mouse as `before`) say `after`.
    using Action = std::function<void(const ProfileRecord& after)>;
    const auto flushEdit = [this](const edits::Outcome& edit) {
        ASSERT_TRUE(edit) << edit.reason;
        engine.RequestFlush(edit.changes);
        scheduler.Advance(kFlushDelayMs);
    };
    struct Case {
        const char* name;
        Action action;
    };
    const Case actions[] = {
        {"a switch to the profile",
         [&](const ProfileRecord& after) {
             config.Profile(1) = after;
             flushEdit(edits::SwitchProfile(config, 1));
         }},
        {"a file applied to the current slot",
         [&](const ProfileRecord& after) {
             ASSERT_TRUE(WriteTextFile(file, FormatProfileFile(after)));
             flushEdit(edits::ApplyProfileFile(config, 0, file));
         }},
        // Only the defaults can be reset to; the mouse did not take the reset command itself.
        {"a reset of the current slot",
         [&](const ProfileRecord&) { flushEdit(edits::ResetProfile(config, 0)); }},
        // The profile changed while the mouse was away: the scan that finds it sends it.
        {"a device scan",
         [&](const ProfileRecord& after) {
             Current() = after;
             discovery.ScanDevices();
             scheduler.Advance(kFlushDelayMs);
         }},
    };
    for (const Case& c : actions) {
        for (const bool differ : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (differ ? ", profiles differ" : ", identical"));
            // The reset's profile is always the defaults: the mouse holds `powered` first.
            const ProfileRecord before = differ ? powered : defaults;
            config.SetCurrentProfile(0);
            config.Profile(0) = before;
            engine.RequestFlush(kChangeAll);
            scheduler.Advance(kFlushDelayMs);
            TakeFrames();
            ASSERT_EQ(mouse.Config().powerDownTime,
                      SettingNumber(before, ProfileSetting::PowerDownTime));

            const uint8_t sequence = link.SequenceNumber();
            c.action(defaults);
            const Frames frames = TakeFrames();
            if (!differ) {
                EXPECT_TRUE(frames.empty());
                continue;
            }
            const auto defaultOf = [&](ProfileSetting setting) {
                return static_cast<uint8_t>(SettingNumber(defaults, setting));
            };
            EXPECT_EQ(frames,
                      (Frames{Frame(kCommandPower, sequence, 0x01,
                                    {defaultOf(ProfileSetting::PowerDownTime),
                                     defaultOf(ProfileSetting::MoveLightingOnOffMode)}),
                              Frame(kCommandMotionWakeup, static_cast<uint8_t>(sequence + 1), 0x01,
                                    {defaultOf(ProfileSetting::MotionWakeup)})}));
            const VirtualMouseConfig held = mouse.Config();
            EXPECT_EQ(held.powerDownTime, defaultOf(ProfileSetting::PowerDownTime));
            EXPECT_EQ(held.moveLighting, defaultOf(ProfileSetting::MoveLightingOnOffMode));
            EXPECT_EQ(held.motionWakeup, defaultOf(ProfileSetting::MotionWakeup));
        }
    }
}

}  // namespace
}  // namespace ostrel
