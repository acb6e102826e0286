// The real program under Xvfb against damaged data folders and a mouse that comes and goes: a
// configuration that cannot be read is left alone across starts with one notice each, a kill at
// any rename of a save leaves the target whole and the next start removes the temporary file, and
// the virtual mouse's products unplugged or replugged at once keep the program on the mouse.
#include <gtest/gtest.h>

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
#include <vector>

#include "base/text_file.h"
#include "device/report_blocks.h"
#include "profile/profile_file.h"
#include "ui/attention_dlg.h"
#include "x_session.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

const QString kProgram = OSTREL_PROGRAM_BINARY;
constexpr int kMainWidth = 1127;
constexpr int kMainHeight = 740;

// Every entry of a folder: a file with its bytes, a link with its target.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::error_code error;
        if (fs::is_symlink(entry.symlink_status(error))) {
            contents[name] = "-> " + fs::read_symlink(entry.path(), error).string();
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        contents[name] = {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    return contents;
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (IsLeftoverTemporaryName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// A frame of the frame log: milliseconds since the start and the command byte.
struct LoggedFrame {
    long timeMs;
    int command;
};

std::vector<LoggedFrame> ReadFrameLog(const fs::path& path) {
    std::vector<LoggedFrame> frames;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        const size_t space = line.find(' ');
        if (line.rfind("violation", 0) == 0 || space == std::string::npos ||
            line.size() < space + 1 + 2 * (kFrameCommand + 1))
            continue;
        frames.push_back({std::stol(line.substr(0, space)),
                          std::stoi(line.substr(space + 1 + 2 * kFrameCommand, 2), nullptr, 16)});
    }
    return frames;
}

class UnreadableFilesTest : public ::testing::Test {
protected:
    fs::path DataFolder() const { return m_session.Home() / ".local/share/QuenbyData20231103B"; }
    fs::path ConfigFolder() const { return DataFolder() / "config"; }
    fs::path LogFile() const { return m_session.Home() / ".local/state/ostrel/ostrel.log"; }

    std::optional<Geometry> MainWindow() {
        for (const Geometry& window : FindWindows(m_session, "^Tessel-12 Gaming mouse$")) {
            if (window.width == kMainWidth && window.height == kMainHeight)
                return window;
        }
        return std::nullopt;
    }

    size_t Notices() {
        size_t notices = 0;
        for (const Geometry& window : FindWindows(m_session, "^Tessel-12 Gaming mouse$")) {
            // The box grows to fit a longer text: at least its design size.
            if (window.width >= ui::CAttentionDlg::kDesignWidth &&
                window.height >= ui::CAttentionDlg::kDesignHeight && window.width < kMainWidth) {
                ++notices;
            }
        }
        return notices;
    }

    size_t LogLines(const std::string& part) {
        size_t count = 0;
        std::ifstream log(LogFile());
        for (std::string line; std::getline(log, line);)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    void Stop(QProcess* program) {
        ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
        ASSERT_TRUE(program->waitForFinished(kSettleTimeoutMs));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0);
    }

    // One start that runs until its main window shows, then ends.
    void StartAndStop(const QStringList& arguments = {"--virtual-mouse"}) {
        QProcess* program = m_session.StartProgram(kProgram, arguments);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs))
            << "the main window did not show";
        Stop(program);
    }

    XSession m_session;
};

TEST_F(UnreadableFilesTest, AConfigurationLinkLoopIsLeftAloneAcrossThreeStartsWithANotice) {
    ASSERT_EQ(m_session.Start(true), "");
    StartAndStop();
    // The user's data: a changed profile and older copies of bad files beside the originals.
    const fs::path slot = ConfigFolder() / "default1.psf";
    auto lines = ReadTextFile(slot);
    ASSERT_TRUE(lines);
    auto record = ParseProfileFile(*lines);
    ASSERT_TRUE(record);
    record->settings[0].value = u"the user's own";
    ASSERT_TRUE(WriteTextFile(slot, FormatProfileFile(*record)));
    std::ofstream(ConfigFolder() / "default1.psf.bad", std::ios::binary) << "an older copy";
    std::ofstream(ConfigFolder() / "config.ini.20261101T101010Z-1.bad") << "older still";
    fs::rename(ConfigFolder() / "config.ini", ConfigFolder() / "config.ini.real");
    fs::create_symlink("config.loop", ConfigFolder() / "config.ini");
    fs::create_symlink("config.ini", ConfigFolder() / "config.loop");
    const std::map<std::string, std::string> before = FolderContents(ConfigFolder());

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        QProcess* program = m_session.StartProgram(kProgram, {"--virtual-mouse"});
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs));
        EXPECT_TRUE(XSession::WaitFor([&] { return Notices() == 1; })) << "no notice";
        if (start == 1) {
            QThread::msleep(1000);  // the box paints after it maps
            Keep(m_session.Screenshot(), "unreadable_configuration_notice.png");
        }
        EXPECT_EQ(LogLines("not read: " + (ConfigFolder() / "config.ini").string()),
                  static_cast<size_t>(start));
        Stop(program);
        EXPECT_EQ(FolderContents(ConfigFolder()), before);
    }
}

