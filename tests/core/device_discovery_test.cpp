/*
 * Tests DeviceDiscovery on top of the device fixture: scans, hot-plug arrivals and removals,
 * listener threads that read the mouse's own input reports, and the poll timer that queries status
 * and draws the battery. DiscoveryTest sends every scheduler timer to the engine first and passes
 * it to discovery only when the engine does not claim it. It forwards the virtual mouse's hot-plug
 * events straight to discovery, so a Plug or Unplug in a test runs the scan synchronously. Reports
 * read on listener threads reach the profile only after the test drains the TestUiQueue with
 * RunWhenPosted.
 */
#include "device/device_discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "device_fixture.h"
#include "test_ui_queue.h"

namespace ostrel {
namespace {

using testing_support::DeviceFixture;
using testing_support::Eventually;
using testing_support::TestUiQueue;

// Chooses whether the wired product and the receiver product are present when the virtual mouse
// starts; NoDeviceTest passes false for both and gets no handle at all.
VirtualMouse::Options Products(bool wired, bool receiver) {
    VirtualMouse::Options options;
    options.wired = wired;
    options.receiver = receiver;
    return options;
}

// The program's device side with discovery; hot-plug notifications reach it synchronously, as
// the monitor delivers them on the UI thread.
class DiscoveryTest : public DeviceFixture {
protected:
    // Defaults to the wired product alone. The timer handler replaces the fixture's engine-only
    // one, and `||` short-circuits, so discovery sees a timer id only when engine.OnTimer returns
    // false.
    explicit DiscoveryTest(VirtualMouse::Options options = Products(true, false))
        : DeviceFixture(options), discovery(mouse, link, engine, config, scheduler, window, ui) {
        scheduler.SetTimerHandler([this](int id) { engine.OnTimer(id) || discovery.OnTimer(id); });
        mouse.SetHotplugListener([this](VirtualMouse::Hotplug event) {
            event == VirtualMouse::Hotplug::Arrival ? discovery.OnDeviceArrival()
                                                    : discovery.OnDeviceRemoval();
        });
        discovery.ResetForNotifications();
    }
    // Detaches the hot-plug listener first, so nothing unplugged during teardown calls into
    // discovery, then stops and joins the listener threads while the members they use still exist.
    ~DiscoveryTest() override {
        mouse.SetHotplugListener(nullptr);
        discovery.StopListeners();
    }

    // Lets the quiet flush of a scan run.
    void Settle() { scheduler.Advance(kFlushDelayMs); }

    // Reports which product carries frames now. It flips one bit of button 0's code so the engine
    // has a button change to send, flushes, and returns the product id of the last frame received,
    // or 0 when nothing arrived. Each call toggles the same bit back, so consecutive calls
    // alternate between two codes and every call has a change to send.
    uint16_t ProductOfNextFrame() {
        mouse.ClearFrames();
        Current().keys[0].code[1] ^= 0x40;
        engine.RequestFlush(kChangeButtons);
        Settle();
        const std::vector<ReceivedFrame> frames = mouse.Frames();
        return frames.empty() ? 0 : frames.back().productId;
    }

    // A status answer without the model tag: only the battery fields count.
    static std::array<uint8_t, kFrameLength> BatteryAnswer(uint8_t level, uint8_t charge) {
        // Zero-initialised, so every byte other than the report id, the command and the two
        // battery fields is 0.
        std::array<uint8_t, kFrameLength> answer{};
        answer[0] = kReportId;
        answer[kFrameCommand] = kCommandStatus;
        answer[kStatusBattery] = level;
        answer[kStatusCharge] = charge;
        return answer;
    }

    // Builds an input report as a listener reads it, with id kReportAnnouncement and the given
    // byte 1, polling field and level field, zero elsewhere. Byte 1 decides whether the listener
    // takes it as an announcement; the end of the announcement test shows 0x07 is not one.
    static std::vector<uint8_t> Announcement(uint8_t byte1, uint8_t polling, uint8_t level) {
        std::vector<uint8_t> report(kFrameLength, 0);
        report[0] = kReportAnnouncement;
        report[1] = byte1;
        report[kAnnouncementPolling] = polling;
        report[kAnnouncementLevel] = level;
        return report;
    }

