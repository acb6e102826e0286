// The main window on the headless host with virtual time and the virtual mouse: start-up order,
// timers, tray, wake-up and the ways the program ends.
#include "app/ostrel_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <optional>

#include "main_window_fixture.h"
#include "profile/profile_file.h"
#include "ui/skin_resources.h"

namespace ostrel::app {
namespace {

namespace fs = std::filesystem;

// Run drives the window through the callback and returns the code it ended with. On the 1920x1080
// work area the window has its design size and is centred: left is (1920-1127)/2 = 396 and top is
// (1080-740)/2 = 170.
TEST_F(MainWindowTest, FirstStartLoadsEverythingAndOnlyAsksTheMouseItsStatus) {
    const int code = Run([&](COstrelDlg& window) {
        const ui::Rect rect = m_host.GetWindowRect(window.Handle());
        EXPECT_EQ(rect.Width(), 1127);
        EXPECT_EQ(rect.Height(), 740);
        EXPECT_EQ(rect.left, (1920 - 1127) / 2);
        EXPECT_EQ(rect.top, (1080 - 740) / 2);
        // NeedPassword starts it hidden; the mouse's status answer shows it.
        EXPECT_TRUE(m_host.IsVisible(window.Handle()));
        EXPECT_FALSE(m_host.IsMinimized(window.Handle()));
        EXPECT_TRUE(window.Link().WindowActive());
        EXPECT_TRUE(window.Link().WiredHandle().IsOpen());
        EXPECT_EQ(shell.trayIcons, 1);
        EXPECT_EQ(window.Language().Text(0), u"English");
        // Five seconds of virtual time let any timer due in that span fire before the command
        // check below.
        m_host.Advance(5000);
        window.Exit();
    });
    EXPECT_EQ(code, ui::kIdOk);
    // After exit, the config folder holds every file the first start writes.
    for (const char* file : {"config.ini", "default0.psf", "default4.psf", "Lan.txt", "Lan_EN.txt",
                             "LanSetting.ini"}) {
        EXPECT_TRUE(fs::exists(m_data.Path() / "config" / file)) << file;
    }
    // The status request is the only command sent in start-up and the five seconds after it.
    EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandStatus});
    EXPECT_TRUE(mouse->Violations().empty());
    EXPECT_EQ(shell.trayIcons, 0) << "the tray icon goes with the window";
}

// The expected widths are 1127 times 1.5, 1 and 2 (1690.5 is cut to 1690). A 2560x1440 area
// therefore gets scale 1.5, not the 1.33 its width ratio to 1920 would give.
TEST_F(MainWindowTest, UiScaleFollowsTheWorkArea) {
    const std::pair<ui::Rect, int> cases[] = {
        {{0, 0, 2560, 1440}, 1690}, {{0, 0, 1920, 1080}, 1127}, {{0, 0, 3840, 2160}, 2254}};
    for (const auto& [area, width] : cases) {
        m_host.SetWorkArea(area);
        Run([&](COstrelDlg& window) {
            EXPECT_EQ(m_host.GetWindowRect(window.Handle()).Width(), width);
            window.Exit();
        });
    }
}

TEST_F(MainWindowTest, TheWholePictureIsStretchedAtScaleTwo) {
    m_host.SetWorkArea({0, 0, 3840, 2160});
    QImage picture;
    Run([&](COstrelDlg& window) {
        // Render returns the window's pixels at scale 2, which is twice the design size.
        picture = m_host.Render(window.Handle());
        window.Exit();
    });
    const QImage design(QString::fromStdString(
        ui::ResourcePath(ui::kResourceMainWindowPicture, ui::ResourceKind::Bitmap)));
    ASSERT_EQ(design.size(), QSize(1127, 740));
    ASSERT_EQ(picture.size(), QSize(2254, 1480));
    // Points no control covers, across the window: each shows its design pixel, doubled.
    for (const QPoint point :
         {QPoint(1100, 700), QPoint(40, 730), QPoint(700, 20), QPoint(1120, 400)}) {
        // Masking with 0xFFFFFF compares only the colour bytes of the QRgb value and leaves out
        // alpha.
        EXPECT_EQ(picture.pixel(2 * point.x(), 2 * point.y()) & 0xFFFFFF,
                  design.pixel(point) & 0xFFFFFF)
            << point.x() << "," << point.y();
        // The diagonal neighbour matches too, so each design pixel fills a whole 2x2 block.
        EXPECT_EQ(picture.pixel(2 * point.x() + 1, 2 * point.y() + 1) & 0xFFFFFF,
                  design.pixel(point) & 0xFFFFFF);
    }
}

