/*
 * Tests the sync engine through DeviceFixture, whose scheduler is advanced by hand so timers fire
 * at exact millisecond counts. An edit changes the current profile, then RequestFlush raises
 * change groups. After kFlushDelayMs the engine sends frames for what it finds to send. Progress
 * and the poll counter move only when frames went out, and a delayed save is armed that writes the
 * files kDelayedSaveMs after the last flush. A failed save stays pending and is retried,
 * SaveIfPending writes at once, and while the window is inactive or the receiver's mouse is
 * offline the raised groups are kept until a later flush can send them.
 */
#include "device/sync_engine.h"

#include <gtest/gtest.h>

#include "base/save_reporter.h"
#include "base/text_file.h"
#include "device_fixture.h"
#include "log_capture.h"
#include "model/settings_table.h"
#include "profile/profile_file.h"
#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::DeviceFixture;

class SyncEngineTest : public DeviceFixture {
protected:
    // Every test of this fixture starts with the wired product open.
    SyncEngineTest() { OpenProduct(kProductWired); }

    // Reduces the frames sent since the previous take to their command bytes; TakeFrames also
    // empties the record, so each call sees only new frames.
    std::vector<uint8_t> Commands() {
        std::vector<uint8_t> commands;
        for (const auto& frame : TakeFrames())
            commands.push_back(frame[kFrameCommand]);
        return commands;
    }
};

TEST_F(SyncEngineTest, TenEditsWithin20msMakeOneFlush) {
    // Ten edits 2 ms apart, 20 ms in all, bring no refresh. One more kFlushDelayMs produces a
    // single flush with one DPI-levels frame, and the flush timer is not left running.
    for (int edit = 0; edit < 10; ++edit) {
        Current().XYSetting[0] = static_cast<uint16_t>(edit);
        engine.RequestFlush(kChangeDeviceSettings);
        scheduler.Advance(2);
    }
    EXPECT_EQ(window.refreshes, 0);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels});
    EXPECT_FALSE(scheduler.Running(kTimerFlush));
}

// A profile switch raises every group (see current_profile_test.cpp); the groups not raised wait.
TEST_F(SyncEngineTest, AFlushSendsOnlyTheRaisedGroups) {
    // Before the switch, profile 1 is a copy of the current profile with a different power-down
    // time and one different lighting mode value.
    ProfileRecord& other = config.Profile(1);
    other = Current();
    At(other.settings, ProfileSetting::PowerDownTime).value = u"9";
    other.Lighting1ModeValue[0] = 4;
    config.SetCurrentProfile(1);
    engine.RequestFlush(kChangeButtons | kChangeDeviceSettings);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandLighting});
}

TEST_F(SyncEngineTest, ProgressFollowsOnlyFlushesThatSentFrames) {
    // A full flush here sends no frame: progress stays 0 and the poll counter keeps 7, yet the
    // save is still scheduled.
    engine.SetPollCounter(7);
    engine.RequestFlush(kChangeAll);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(engine.PollCounter(), 7);
    EXPECT_TRUE(engine.SavePending());
    EXPECT_TRUE(scheduler.Running(kTimerDelayedSave));

    // A changed key code does send a frame, so progress counts it and the poll counter is reset to
    // 0.
    Current().keys[1].code = {0x10, 0x04, 0};
    engine.RequestFlush(kChangeButtons);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(window.progress, 1);
    EXPECT_EQ(engine.PollCounter(), 0);

    // A device scan's flush is quiet once.
    Current().keys[1].code = {0x10, 0x02, 0};
    // The quiet request suppresses the progress count for this one flush only; Quiet is cleared
    // afterwards.
    engine.RequestQuietFlush(kChangeButtons);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(window.progress, 1);
    EXPECT_FALSE(engine.Quiet());
}

TEST_F(SyncEngineTest, DelayedSaveWritesTheFilesTenSecondsAfterTheLastFlush) {
    // Reads the profile name back from slot 0's file, or a marker when the file cannot be read;
    // settings[0] holds the name, as the assertion after the save shows.
    auto savedName = [this] {
        auto lines = ReadTextFile(config.ProfileSlotPath(0));
        return lines ? ParseProfileFile(*lines)->settings[0].value : u"unreadable";
    };
    At(Current().settings, ProfileSetting::ProfileName).value = u"saved later";
    config.SetCurrentProfileIndex(0);
    engine.RequestFlush(kChangeDeviceSettings);
    scheduler.Advance(kFlushDelayMs);
    // The second request, 5000 ms after the first flush, restarts the save timer. Its flush runs
    // kFlushDelayMs later, so 9999 ms after that flush nothing is written yet, and at 10000 ms the
    // file is written and the save timer stops.
    scheduler.Advance(5000);
    engine.RequestFlush(kChangeDeviceSettings);  // restarts the ten seconds
    scheduler.Advance(kFlushDelayMs + 9999);
    EXPECT_NE(savedName(), u"saved later");
    EXPECT_TRUE(engine.SavePending());
    scheduler.Advance(1);
    EXPECT_EQ(savedName(), u"saved later");
    EXPECT_FALSE(engine.SavePending());
    EXPECT_FALSE(scheduler.Running(kTimerDelayedSave));
}

