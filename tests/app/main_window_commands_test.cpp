// The main window's own commands: the factory reset, hiding, the desktop's mouse settings, the
// shop link, the on-screen display on its message and timer, the support sequence, the wake-up
// of a mouse that has just come online, and the captions and names the controls get.
#include "app/main_window_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/product_config.h"
#include "base/utf.h"
#include "main_window_fixture.h"
#include "model/profile_defaults.h"
#include "ostrel_version.h"
#include "profile/profile_file.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/static_text.h"

namespace ostrel::app {
namespace {

class MainWindowCommandsTest : public MainWindowTest {
protected:
    // The click handler the window bound to the control with `id`, as its click would call it
    // (the control may lie in a hidden section).
    void Command(COstrelDlg& window, int id) {
        // FindAny also searches the controls of closed sections, so a command can be invoked
        // without first opening the section that holds its control.
        ui::CControlBase* control = window.Pages().Controls().FindAny(id);
        ASSERT_NE(control, nullptr) << id;
        // An unbound handler fails here; because an ASSERT inside a helper only returns from the
        // helper, the calling test goes on after the failure.
        ASSERT_TRUE(control->onClick) << id;
        control->onClick();
    }
    // Returns a reference into the record's settings table, so assigning through it renames the
    // profile in place.
    std::u16string& Name(ProfileRecord& record) {
        return At(record.settings, ProfileSetting::ProfileName).value;
    }
};

TEST_F(MainWindowCommandsTest, FactoryResetCancelledChangesNothingAndSendsNothing) {
    // The app settings are written with NeedPassword set to 0 before Run, so the window reads them
    // when it starts.
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        ProfileRecord& record = window.Config().CurrentRecord();
        record.DPIOffOnFlagValue = 0x03;
        const ProfileRecord before = record;
        // Frames sent while the window started are dropped, so the checks below see only what the
        // command itself sends.
        mouse->ClearFrames();
        // The fixture ends every modal other than the main window with this code, so the
        // confirmation is answered with Cancel.
        otherModalCode = ui::kIdCancel;
        const int modalsBefore = otherModalRuns;
        Command(window, kIdFactoryReset);
        // A single extra modal run is the confirmation alone; a reset that went ahead would also
        // open the progress dialog.
        EXPECT_EQ(otherModalRuns, modalsBefore + 1) << "only the confirmation";
        EXPECT_EQ(window.Config().CurrentRecord(), before);
        // Virtual time moves on so that anything the cancelled command had scheduled would have
        // been sent before the frames are checked.
        m_host.Advance(100);
        EXPECT_TRUE(mouse->Frames().empty());
        EXPECT_EQ(mouse->FactoryResets(), 0);
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, FactoryResetSendsOnlyTheResetAndKeepsTheName) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        ConfigStore& config = window.Config();
        // Slot 1 is made current and the view refreshed so the reset has to act on the current
        // slot rather than on slot 0.
        config.SetCurrentProfile(1);
        window.RefreshView();
        ProfileRecord& record = config.CurrentRecord();
        // The name, the DPI enable mask and a key name are all changed; the expected record below
        // takes the defaults and puts back only the name.
        Name(record) = u"Mine";
        record.DPIOffOnFlagValue = 0x03;
        record.keys[2].name = u"changed";
        const ProfileRecord otherBefore = config.Profile(0);
        mouse->ClearFrames();
        const int modalsBefore = otherModalRuns;
        Command(window, kIdFactoryReset);