// With no product present, the window goes to the tray. The notice shows up as one new "create "
// line in the host log: there is none at 150 + 1800 = 1950 ms and one at 2050 ms.
TEST_F(MainWindowTest, NoDeviceShowsTheNoticeAfterTwoSeconds) {
    WriteNeedPassword(u"1");
    Run(
        [&](COstrelDlg& window) {
            m_host.Advance(150);
            EXPECT_FALSE(m_host.IsVisible(window.Handle())) << "hidden into the tray";
            // rfind with position 0 only tests whether the line starts with the prefix.
            auto windowsMade = [&] {
                return std::count_if(
                    m_host.Log().begin(), m_host.Log().end(),
                    [](const std::string& line) { return line.rfind("create ", 0) == 0; });
            };
            const auto before = windowsMade();
            m_host.Advance(1800);
            EXPECT_EQ(windowsMade(), before);
            m_host.Advance(100);
            EXPECT_EQ(windowsMade(), before + 1) << "the device-missing notice";
            window.Exit();
        },
        Products(false, false));
}

// A Wayland compositor never shows again a window that was minimised before it was shown: a
// window waiting for the mouse stays hidden, with a tray or without one, whatever asks it to go.
TEST_F(MainWindowTest, AWindowWaitingForTheMouseIsNeverMinimised) {
    WriteNeedPassword(u"1");
    // The same steps run once with a tray and once without one.
    for (const bool tray : {true, false}) {
        shell.tray = tray;
        Run(
            [&](COstrelDlg& window) {
                m_host.Advance(3000);
                window.Minimise();
                m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
                m_host.Advance(500);
                EXPECT_FALSE(m_host.IsVisible(window.Handle())) << "tray " << tray;
                EXPECT_FALSE(m_host.IsMinimized(window.Handle())) << "tray " << tray;
                // The log holds no "minimize " line, so the host was never even asked to minimise.
                const bool minimised = std::any_of(
                    m_host.Log().begin(), m_host.Log().end(),
                    [](const std::string& line) { return line.rfind("minimize ", 0) == 0; });
                EXPECT_FALSE(minimised) << "tray " << tray;
                window.Exit();
            },
            Products(false, false));
    }
}

// With a tray, the minimise button hides the window and a wake-up message shows it again.
TEST_F(MainWindowTest, HideButtonsUseTheTrayOrTheTaskBar) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        const ui::Point minimise = CentreOf(kIdMinimise);
        m_host.Click(window.Handle(), minimise.x, minimise.y);
        EXPECT_FALSE(m_host.IsVisible(window.Handle()));
        m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
        EXPECT_TRUE(m_host.IsVisible(window.Handle()));
        window.Exit();
    });
    // Without a tray, the same button minimises to the task bar and the window stays visible.
    shell.tray = false;
    const int code = Run([&](COstrelDlg& window) {
        const ui::Point minimise = CentreOf(kIdMinimise);
        m_host.Click(window.Handle(), minimise.x, minimise.y);
        EXPECT_TRUE(m_host.IsMinimized(window.Handle()));
        EXPECT_TRUE(m_host.IsVisible(window.Handle()));
        // Without a tray the close button ends the program.
        m_host.ShowWindow(window.Handle(), ui::ShowMode::Show);
        const ui::Point exit = CentreOf(kIdExit);
        m_host.Click(window.Handle(), exit.x, exit.y);
    });
    // The close click alone ends Run here, with no Exit call.
    EXPECT_EQ(code, ui::kIdOk);
}

