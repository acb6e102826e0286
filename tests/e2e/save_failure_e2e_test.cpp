// The real program under Xvfb when its data folder cannot be written: a change of the mouse is
// kept in memory, the delayed save that fails shows one notice naming the file and the reason,
// the log says it, the old files stay as they were, the program goes on, and the first save
// after the folder is writable again writes the change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "app/failure_notice.h"
#include "app/startup_values.h"
#include "base/text_file.h"
#include "device/device_discovery.h"
#include "headless_host.h"
#include "profile/language.h"
#include "profile/profile_file.h"
#include "ui/attention_dlg.h"
#include "ui/toolkit_context.h"
#include "x_session.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

const QString kProgram = OSTREL_PROGRAM_BINARY;
const fs::path kProgramFolder = OSTREL_PROGRAM_FOLDER;
constexpr int kMainWidth = 1127;
constexpr int kMainHeight = 740;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// The delayed save comes ten seconds after the change; a failed one is tried again ten seconds
// later. Waits allow for a slow start on top.
constexpr int kDelayedSaveMs = 10000;
constexpr int kSaveWaitMs = kDelayedSaveMs + 6000;

// Root writes into a read-only folder all the same: its capability to override file modes
// does it. The program then runs without that capability (and the ones around it), so the
// kernel refuses it what it refuses any user; everything else of the run is unchanged.
const QStringList kWithoutOverride = {
    "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"};

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = {std::istreambuf_iterator<char>(file),
                                                      std::istreambuf_iterator<char>()};
    }
    return contents;
}

// The notice as the headless host paints it, with the language the program chose.
QImage RenderNoticeHeadless(const fs::path& configFolder, const fs::path& file, std::errc reason) {
    HeadlessHost host;
    ui::ResetToolkit();
    ui::Toolkit().SetProgramFolder(kProgramFolder);
    ui::Toolkit().SetHost(&host);
    ui::Toolkit().SetUiScale(app::UiScaleForWorkArea(kScreenWidth, kScreenHeight));
    LanguageTable language;
    LoadLanguage(configFolder, ui::UiScale(), language, kProgramFolder / "lang");
    ui::Toolkit().SetLanguage(&language);
    ui::Toolkit().SetFont(language.font);
    const std::u16string message = app::SaveFailureNoticeText(
        language, file, Status::Failure("", std::make_error_code(reason)));
    QImage picture;
    {
        ui::CAttentionDlg box(language.Text(kTextNotice), message, ui::kNoWindow);
        host.SetModalHandler([&](HeadlessHost& h, ui::WindowHandle window) {
            picture = h.Render(window).convertToFormat(QImage::Format_RGB32);
            h.KeyDown(ui::kVkEscape);
        });
        box.DoModal();
    }
    ui::Toolkit().SetLanguage(nullptr);
    ui::Toolkit().SetHost(nullptr);
    ui::ResetToolkit();
    return picture;
}

class SaveFailureTest : public ::testing::Test {
protected:
    void TearDown() override { SetWritable(true); }

    fs::path DataFolder() const { return m_session.Home() / ".local/share/QuenbyData20231103B"; }
    fs::path ConfigFolder() const { return DataFolder() / "config"; }
    fs::path LogFile() const { return m_session.Home() / ".local/state/ostrel/ostrel.log"; }

    void SetWritable(bool writable) {
        const fs::perms mode =
            writable ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec
                     : fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
        std::error_code error;
        for (const fs::path& folder : {DataFolder(), ConfigFolder()})
            fs::permissions(folder, mode, fs::perm_options::replace, error);
    }

    // How the program is started so that a read-only folder stops it; empty when nothing here
    // can (the reason is in `why`).
    std::optional<QStringList> Launcher(std::string& why) {
        QStringList launcher;
        if (::geteuid() == 0) {
            if (m_session.Run("setpriv", {"--version"}).exitCode != 0) {
                why = "running as root and setpriv (util-linux) is missing";
                return std::nullopt;
            }
            launcher = kWithoutOverride;
        }
        // The proof: the same launch cannot create a file in the read-only folder.
        const fs::path probe = ConfigFolder() / "probe";
        const QString probePath = QString::fromStdString(probe.string());
        if (launcher.isEmpty()) {
            m_session.Run("touch", {probePath});
        } else {
            m_session.Run("setpriv", QStringList(launcher) << "touch" << probePath);
        }
        if (fs::exists(probe)) {
            fs::remove(probe);
            why = "a read-only folder does not stop writes here";
            return std::nullopt;
        }
        return launcher;
    }