        EXPECT_EQ(otherModalRuns, modalsBefore + 2) << "the confirmation and the progress";
        // Exactly one frame leaves for the mouse, and it is the reset command; no settings frames
        // follow it.
        ASSERT_EQ(Commands(), std::vector<uint8_t>{kCommandFactoryReset});
        EXPECT_EQ(mouse->Frames()[0].bytes[kFramePayload], 0xFF);
        EXPECT_EQ(mouse->FactoryResets(), 1);
        ProfileRecord expected;
        // The expected record is built the way the reset builds it, from slot index 1, the sensor
        // and the language, so it fits whatever sensor the virtual mouse reports.
        ResetProfileToDefaults(expected, 1, config.SensorId(), window.Language());
        Name(expected) = u"Mine";
        EXPECT_EQ(config.Profile(1), expected);
        EXPECT_EQ(config.Profile(0), otherBefore) << "only the current profile is reset";
        // The reset is also written to the slot's file, and parsing that file gives back the same
        // record.
        const auto saved = ReadTextFile(config.ProfileSlotPath(1));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*ParseProfileFile(*saved), expected);

        // The defaults are what the mouse holds now: the flush the reset raised sends nothing.
        EXPECT_EQ(window.Engine().ChangeFlags(), kChangeAll);
        // ChangeFlags reads kChangeAll before this point; once kFlushDelayMs passes the flags read
        // 0 and no frame is sent, because the link already holds these values.
        mouse->ClearFrames();
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(window.Engine().ChangeFlags(), 0u);
        EXPECT_TRUE(mouse->Frames().empty());
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, FactoryResetWaitsWhileTheMouseIsOfflineBehindTheReceiver) {
    WriteNeedPassword(u"0");
    // A receiver-only product whose mouse starts asleep, so the receiver answers while the mouse
    // behind it does not.
    VirtualMouse::Options asleep = Products(false, true);
    asleep.mouseAwake = false;
    Run(
        [&](COstrelDlg& window) {
            m_host.Advance(100);
            // The receiver itself is open; only the mouse behind it is set offline.
            ASSERT_TRUE(window.Link().ReceiverHandle().IsOpen());
            window.Link().SetMouseOnline(false);
            ProfileRecord& record = window.Config().CurrentRecord();
            record.DPIOffOnFlagValue = 0x03;
            // Flushing now pushes 0x03 to the link, so the DPI levels block captured next holds
            // the value that a reset would have overwritten.
            window.Pages().FlushNow(kChangeDeviceSettings);
            const ProfileRecord before = record;
            const ReportBlock levelsHeld = window.Link().Block(ShadowOf(kBlockDpiLevels));
            mouse->ClearFrames();
            const int modalsBefore = otherModalRuns;
            Command(window, kIdFactoryReset);
            // The only modal is the offline notice; the confirmation never opens, so nothing waits
            // on an answer from the user.
            EXPECT_EQ(otherModalRuns, modalsBefore + 1) << "the notice, no confirmation";
            EXPECT_FALSE(window.Language().Text(kTextMouseOffline).empty());
            m_host.Advance(100);
            const std::vector<uint8_t> sent = Commands();
            EXPECT_EQ(std::count(sent.begin(), sent.end(), kCommandFactoryReset), 0);
            EXPECT_EQ(window.Config().CurrentRecord(), before);
            // Neither the record nor the link's copy of the DPI levels block changed while the
            // mouse was offline.
            EXPECT_EQ(window.Link().Block(ShadowOf(kBlockDpiLevels)), levelsHeld);

            // Online again, the reset goes through.
            mouse->SetMouseAwake(true);
            window.Link().SetMouseOnline(true);
            // otherModalCode still holds its default kIdOk, so this time the confirmation is
            // accepted and the reset runs once.
            Command(window, kIdFactoryReset);
            EXPECT_EQ(mouse->FactoryResets(), 1);
            // The defaults have replaced the 0x03 mask that was set before the first attempt.
            EXPECT_NE(window.Config().CurrentRecord().DPIOffOnFlagValue, 0x03);
            window.Exit();
        },
        asleep);
}