// PendingEndCode gives the code the window is set to end with. nullopt means neither key asked it
// to end.
TEST_F(MainWindowTest, EnterAndEscapeDoNotEndTheMainWindow) {
    WriteNeedPassword(u"0");
    std::optional<int> endedWith;
    Run([&](COstrelDlg& window) {
        m_host.KeyDown(ui::kVkReturn);
        m_host.KeyDown(ui::kVkEscape);
        endedWith = m_host.PendingEndCode(window.Handle());
        window.Exit();
    });
    EXPECT_EQ(endedWith, std::nullopt);
}

TEST_F(MainWindowTest, TrayEventsWakeAndOfferTheMenu) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        // The window is hidden first so that the effect of the double-click can be seen.
        m_host.ShowWindow(window.Handle(), ui::ShowMode::Hide);
        m_host.SendMessage(window.Handle(), kMessageTrayCallback, 7, kTrayDoubleClick);
        EXPECT_FALSE(m_host.IsVisible(window.Handle())) << "another tray id is ignored";
        m_host.SendMessage(window.Handle(), kMessageTrayCallback, kTrayIconId, kTrayDoubleClick);
        EXPECT_TRUE(m_host.IsVisible(window.Handle()));
        m_host.SendMessage(window.Handle(), kMessageTrayCallback, kTrayIconId, kTrayRightButtonUp);
        EXPECT_EQ(shell.menus, 1);
        // The menu's entries come from the loaded language table.
        EXPECT_EQ(shell.menuShow, window.Language().Text(kTextTrayShow));
        EXPECT_EQ(shell.menuExit, window.Language().Text(kTextTrayExit));
        // The tray exit command ends Run, so this callback needs no Exit.
        m_host.SendMessage(window.Handle(), kMessageCommand, kCommandTrayExit, 0);
    });
}

TEST_F(MainWindowTest, WakeUpAsksTheMouseWhenItIsNotKnownOnline) {
    Run([&](COstrelDlg& window) {
        // Start-up frames are dropped, so Commands shows only what the wake-up sends.
        mouse->ClearFrames();
        window.Link().SetMouseOnline(false);
        m_host.SendMessage(window.Handle(), kMessageWakeUp, 0, 0);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandStatus});
        window.Exit();
    });
}

// The name is changed in memory and a flush is requested. Exactly kFlushDelayMs later a save is
// still pending, and the tray exit must write it to the slot's file.
TEST_F(MainWindowTest, ExitWritesThePendingSave) {
    Run([&](COstrelDlg& window) {
        At(window.Config().CurrentRecord().settings, ProfileSetting::ProfileName).value =
            u"kept at exit";
        window.Engine().RequestFlush(kChangeDeviceSettings);
        m_host.Advance(kFlushDelayMs);
        ASSERT_TRUE(window.Engine().SavePending());
        m_host.SendMessage(window.Handle(), kMessageCommand, kCommandTrayExit, 0);
    });
    auto lines = ReadTextFile(m_data.Path() / "config" / "default0.psf");
    ASSERT_TRUE(lines);
    // The value written as the profile name is read back as the file's first setting.
    EXPECT_EQ(ParseProfileFile(*lines)->settings[0].value, u"kept at exit");
}

// Unplugging the only product ends Run with kIdOk, without any Exit call.
TEST_F(MainWindowTest, RemovalOfTheLastDeviceEndsTheProgram) {
    const int code = Run([&](COstrelDlg& window) {
        ASSERT_TRUE(window.Discovery().Connected());
        mouse->Unplug(kProductWired);
        m_host.Advance(10);  // the posted device change
    });
    EXPECT_EQ(code, ui::kIdOk);
}

}  // namespace
}  // namespace ostrel::app