    // Declared before discovery, which is constructed with a reference to it, so the queue is
    // built first and destroyed last.
    TestUiQueue ui;
    DeviceDiscovery discovery;
};

class NoDeviceTest : public DiscoveryTest {
protected:
    NoDeviceTest() : DiscoveryTest(Products(false, false)) {}
};

// With nothing plugged, a scan opens neither handle and leaves the poll timer off. The
// device-missing timer then shows the no-device notice once and is not running afterwards.
TEST_F(NoDeviceTest, ScanEndsWithNoHandleAndNoPollTimer) {
    discovery.ScanDevices();
    EXPECT_FALSE(discovery.Connected());
    EXPECT_FALSE(link.WiredHandle().IsOpen());
    EXPECT_FALSE(link.ReceiverHandle().IsOpen());
    EXPECT_FALSE(scheduler.Running(kTimerPoll));
    // Started by hand so the test decides when the handler fires.
    scheduler.StartTimer(kTimerDeviceMissing, kDeviceMissingMs);
    scheduler.Advance(kDeviceMissingMs);
    EXPECT_EQ(window.attentionBoxes,
              (std::vector<std::pair<size_t, size_t>>{{kTextNotice, kTextNoDevice}}));
    EXPECT_FALSE(scheduler.Running(kTimerDeviceMissing));
}

class ReceiverOnlyTest : public DiscoveryTest {
protected:
    ReceiverOnlyTest() : DiscoveryTest(Products(false, true)) {}
};

// With only the receiver, frames go through it; once the wired mouse arrives, frames switch to the
// wired handle while both listeners keep running.
TEST_F(ReceiverOnlyTest, FramesSwitchToTheMouseWhenItArrives) {
    discovery.ScanDevices();
    Settle();
    ASSERT_TRUE(link.ReceiverHandle().IsOpen());
    EXPECT_TRUE(scheduler.Running(kTimerPoll));
    EXPECT_EQ(ProductOfNextFrame(), kProductReceiver);

    mouse.Plug(kProductWired);
    EXPECT_TRUE(link.WiredHandle().IsOpen());
    EXPECT_EQ(ProductOfNextFrame(), kProductWired);
    // The listeners run on their own threads, so the test polls with Eventually instead of
    // checking once.
    EXPECT_TRUE(Eventually([&] {
        return discovery.ListenerRunning(kProductWired) &&
               discovery.ListenerRunning(kProductReceiver);
    }));

    // A second arrival while both are present does not scan.
    Settle();
    mouse.Plug(kProductReceiver);
    EXPECT_FALSE(scheduler.Running(kTimerFlush));
}

// The receiver is open but the mouse behind it is offline, so the device-missing handler shows the
// mouse-offline text instead of the no-device one.
TEST_F(ReceiverOnlyTest, DeviceMissingNoticeWhenTheMouseBehindTheReceiverIsOffline) {
    discovery.ScanDevices();
    link.SetMouseOnline(false);
    scheduler.StartTimer(kTimerDeviceMissing, kDeviceMissingMs);
    scheduler.Advance(kDeviceMissingMs);
    EXPECT_EQ(window.attentionBoxes,
              (std::vector<std::pair<size_t, size_t>>{{kTextNotice, kTextMouseOffline}}));
}

TEST_F(DiscoveryTest, ArrivalQueriesTheStatusOnceAndUnplugOfTheLastDeviceQuits) {
    link.SetWindowActive(false);
    mouse.Unplug(kProductWired);  // nothing was present: no scan
    EXPECT_FALSE(scheduler.Running(kTimerFlush));
    // The arrival scans synchronously through the hot-plug listener and queries the status; the
    // answer clears firstReadPending, marks the window active and shows it exactly once.
    mouse.Plug(kProductWired);
    EXPECT_TRUE(discovery.Connected());
    EXPECT_FALSE(discovery.firstReadPending);
    EXPECT_TRUE(link.WindowActive()) << "the status answer showed the window";
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(engine.PollCounter(), kPollCounterAfterScan);

    // With the receiver still present, removing the wired mouse closes only the wired handle and
    // the program does not quit.
    mouse.Plug(kProductReceiver);
    mouse.Unplug(kProductWired);
    EXPECT_TRUE(discovery.Connected());
    EXPECT_EQ(window.quits, 0);
    EXPECT_TRUE(link.ReceiverHandle().IsOpen());
    EXPECT_FALSE(link.WiredHandle().IsOpen());

    // Removing the last product disconnects, sets firstReadPending again for the next arrival,
    // hides the window and asks it to quit once.
    mouse.Unplug(kProductReceiver);
    EXPECT_FALSE(discovery.Connected());
    EXPECT_TRUE(discovery.firstReadPending);
    EXPECT_FALSE(link.WindowActive());
    EXPECT_EQ(window.hidden, 1);
    EXPECT_EQ(window.quits, 1);
}

TEST_F(DiscoveryTest, ReenumeratedPathCountsOnlyAfterTheOldOneIsForgotten) {
    discovery.ScanDevices();
    ASSERT_TRUE(discovery.Present(kProductWired));
    // The system numbers the mouse anew without the program seeing it go.
    mouse.SetHotplugListener(nullptr);
    mouse.Unplug(kProductWired);
    // Both changes happen with no listener attached, so discovery sees neither of them.
    mouse.Plug(kProductWired, true);

    // The first scan after the silent replug drops the product and its handle; only the second,
    // with the old path forgotten, opens the new node.
    discovery.ScanDevices();
    EXPECT_FALSE(discovery.Present(kProductWired));
    EXPECT_FALSE(link.WiredHandle().IsOpen());
    discovery.ScanDevices();
    EXPECT_TRUE(discovery.Present(kProductWired));
    EXPECT_TRUE(link.WiredHandle().IsOpen());
    EXPECT_EQ(ProductOfNextFrame(), kProductWired);
}

// Unplugged and plugged back at once, the mouse keeps its place in every scan, so only a send
// shows that the handle is on the old node: it is closed, the product reopened, the frame that
// failed goes out again through its shadow and the status query reaches the mouse.
TEST_F(DiscoveryTest, UnplugAndPlugAtOnceReopensTheMouseAfterTheFirstFailedSend) {
    discovery.ScanDevices();
    discovery.firstReadPending = false;  // the start's query is long done
    Settle();
    // Kept to show later that the reopened handle is a different one.
    const HidHandle old = link.WiredHandle();
    ASSERT_TRUE(old.IsOpen());
    // Both notifications come in only once the mouse is back.
    mouse.SetHotplugListener(nullptr);
    mouse.Unplug(kProductWired);
    mouse.Plug(kProductWired);
    // Delivered by hand after both changes, so each scan still finds the product and keeps the old
    // handle.
    discovery.OnDeviceRemoval();
    discovery.OnDeviceArrival();
    ASSERT_EQ(link.WiredHandle(), old) << "the scans keep the handle of the old node";

    // The flush's send fails on the stale handle: nothing reaches the mouse, the handle is closed
    // and the product counts as absent.
    mouse.ClearFrames();
    Current().keys[0].code[1] ^= 0x40;
    engine.RequestFlush(kChangeButtons);
    Settle();
    EXPECT_TRUE(mouse.Frames().empty());
    EXPECT_FALSE(link.WiredHandle().IsOpen()) << "the lost handle is closed at once";
    EXPECT_FALSE(discovery.Present(kProductWired));

    // The reopen is posted to the UI queue and happens only when the test runs it; the next Settle
    // then lets the frames go out through the new handle.
    ASSERT_GE(ui.RunWhenPosted(1), 1);
    Settle();
    EXPECT_TRUE(discovery.Present(kProductWired));
    ASSERT_TRUE(link.WiredHandle().IsOpen());
    EXPECT_NE(link.WiredHandle(), old);
    std::vector<uint8_t> commands;
    // Every frame after the reopen must come through the wired product, and both the status query
    // and the resent button frame must be among them.
    for (const ReceivedFrame& frame : mouse.Frames()) {
        EXPECT_EQ(frame.productId, kProductWired);
        commands.push_back(frame.bytes[kFrameCommand]);
    }
    EXPECT_NE(std::find(commands.begin(), commands.end(), kCommandStatus), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), kCommandButton), commands.end());
    EXPECT_EQ(ProductOfNextFrame(), kProductWired);
}