    QProcess* Start(const QStringList& launcher, const QStringList& arguments) {
        if (launcher.isEmpty())
            return m_session.StartProgram(kProgram, arguments);
        return m_session.StartProgram("setpriv", QStringList(launcher) << kProgram << arguments);
    }

    std::optional<Geometry> MainWindow() {
        for (const Geometry& window : FindWindows(m_session, "^Tessel-12 Gaming mouse$")) {
            if (window.width == kMainWidth && window.height == kMainHeight)
                return window;
        }
        return std::nullopt;
    }

    std::vector<Geometry> Notices() {
        std::vector<Geometry> notices;
        for (const Geometry& window : FindWindows(m_session, "^Tessel-12 Gaming mouse$")) {
            if (window.width == ui::CAttentionDlg::kDesignWidth &&
                window.height == ui::CAttentionDlg::kDesignHeight) {
                notices.push_back(window);
            }
        }
        return notices;
    }

    uint8_t SavedLevelPosition() {
        auto lines = ReadTextFile(ConfigFolder() / "default0.psf");
        if (!lines)
            return 0xFF;
        auto record = ParseProfileFile(*lines);
        return record ? record->CurrentDPILevelValue : 0xFF;
    }

    std::vector<std::string> NotSavedLines() {
        std::vector<std::string> lines;
        std::ifstream log(LogFile());
        for (std::string line; std::getline(log, line);) {
            if (line.find(" error: not saved: ") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    XSession m_session;
};

TEST_F(SaveFailureTest, AReadOnlyDataFolderShowsOneNoticeKeepsTheFilesAndTheNextSaveWrites) {
    ASSERT_EQ(m_session.Start(true), "");
    m_session.Run("xdotool", {"mousemove", "1", "1"});

    // The first start makes the data folder and its files.
    QProcess* first = m_session.StartProgram(kProgram, {"--virtual-mouse"});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs));
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(kSettleTimeoutMs));
    ASSERT_EQ(first->exitCode(), 0);
    ASSERT_NE(SavedLevelPosition(), 2);

    SetWritable(false);
    std::string why;
    const std::optional<QStringList> launcher = Launcher(why);
    if (!launcher)
        GTEST_SKIP() << why;
    const std::map<std::string, std::string> before = FolderContents(ConfigFolder());

    // The mouse's DPI button moves the level to the third position half a second in.
    const fs::path script = m_session.Home() / "mouse-script.txt";
    std::ofstream(script) << "500 dpi-button\n";
    QProcess* program = Start(*launcher, {"--virtual-mouse", "--virtual-mouse-script",
                                          QString::fromStdString(script.string())});
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs))
        << "the main window did not show";

    std::vector<Geometry> notices;
    ASSERT_TRUE(XSession::WaitFor([&] { return !(notices = Notices()).empty(); }, kSaveWaitMs))
        << "no notice after the delayed save";
    ASSERT_EQ(notices.size(), 1u);
    const QImage expected = RenderNoticeHeadless(ConfigFolder(), ConfigFolder() / "config.ini",
                                                 std::errc::permission_denied);
    QImage screen;
    EXPECT_TRUE(XSession::WaitFor([&] {
        screen = m_session.Screenshot();
        return DifferingPixels(screen, expected, notices[0].x, notices[0].y) == 0;
    })) << DifferingPixels(screen, expected, notices[0].x, notices[0].y)
        << " pixels differ from the notice of config.ini, Permission denied";
    Keep(screen, "save_failure_notice.png");

    const std::vector<std::string> logged = NotSavedLines();
    ASSERT_FALSE(logged.empty()) << "nothing in " << LogFile();
    EXPECT_NE(logged[0].find("not saved: " + (ConfigFolder() / "config.ini").string() + ": "),
              std::string::npos)
        << logged[0];
    EXPECT_NE(logged[0].find("Permission denied"), std::string::npos) << logged[0];

    // The retry ten seconds later fails alike: no second notice, no new log line.
    QThread::msleep(kDelayedSaveMs + 2000);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(NotSavedLines().size(), logged.size());
    EXPECT_EQ(program->state(), QProcess::Running);
    EXPECT_EQ(FolderContents(ConfigFolder()), before) << "the old files changed";

    SetWritable(true);
    EXPECT_TRUE(XSession::WaitFor([&] { return SavedLevelPosition() == 2; }, kSaveWaitMs))
        << "the next save did not write the change";
    EXPECT_EQ(program->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(kSettleTimeoutMs));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
}

}  // namespace
}  // namespace ostrel::testing