// Each rename of a start that rewrites everything (a bad configuration: the copies, itself, five
// profiles) killed in turn: the target is whole, and the next start leaves no temporary file.
TEST_F(UnreadableFilesTest, AKillAtEachRenameLeavesTheTargetWholeAndNoTemporaryFileAfterwards) {
    if (m_session.Run("strace", {"-V"}).exitCode != 0)
        GTEST_SKIP() << "strace is missing (scripts/install-deps installs it)";
    ASSERT_EQ(m_session.Start(true), "");
    StartAndStop();
    const std::map<std::string, std::string> good = FolderContents(ConfigFolder());
    // The first rename is the wake-up socket's; the next twelve are the data folder's: each
    // profile's and the configuration's copy and the file itself.
    for (int rename = 2; rename <= 13; ++rename) {
        SCOPED_TRACE("kill at rename " + std::to_string(rename));
        fs::remove_all(ConfigFolder());
        fs::create_directories(ConfigFolder());
        for (const auto& [name, bytes] : good)
            std::ofstream(ConfigFolder() / name, std::ios::binary) << bytes;
        std::ofstream(ConfigFolder() / "config.ini", std::ios::binary | std::ios::trunc)
            << "not a configuration";
        const std::map<std::string, std::string> before = FolderContents(ConfigFolder());

        const QString when =
            QString("inject=rename,renameat,renameat2:signal=KILL:when=%1").arg(rename);
        QProcess* killed = m_session.StartProgram(
            "strace", {"-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e", when,
                       kProgram, "--virtual-mouse"});
        ASSERT_NE(killed, nullptr);
        ASSERT_TRUE(killed->waitForFinished(kStartTimeoutMs));
        ASSERT_FALSE(MainWindow().has_value());
        ASSERT_FALSE(TemporaryFiles(ConfigFolder()).empty()) << "the kill left no temporary file";
        // What existed is either as it was or whole; the new copies and files are whole.
        for (const auto& [name, bytes] : FolderContents(ConfigFolder())) {
            if (IsLeftoverTemporaryName(name))
                continue;
            const auto old = before.find(name);
            const bool asBefore = old != before.end() && old->second == bytes;
            // A copy holds all of some file as it was; a file is whole when it reads whole.
            const bool copy = name.size() > 4 && name.substr(name.size() - 4) == ".bad";
            bool whole = !copy && ReadFileBytes(ConfigFolder() / name).outcome == ReadOutcome::Read;
            for (const auto& [original, originalBytes] : before)
                whole =
                    whole || (copy && name.rfind(original + ".", 0) == 0 && bytes == originalBytes);
            EXPECT_TRUE(asBefore || whole) << name;
        }
        StartAndStop();
        EXPECT_TRUE(TemporaryFiles(ConfigFolder()).empty());
        auto profile = ReadTextFile(ConfigFolder() / "default0.psf");
        ASSERT_TRUE(profile);
        EXPECT_TRUE(ParseProfileFile(*profile));
    }
}

// With both products, the mouse unplugged at 5 s: the program goes on through the receiver, and
// the status query after the rescan reaches it.
TEST_F(UnreadableFilesTest, BothProductsWithTheMouseUnpluggedRunOnTheReceiver) {
    ASSERT_EQ(m_session.Start(true), "");
    const fs::path script = m_session.Home() / "script.txt";
    const fs::path frames = m_session.Home() / "frames.log";
    std::ofstream(script) << "5000 unplug mouse\n";
    QProcess* program =
        m_session.StartProgram(kProgram, {"--virtual-mouse=both", "--virtual-mouse-script",
                                          QString::fromStdString(script.string()), "--frame-log",
                                          QString::fromStdString(frames.string())});
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs));
    auto queryAfter = [&frames](long ms) {
        for (const LoggedFrame& frame : ReadFrameLog(frames)) {
            if (frame.timeMs > ms && frame.command == kCommandStatus)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(XSession::WaitFor([&] { return queryAfter(5000); }, 15000))
        << "no status query reached the receiver after the unplug";
    EXPECT_EQ(program->state(), QProcess::Running);
    EXPECT_TRUE(MainWindow().has_value());
    Stop(program);
}

// The mouse unplugged and plugged back at the same moment: its DPI press still arrives, and the
// next status query reaches it through a handle on the new node.
TEST_F(UnreadableFilesTest, AMouseRepluggedAtOnceIsReachedByTheNextStatusQuery) {
    ASSERT_EQ(m_session.Start(true), "");
    const fs::path script = m_session.Home() / "script.txt";
    const fs::path frames = m_session.Home() / "frames.log";
    std::ofstream(script) << "3000 unplug\n3000 plug\n4000 dpi-button\n";
    QProcess* program =
        m_session.StartProgram(kProgram, {"--virtual-mouse", "--virtual-mouse-script",
                                          QString::fromStdString(script.string()), "--frame-log",
                                          QString::fromStdString(frames.string())});
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(XSession::WaitFor([&] { return MainWindow().has_value(); }, kStartTimeoutMs));
    bool reached = false;
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            for (const LoggedFrame& frame : ReadFrameLog(frames))
                reached = reached || (frame.timeMs > 4000 && frame.command == kCommandStatus);
            return reached;
        },
        25000))
        << "no status query reached the mouse after the replug";
    // The press reached the program: its level is saved with the profile.
    const fs::path slot = ConfigFolder() / "default0.psf";
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            auto lines = ReadTextFile(slot);
            auto record = lines ? ParseProfileFile(*lines) : Result<ProfileRecord>::Failure("");
            return record && record->CurrentDPILevelValue != 1;
        },
        20000))
        << "the DPI press was not saved";
    Stop(program);
}

}  // namespace
}  // namespace ostrel::testing