TEST_F(DiscoveryTest, AnnouncementsChangeTheProfileAndSendNothingBack) {
    discovery.ScanDevices();
    Settle();
    ASSERT_TRUE(Eventually([&] { return discovery.ListenerRunning(kProductWired); }));
    struct Case {
        const char* behaviour;
        uint8_t byte1, polling, level;
        uint8_t expectedIndex;
        const char16_t* expectedName;
        uint8_t expectedPosition;
    };
    // Each case gives byte 1, the polling and level fields, then the expected PollingRateValue
    // index, its name and the level position. The level field is 1-based: 3 gives position 2, 1
    // gives 0, 4 gives 3. Polling 2 maps to index 2 (500HZ), 8 to index 0 (125HZ), and the unknown
    // 0 falls back to index 3 (1000HZ).
    const Case cases[] = {
        {"500 Hz at the third level", kAnnouncementDpiPolling, 2, 3, 2, u"500HZ", 2},
        {"an unknown interval is 1000 Hz", kAnnouncementDpiPolling, 0, 1, 3, u"1000HZ", 0},
        {"125 Hz", kAnnouncementDpiPolling, 8, 4, 0, u"125HZ", 3},
    };
    int displays = 0;
    for (const Case& c : cases) {
        mouse.ClearFrames();
        mouse.PushInputReport(kProductWired, Announcement(c.byte1, c.polling, c.level));
        ASSERT_EQ(ui.RunWhenPosted(1), 1) << c.behaviour;
        EXPECT_EQ(Current().PollingRateValue, (std::array<uint8_t, 3>{c.expectedIndex, 0, 0}))
            << c.behaviour;
        EXPECT_EQ(Current().PollingRateName, c.expectedName) << c.behaviour;
        EXPECT_EQ(Current().CurrentDPILevelValue, c.expectedPosition) << c.behaviour;
        EXPECT_EQ(window.levelPosition, c.expectedPosition) << c.behaviour;
        // Each announcement shows the DPI display once, so the count climbs by one per case.
        EXPECT_EQ(window.dpiDisplays, ++displays) << c.behaviour;
        // The change is stored later by the delayed-save timer, and a full flush afterwards sends
        // nothing, so announced values are not written back to the mouse.
        EXPECT_TRUE(engine.SavePending()) << c.behaviour;
        EXPECT_TRUE(scheduler.Running(kTimerDelayedSave)) << c.behaviour;
        engine.RequestFlush(kChangeAll);
        Settle();
        EXPECT_TRUE(mouse.Frames().empty()) << c.behaviour;
    }
    // Another byte 1 is no announcement.
    mouse.PushInputReport(kProductWired, Announcement(0x07, 2, 1));
    // With nothing posted within 300 ms RunWhenPosted returns 0: the listener drops the report.
    EXPECT_EQ(ui.RunWhenPosted(1, std::chrono::milliseconds(300)), 0);
}