TEST_F(MainWindowCommandsTest, AFailedSaveOfTheResetIsReported) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        ConfigStore& config = window.Config();
        const fs::path file = config.ProfileSlotPath(config.CurrentProfile());
        // A folder where the file should be: the atomic write cannot replace it.
        fs::remove(file);
        fs::create_directories(file / "blocker");
        Command(window, kIdFactoryReset);
        // The window keeps the path of the failed write, and Failing reports it for this slot
        // file.
        EXPECT_TRUE(window.Saves().Failing(file));
        // The blocking folder is removed so the slot path is free again before the window exits.
        fs::remove_all(file);
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, HideCommandsAndTheFlushBeforeHiding) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        // Hiding and then the wake-up message brings the window back; the wake-up message is the
        // same one a second start of the program sends.
        window.HideMainWindow();
        EXPECT_FALSE(m_host.IsVisible(window.Handle()));
        m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
        ASSERT_TRUE(m_host.IsVisible(window.Handle()));

        mouse->ClearFrames();
        window.Config().CurrentRecord().DPIOffOnFlagValue = 0x07;
        window.Engine().RequestFlush(kChangeDeviceSettings);
        // The pending DPI change is sent at once instead of waiting for kFlushDelayMs, and only
        // then is the window hidden.
        window.Commands()->OnFlushAndHide();
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels}) << "without waiting";
        EXPECT_FALSE(m_host.IsVisible(window.Handle()));
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, DesktopMouseSettingsOrANoticeThatThereAreNone) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        const int modalsBefore = otherModalRuns;
        Command(window, kIdSystemMouseSettings);
        // The recording shell counts a start only while mouseSettingsInstalled is true, and the
        // window shows nothing else when the start succeeds.
        EXPECT_EQ(shell.mouseSettingsStarts, 1);
        EXPECT_EQ(otherModalRuns, modalsBefore);
        shell.mouseSettingsInstalled = false;
        // With no desktop settings installed, OpenMouseSettings returns false and the window
        // answers with a notice instead.
        Command(window, kIdSystemMouseSettings);
        EXPECT_EQ(otherModalRuns, modalsBefore + 1) << "the notice";
        EXPECT_FALSE(window.Language().Text(kTextNoMouseSettings).empty());
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, VersionShopLinkCaptionsAndNames) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        const LayoutControls& controls = window.Pages().Controls();
        // The version text joins the label, a colon and the program version with no space between
        // them.
        EXPECT_EQ(controls.Find<ui::CStaticText>(kIdVersion)->GetText(),
                  window.Language().Text(kTextVersionLabel) + u":" + Utf8ToUtf16(kProgramVersion));
        const std::string_view shop = kShopAddress;
        auto* link = controls.Find<ui::CLinkButton>(kIdShopLink);
        // The link is shown only when kShopAddress is non-empty, and its command opens one address
        // then and none otherwise, so the test holds whichever value the build provides.
        EXPECT_EQ(link->Visible() != 0, !shop.empty());
        Command(window, kIdShopLink);
        EXPECT_EQ(shell.openedAddresses.size(), shop.empty() ? 0u : 1u);

        EXPECT_EQ(controls.FindAny(kIdTabLighting)->GetText(), u"Lighting");
        EXPECT_EQ(controls.FindAny(kIdApply)->GetText(), u"Apply");
        EXPECT_EQ(controls.FindAny(kIdExit)->AccessibleName(), u"Close");
        EXPECT_EQ(controls.FindAny(kIdMinimise)->AccessibleName(), u"Minimise");
        EXPECT_EQ(controls.FindAny(kIdProfileAdd)->AccessibleName(), u"Add Profile");
        EXPECT_EQ(controls.FindAny(kIdDecoration)->AccessibleName(), u"Mouse buttons");
        // The decoration's tagged parts are named by their number: tag 3 gives "3", and tag
        // kNumberChipTag + 9 gives "9".
        EXPECT_EQ(controls.FindAny(kIdDecoration, 3)->AccessibleName(), u"3");
        EXPECT_EQ(controls.FindAny(kIdDecoration, kNumberChipTag + 9)->AccessibleName(), u"9");
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, TheDpiDisplayComesOnItsMessageAlsoWhileHiddenAndGoesByItsTimer) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        ProfileRecord& record = window.Config().CurrentRecord();
        // The mask 0b10101 enables levels 1, 3 and 5, so position 1 is the second enabled level,
        // bit 2, which the display shows as DPI-3.
        record.DPIOffOnFlagValue = 0b10101;
        window.SetCurrentLevelPosition(1);
        window.HideMainWindow();
        m_host.SendMessage(window.Handle(), kMessageDpiDisplay, 0, 0);
        // A DPI display message with wParam 0 opens nothing.
        EXPECT_EQ(window.Commands()->Display().Display(), nullptr) << "wParam 0 is ignored";
        m_host.SendMessage(window.Handle(), kMessageDpiDisplay, 1, 0);
        const COSDDialog* display = window.Commands()->Display().Display();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->Text().level, u"DPI-3");
        EXPECT_TRUE(m_host.IsVisible(display->Window()));
        // The display opens while the main window stays hidden.
        EXPECT_FALSE(m_host.IsVisible(window.Handle()));
        unsigned closedAfter = 0;
        // Time moves in 10 ms steps for up to 2.5 s, and the loop records the first step at which
        // the display has gone.
        for (unsigned ms = 10; ms <= 2500 && closedAfter == 0; ms += 10) {
            m_host.Advance(10);
            if (window.Commands()->Display().Display() == nullptr)
                closedAfter = ms;
        }
        // The display closes by its own timer somewhere between 1.5 s and 1.8 s after it opened.
        EXPECT_GE(closedAfter, 1500u);
        EXPECT_LE(closedAfter, 1800u);
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, TheSupportSequenceShowsTheSupportLine) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        const std::string_view letters = kSupportLetters;
        const int modalsBefore = otherModalRuns;
        auto type = [&](std::string_view keys) {
            for (char key : keys)
                m_host.KeyDown(key);
        };
        type(letters);
        m_host.KeyDown(ui::kVkReturn);
        type(letters);
        // The letters typed before Enter do not count, and one run of the letters after Enter is
        // not yet enough.
        EXPECT_EQ(otherModalRuns, modalsBefore) << "Enter starts over";
        type(letters);
        // The support line opens once the letters have been typed twice with no Enter between the
        // two runs.
        EXPECT_EQ(otherModalRuns, modalsBefore + 1);
        window.Exit();
    });
}