TEST_F(SyncEngineTest, AFailedDelayedSaveStaysPendingAndIsTriedAgainUntilItSucceeds) {
    testing_support::LogCapture log;
    SaveReporter reporter;
    int notices = 0;
    reporter.SetNotify([&](const std::filesystem::path&, const Status&) { ++notices; });
    config.ReportSavesTo(&reporter);
    const std::string before = testing_support::ReadBytes(config.ProfileSlotPath(0));
    At(Current().settings, ProfileSetting::ProfileName).value = u"kept in memory";
    config.SetCurrentProfileIndex(0);

    // A plain file in place of the config folder makes every write fail: config.ini and each
    // profile slot give 1 + kProfileCount log lines, but only the first file gets a notice.
    testing_support::BlockedFolder blocked(m_folder / "config");
    engine.RequestFlush(kChangeDeviceSettings);
    scheduler.Advance(kFlushDelayMs + kDelayedSaveMs);
    EXPECT_TRUE(engine.SavePending());
    EXPECT_TRUE(scheduler.Running(kTimerDelayedSave));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(log.Take().size(), 1 + kProfileCount);
    // Retries every ten seconds, silent while nothing changes.
    scheduler.Advance(3 * kDelayedSaveMs);
    EXPECT_TRUE(engine.SavePending());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(log.Take().empty());

    // Before the next retry the slot file still holds its old bytes, so the failed attempts left
    // nothing behind. The retry after the restore writes the name kept in memory and clears the
    // reporter's failures.
    blocked.Restore();
    EXPECT_EQ(testing_support::ReadBytes(config.ProfileSlotPath(0)), before);
    scheduler.Advance(kDelayedSaveMs);
    auto saved = ReadTextFile(config.ProfileSlotPath(0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(ParseProfileFile(*saved)->settings[0].value, u"kept in memory");
    EXPECT_FALSE(engine.SavePending());
    EXPECT_FALSE(scheduler.Running(kTimerDelayedSave));
    EXPECT_FALSE(reporter.AnyFailing());
    // The reporter lives only in this test, so the config must stop reporting to it before it goes
    // out of scope.
    config.ReportSavesTo(nullptr);
}

TEST_F(SyncEngineTest, ShutdownWritesWhatNoSaveCouldWriteAndReportsIt) {
    EXPECT_TRUE(engine.SaveIfPending().Files().empty()) << "nothing pending, nothing written";

    At(Current().settings, ProfileSetting::ProfileName).value = u"at the end";
    // ScheduleSave marks the save pending without any flush. Inside the blocked scope every file
    // fails, and the save stays pending so the next call writes again.
    engine.ScheduleSave();
    {
        testing_support::BlockedFolder blocked(m_folder / "config");
        const SaveStatus failed = engine.SaveIfPending();
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Files().size(), 1 + kProfileCount);
        EXPECT_TRUE(engine.SavePending());
    }
    // Once the folder is back, the same call writes all 1 + kProfileCount files and clears the
    // pending save.
    const SaveStatus saved = engine.SaveIfPending();
    EXPECT_TRUE(saved) << saved.reason();
    EXPECT_EQ(saved.Files().size(), 1 + kProfileCount);
    EXPECT_FALSE(engine.SavePending());
    // The current profile's slot holds the name set before the failed attempt.
    auto lines = ReadTextFile(config.ProfileSlotPath(config.CurrentProfile()));
    ASSERT_TRUE(lines);
    EXPECT_EQ(ParseProfileFile(*lines)->settings[0].value, u"at the end");
}

TEST_F(SyncEngineTest, InactiveWindowIsHiddenAndFlushesWait) {
    // With the window inactive the hide watchdog hides it within 250 ms. The flush sends nothing,
    // keeps the buttons group raised in ChangeFlags, and schedules no save.
    link.SetWindowActive(false);
    scheduler.StartTimer(kTimerHideWatchdog, kHideWatchdogMs);
    Current().keys[0].code = {0x10, 0x02, 0};
    engine.RequestFlush(kChangeButtons);
    scheduler.Advance(250);
    EXPECT_EQ(window.hidden, 2);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(engine.ChangeFlags(), kChangeButtons);
    EXPECT_FALSE(engine.SavePending());
}

class OfflineReceiverTest : public DeviceFixture {
protected:
    // The options come from a static function because the base fixture is built with them before
    // any member exists. The link is made inactive and offline before the receiver product opens.
    OfflineReceiverTest() : DeviceFixture(Options()) {
        link.SetWindowActive(false);
        link.SetMouseOnline(false);
        OpenProduct(kProductReceiver);
    }
    static VirtualMouse::Options Options() {
        VirtualMouse::Options options;
        options.wired = false;
        options.receiver = true;
        options.mouseAwake = false;
        return options;
    }
};

TEST_F(OfflineReceiverTest, EditWhileOfflineReachesTheMouseOnceItIsOnline) {
    // An edit flushed while the mouse sleeps sends no frame.
    Current().XYSetting[2] = 40;
    engine.RequestFlush(kChangeDeviceSettings);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_TRUE(TakeFrames().empty());

    link.QueryStatus();  // asleep: the receiver answers offline
    EXPECT_FALSE(link.WindowActive());
    mouse.SetMouseAwake(true);
    link.QueryStatus();
    EXPECT_TRUE(link.WindowActive());
    EXPECT_EQ(window.shown, 1);
    // Frames sent when the mouse came online are dropped, so the next check sees only the flush's
    // frames.
    TakeFrames();

    // A request that raises nothing still sends the device settings kept from the offline edit:
    // one DPI-levels frame, after which the mouse's level 6 holds the step table's code at index
    // 40.
    engine.RequestFlush(0);  // any later request
    scheduler.Advance(kFlushDelayMs);
    const auto frames = TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][kFrameCommand], kCommandDpiLevels);
    EXPECT_EQ(mouse.Config().dpiLevels[6], config.StepTable().code[40]);
}

}  // namespace
}  // namespace ostrel