TEST_F(DiscoveryTest, TheMousesOwnButtonsReachTheProfile) {
    discovery.ScanDevices();
    ASSERT_TRUE(Eventually([&] { return discovery.ListenerRunning(kProductWired); }));
    // Six levels enabled, the second current: the button moves on and wraps.
    const uint8_t expected[] = {2, 3, 4, 5, 0, 1};
    for (uint8_t position : expected) {
        mouse.PressDpiButton();
        ASSERT_EQ(ui.RunWhenPosted(1), 1);
        EXPECT_EQ(Current().CurrentDPILevelValue, position);
    }
    // Four presses go round all four rates, from 1000HZ through 125HZ and 250HZ, ending on 500HZ,
    // the rate the profile started with.
    const char16_t* rates[] = {u"1000HZ", u"125HZ", u"250HZ", u"500HZ"};
    for (const char16_t* rate : rates) {
        mouse.PressPollingButton();
        ASSERT_EQ(ui.RunWhenPosted(1), 1);
        EXPECT_EQ(Current().PollingRateName, rate);
    }
}

class TwoProductsTest : public DiscoveryTest {
protected:
    TwoProductsTest() : DiscoveryTest(Products(true, true)) {}
};

TEST_F(TwoProductsTest, EachListenerAnnouncesAndReplugRestartsOne) {
    discovery.ScanDevices();
    ASSERT_TRUE(Eventually([&] {
        return discovery.ListenerRunning(kProductWired) &&
               discovery.ListenerRunning(kProductReceiver);
    }));
    // Both listeners handle the same announcement: with the level reset to 0 beforehand, level
    // field 5 moves it to position 4 for each product.
    for (uint16_t product : {kProductWired, kProductReceiver}) {
        Current().CurrentDPILevelValue = 0;
        mouse.PushInputReport(product, Announcement(kAnnouncementDpiPolling, 1, 5));
        ASSERT_EQ(ui.RunWhenPosted(1), 1);
        EXPECT_EQ(Current().CurrentDPILevelValue, 4);
    }

    // The receiver's listener ends with its device; the poll tick's watchdog finds it
    // present again and starts it anew.
    mouse.SetHotplugListener(nullptr);
    mouse.Unplug(kProductReceiver);
    // Unplugged with no listener attached, so only the ended read stops the receiver's thread;
    // discovery still holds the product.
    ASSERT_TRUE(Eventually([&] { return !discovery.ListenerRunning(kProductReceiver); }));
    mouse.Plug(kProductReceiver);
    engine.SetPollCounter(kPollEvery);
    scheduler.StartTimer(kTimerPoll, kPollTickMs);
    scheduler.Advance(kPollTickMs);
    EXPECT_TRUE(Eventually([&] { return discovery.ListenerRunning(kProductReceiver); }));
}