TEST_F(MainWindowCommandsTest, ASecondStartShowsTheWindowWhenTheWokenMouseAnswersOnline) {
    WriteNeedPassword(u"0");
    Run(
        [&](COstrelDlg& window) {
            m_host.Advance(100);
            window.HideMainWindow();
            // The last status answer saw the mouse asleep; it has woken since.
            window.Link().SetMouseOnline(false);
            mouse->SetMouseAwake(true);
            m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
            // The wake-up message asks the mouse again; because it now answers online, the window
            // is shown and restored rather than left minimised.
            EXPECT_TRUE(m_host.IsVisible(window.Handle()));
            EXPECT_FALSE(m_host.IsMinimized(window.Handle()));

            window.HideMainWindow();
            window.Link().SetMouseOnline(false);
            mouse->SetMouseAwake(false);
            m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
            // With the mouse still asleep, the same message leaves the window hidden.
            EXPECT_FALSE(m_host.IsVisible(window.Handle())) << "still asleep";
            window.Exit();
        },
        Products(false, true));
}

TEST_F(MainWindowCommandsTest, TheBatteryFollowsTheMouseOnThePollTimer) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        auto* percent = window.Pages().Controls().Find<ui::CStaticText>(kIdBatteryPercent);
        mouse->SetBattery(42, 0);
        // 21 s of virtual time lets the poll timer read the battery from the mouse; the percentage
        // comes from that reading, not from the initial one.
        m_host.Advance(21000);
        EXPECT_EQ(percent->GetText(), u"42%");
        mouse->SetBattery(43, 1);
        m_host.Advance(21000);
        // A charging flag of 1 hides the percentage text even though a level was reported.
        EXPECT_EQ(percent->Visible(), 0) << "charging hides the percentage";
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app