// Listener threads run in real time, not on the virtual scheduler, so the stop is timed with
// steady_clock.
TEST_F(TwoProductsTest, ShutdownWakesTheListenersFromTheirReadsAndJoinsThemWithinASecond) {
    discovery.ScanDevices();
    ASSERT_TRUE(Eventually([&] {
        return discovery.ListenerRunning(kProductWired) &&
               discovery.ListenerRunning(kProductReceiver);
    }));
    // Both sleep in reads without timeout now; nothing but the stop wakes them.
    const auto start = std::chrono::steady_clock::now();
    discovery.StopListeners();
    const auto took = std::chrono::steady_clock::now() - start;
    // A second of wall-clock time bounds the stop; the listeners must be woken, not left to end
    // their reads by themselves.
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_FALSE(discovery.ListenerRunning(kProductWired));
    EXPECT_FALSE(discovery.ListenerRunning(kProductReceiver));
    // A later scan starts them again.
    discovery.ScanDevices();
    EXPECT_TRUE(Eventually([&] { return discovery.ListenerRunning(kProductWired); }));
}

TEST_F(DiscoveryTest, PollTickQueriesEvery21SecondsAndTwoSecondsAfterARescan) {
    discovery.ScanDevices();
    Settle();
    auto statusTimes = [&] {
        std::vector<uint32_t> times;
        for (const ReceivedFrame& frame : mouse.Frames()) {
            if (frame.bytes[kFrameCommand] == kCommandStatus)
                times.push_back(frame.timeMs);
        }
        return times;
    };
    // A flush that shows the progress dialog resets the counter.
    Current().keys[1].code = {0x10, 0x08, 0};
    engine.RequestFlush(kChangeButtons);
    Settle();
    ASSERT_EQ(window.progress, 1);
    mouse.ClearFrames();
    // TickCount is the virtual clock in milliseconds; advancing 44000 ms covers two 21 s query
    // periods after the reset with room to spare.
    const uint32_t flushed = scheduler.TickCount();
    scheduler.Advance(44000);
    const std::vector<uint32_t> afterFlush = statusTimes();
    ASSERT_EQ(afterFlush.size(), 2u);
    // The tick that finds the counter at 20 comes 21 ticks after the reset.
    EXPECT_NEAR(static_cast<double>(afterFlush[0] - flushed), 21000.0, 1000.0);
    EXPECT_NEAR(static_cast<double>(afterFlush[1] - afterFlush[0]), 21000.0, 100.0);

    mouse.ClearFrames();
    const uint32_t arrived = scheduler.TickCount();
    // Plugging the receiver beside the wired mouse rescans, and a status query follows within 2000
    // ms.
    mouse.Plug(kProductReceiver);
    scheduler.Advance(2500);
    const std::vector<uint32_t> afterArrival = statusTimes();
    ASSERT_FALSE(afterArrival.empty());
    EXPECT_LE(afterArrival[0] - arrived, 2000u);
}

TEST_F(DiscoveryTest, BatteryDisplayAnimatesWhileChargingAndShowsNoMoreThanFull) {
    discovery.ScanDevices();
    // Level 60 while charging: five ticks draw animation steps 25, 50, 75, 100 and back to 25, one
    // per tick.
    link.ApplyStatusAnswer(BatteryAnswer(60, kChargeCharging));
    scheduler.Advance(5 * kPollTickMs);
    using Battery = testing_support::RecordingWindow::Battery;
    const std::vector<Battery> charging = {
        {60, 1, 25}, {60, 1, 50}, {60, 1, 75}, {60, 1, 100}, {60, 1, 25}};
    EXPECT_EQ(window.batteries, charging);

    window.batteries.clear();
    // A level of 150 while not charging reaches the display as 0, one draw in one tick.
    link.ApplyStatusAnswer(BatteryAnswer(150, kChargeNone));
    scheduler.Advance(kPollTickMs);
    ASSERT_EQ(window.batteries.size(), 1u);
    EXPECT_EQ(window.batteries[0].level, 0);
}

TEST_F(DiscoveryTest, IdlePollTimerWakesOnlyForTheStatusQueryAndForWhatTheBatteryShows) {
    int ticks = 0;
    // Replaces the fixture's handler to count poll ticks, still passing every id to engine and
    // then discovery.
    scheduler.SetTimerHandler([this, &ticks](int id) {
        ticks += id == kTimerPoll ? 1 : 0;
        engine.OnTimer(id) || discovery.OnTimer(id);
    });
    auto statusQueries = [&] {
        int queries = 0;
        for (const ReceivedFrame& frame : mouse.Frames())
            queries += frame.bytes[kFrameCommand] == kCommandStatus ? 1 : 0;
        return queries;
    };
    discovery.ScanDevices();
    Settle();
    // The first tick shows the battery, the first query (21 ticks on) the mouse's level.
    scheduler.Advance(22 * kPollTickMs);
    ASSERT_EQ(window.batteries.size(), 2u);
    // The mouse's own level, read by the first query, is 100.
    EXPECT_EQ(window.batteries[1].level, 100);

    // Nothing changes: the timer wakes for the queries only and nothing is drawn.
    window.batteries.clear();
    mouse.ClearFrames();
    ticks = 0;
    // 64 s of idle holds three 21 s query periods: three poll ticks, three queries and no battery
    // draw, since nothing changed.
    scheduler.Advance(64000);
    EXPECT_EQ(statusQueries(), 3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(window.batteries.empty());

    // Charging while the window is off the screen does not animate; shown, it does.
    window.onScreen = false;
    mouse.SetBattery(70, kChargeCharging);
    engine.SetPollCounter(kPollEvery);
    // Off the screen, the new level is drawn once and no animation steps follow.
    scheduler.Advance(3 * kPollTickMs);
    using Battery = testing_support::RecordingWindow::Battery;
    ASSERT_EQ(window.batteries.size(), 1u);
    EXPECT_EQ(window.batteries[0].level, 70);
    window.batteries.clear();
    window.onScreen = true;
    // Back on the screen the timer is armed again and each tick draws the next step: 100, 25, 50.
    discovery.ArmPollTimer();
    scheduler.Advance(3 * kPollTickMs);
    const std::vector<Battery> animated = {{70, 1, 100}, {70, 1, 25}, {70, 1, 50}};
    EXPECT_EQ(window.batteries, animated);

    // A query outside the tick that brings a new level: the display follows within a tick.
    window.batteries.clear();
    mouse.SetBattery(40, kChargeNone);
    // A query outside the tick brings level 40; one armed tick draws it, and the next ten ticks
    // wake the timer at most once since nothing else changes.
    link.QueryStatus();
    discovery.ArmPollTimer();
    scheduler.Advance(kPollTickMs);
    ASSERT_EQ(window.batteries.size(), 1u);
    EXPECT_EQ(window.batteries[0].level, 40);
    ticks = 0;
    scheduler.Advance(10 * kPollTickMs);
    EXPECT_LE(ticks, 1);
}

}  // namespace
}  // namespace ostrel
