// ostrelctl driving the virtual mouse alone: what reaches the mouse, what is saved, and what
// is refused without touching anything.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "base/text_file.h"
#include "device/remote_request.h"
#include "model/settings_table.h"
#include "ostrelctl_run.h"
#include "profile/profile_file.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using ostrel::testing_support::OstrelctlTest;
using ostrel::testing_support::ReadBytes;
using ostrel::testing_support::ToolRun;
using ostrel::testing_support::WriteBytes;

// Two hex characters compared with the command field of a logged frame, which sits at offset 4 of
// the frame's hex text; ReadLog leaves out frames that carry it, so tests see what a command sent
// and not the status queries around it.
constexpr const char* kStatusCommand = "20";

// Every test starts from a data folder that a first "profile list" run has set up, so the slot
// files and config.ini that the helpers read exist before the test changes them.
class MouseCommandsTest : public OstrelctlTest {
protected:
    void SetUp() override {
        OstrelctlTest::SetUp();
        // The first run provisions the data folder as the program's first start does.
        const ToolRun list = Ostrelctl("profile list");
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a folder that was never set up.
        ASSERT_EQ(list.exitCode, 0) << list.err;
    }

    fs::path ConfigFolder() const { return m_folder / "data" / "QuenbyData20231103B" / "config"; }
    fs::path SlotFile(size_t slot) const {
        // Slot numbers map straight to file names, so slot 2 is default2.psf in the config folder.
        return ConfigFolder() / ("default" + std::to_string(slot) + ".psf");
    }
    // The frame log sits in the test folder, outside the data folder. Tests check whether it
    // exists to tell whether a run reached the virtual mouse at all.
    fs::path FrameLog() const { return m_folder / "frames.log"; }

    // Reads a slot with the same text decoding and profile parser the tool uses. A parse failure
    // is a non-fatal failure carrying its reason, and it returns a default record so the test can
    // go on.
    ostrel::ProfileRecord Slot(size_t slot) const {
        auto record = ostrel::ParseProfileFile(ostrel::DecodeTextFile(ReadBytes(SlotFile(slot))));
        EXPECT_TRUE(record) << record.reason();
        return record ? *record : ostrel::ProfileRecord{};
    }
    // Does the reverse of Slot, so a test can change a few fields of a parsed record and hand the
    // result to the tool.
    void WriteSlot(size_t slot, const ostrel::ProfileRecord& record) const {
        WriteBytes(SlotFile(slot), ostrel::EncodeTextFile(ostrel::FormatProfileFile(record)));
    }
    // Returns the value of the first entry whose key matches, turning each UTF-16 unit into one
    // char, which is enough for values such as CurrentProfile. A missing key gives "".
    std::string Setting(const std::u16string& key) const {
        auto entries = ostrel::ParseSettingsFile(
            ostrel::DecodeTextFile(ReadBytes(ConfigFolder() / "config.ini")));
        for (const ostrel::SettingEntry& entry : *entries) {
            if (entry.key == key)
                return std::string(entry.value.begin(), entry.value.end());
        }
        return "";
    }

    ToolRun OnVirtualMouse(const std::string& arguments) const {
        return Ostrelctl("--virtual-mouse --frame-log '" + FrameLog().string() + "' " + arguments);
    }

    // The frames of the log apart from the status queries, with their sequence numbers, and
    // every violation line.
    struct Logged {
        // Hex text of each frame that is not a status query, in log order.
        std::vector<std::string> frames;
        // The sequence byte of every frame, status queries included, so this can hold more entries
        // than frames.
        std::vector<int> sequence;
        // Lines that begin with "violation", kept whole.
        std::vector<std::string> violations;
    };
    Logged ReadLog() const {
        Logged logged;
        std::istringstream lines(ReadBytes(FrameLog()));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("violation", 0) == 0) {
                logged.violations.push_back(line);
                continue;
            }
            // The frame is the text after the first space. With no space, find gives npos, npos +
            // 1 wraps to 0, and the whole line is taken as hex.
            const std::string hex = line.substr(line.find(' ') + 1);
            // Hex characters 8 and 9 read in base 16 give the sequence number, so "0a" there gives
            // 10. A line too short or not hex throws, which fails the test.
            logged.sequence.push_back(std::stoi(hex.substr(8, 2), nullptr, 16));
            if (hex.substr(4, 2) != kStatusCommand)
                logged.frames.push_back(hex);
        }
        return logged;
    }
};

// Frames with the sequence number blanked: `frames` counts from 1, a run counts on from its
// status query.
std::vector<std::string> WithoutSequence(std::vector<std::string> frames) {
    // Puts ".." over the two sequence characters, so frames numbered from different starting
    // points compare equal. The vector is taken by value and the changed copy is returned.
    for (std::string& frame : frames)
        frame.replace(8, 2, "..");
    return frames;
}

// Splits with getline, so a trailing newline adds no empty last line: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Slot 2 is changed in three fields, so switching to it must send more than the defaults. The
// tool's "frames" command for slot 0 to slot 2 then gives the expected frames.
TEST_F(MouseCommandsTest, ProfileSwitchSendsWhatFramesShowsAndSavesTheCurrentProfile) {
    ostrel::ProfileRecord slot2 = Slot(2);
    slot2.keys[3].code = {0x70, 0x02, 0x04};
    slot2.CurrentDPILevelValue = 2;
    slot2.Lighting1OffOn = 0;
    WriteSlot(2, slot2);
    const ToolRun expected =
        Ostrelctl("frames '" + SlotFile(0).string() + "' '" + SlotFile(2).string() + "'");
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    // At least two expected lines keep the comparison below from passing on two empty lists.
    ASSERT_GE(Lines(expected.out).size(), 2u) << expected.out;

    const ToolRun run = OnVirtualMouse("profile switch 2 --json");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{\"profile\": 2}\n");
    const Logged logged = ReadLog();
    EXPECT_EQ(WithoutSequence(logged.frames), WithoutSequence(Lines(expected.out)));
    EXPECT_TRUE(logged.violations.empty());
    // The live run numbers every frame in its log, status queries included, as 1, 2, 3 and so on,
    // in order and with no gap.
    for (size_t i = 0; i < logged.sequence.size(); ++i)
        EXPECT_EQ(logged.sequence[i], int(i) + 1);
    // The switch is saved as the current profile in config.ini, and the list then marks slot 2,
    // named "Profile 3", as current.
    EXPECT_EQ(Setting(u"CurrentProfile"), "2");

    const ToolRun list = Ostrelctl("profile list --json");
    EXPECT_NE(list.out.find("{\"slot\": 2, \"name\": \"Profile 3\", \"shown\": true, "
                            "\"current\": true}"),
              std::string::npos)
        << list.out;
}

TEST_F(MouseCommandsTest, DpiLevelMovesAmongTheEnabledLevelsWithOneFrame) {
    ostrel::ProfileRecord slot0 = Slot(0);
    // Bit i enables level i + 1, so 0b10101 sets bits 0, 2 and 4. A current-level value of 0 is
    // the first enabled level, level 1.
    slot0.DPIOffOnFlagValue = 0b10101;  // levels 1, 3 and 5
    slot0.CurrentDPILevelValue = 0;
    WriteSlot(0, slot0);

    // A level that is off is refused with exit 1 before any frame goes out.
    const ToolRun off = OnVirtualMouse("dpi level 2");
    EXPECT_EQ(off.exitCode, 1);
    EXPECT_EQ(off.err, "ostrelctl: DPI level 2 is off\n");
    EXPECT_TRUE(ReadLog().frames.empty());

    const ToolRun run = OnVirtualMouse("dpi level 3");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const Logged logged = ReadLog();
    ASSERT_EQ(logged.frames.size(), 1u);
    // The one frame's command field, at hex offset 4, the same place ReadLog checks for the status
    // command.
    EXPECT_EQ(logged.frames[0].substr(4, 2), "05");  // the DPI levels
    EXPECT_TRUE(logged.violations.empty());
    // The mouse counts the current level among the enabled ones: level 3 is the second.
    EXPECT_EQ(Slot(0).CurrentDPILevelValue, 1);

    // Status reports the level by its number, 3, while the profile stores its index 1 among the
    // enabled levels.
    const ToolRun status = OnVirtualMouse("status --json");
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_NE(status.out.find("\"dpiLevel\": 3,"), std::string::npos) << status.out;
}

// As the DPI value dialog takes a typed value.
TEST_F(MouseCommandsTest, DpiSetTakesTheFirstStepOfTheSensorAtOrAboveTheValue) {
    struct Case {
        const char* arguments;
        const char* answer;
    };
    // The steps of sensor 0x3325 reach from 200 to 10000 DPI, by 100 up to 5000.
    const Case cases[] = {
        {"dpi set 2 1234 --json", "{\"level\": 2, \"dpi\": 1300}\n"},
        {"dpi set 2 1201 --json", "{\"level\": 2, \"dpi\": 1300}\n"},
        {"dpi set 2 1200 --json", "{\"level\": 2, \"dpi\": 1200}\n"},
        {"dpi set 3 5001 --json", "{\"level\": 3, \"dpi\": 5500}\n"},
        {"dpi set 8 1 --json", "{\"level\": 8, \"dpi\": 200}\n"},
        {"dpi set 8 100000 --json", "{\"level\": 8, \"dpi\": 10000}\n"},
    };
    // Each typed value becomes the first step at or above it, held within the sensor's range. 1234
    // and 1201 both go up to 1300 and 1200 stays as it is. 5001 goes to 5500, the next step past
    // 5000. 1 rises to the lowest step, 200, and 100000 falls to the highest, 10000.
    for (const Case& c : cases) {
        const ToolRun run = OnVirtualMouse(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << run.err;
        EXPECT_EQ(run.out, c.answer) << c.arguments;
    }
    EXPECT_TRUE(ReadLog().violations.empty());
}

TEST_F(MouseCommandsTest, ProfileApplyRefusesABadFileAndTakesAGoodOne) {
    const std::string before = ReadBytes(SlotFile(1));
    const fs::path bad = m_folder / "bad.psf";
    std::vector<std::u16string> lines = ostrel::FormatProfileFile(Slot(1));
    // Keeping only the first half of a valid file's lines makes the parser fail partway through,
    // so its error must name the file and a line.
    lines.resize(lines.size() / 2);
    WriteBytes(bad, ostrel::EncodeTextFile(lines));

    const ToolRun refused = OnVirtualMouse("profile apply '" + bad.string() + "' --slot 1");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(bad.string() + ": line "), std::string::npos) << refused.err;
    // The refused apply leaves slot 1 as it was, byte for byte.
    EXPECT_EQ(ReadBytes(SlotFile(1)), before);
    // Either no log was made or it holds nothing but status queries.
    EXPECT_FALSE(fs::exists(FrameLog()) && !ReadLog().frames.empty());

    ostrel::ProfileRecord good = Slot(0);
    good.settings[0].value = u"Imported";
    good.XYSetting[0] = 20;
    const fs::path goodFile = m_folder / "good.psf";
    WriteBytes(goodFile, ostrel::EncodeTextFile(ostrel::FormatProfileFile(good)));
    const ToolRun applied =
        OnVirtualMouse("profile apply '" + goodFile.string() + "' --slot 1 --json");
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(applied.out, "{\"slot\": 1, \"name\": \"Imported\"}\n");
    // The applied record matches the written one in every field, the new name included.
    EXPECT_EQ(Slot(1), good);
    // Another slot than the current one: the mouse gets nothing, and it need not be there.
    EXPECT_TRUE(ReadLog().frames.empty());
    good.settings[0].value = u"Without a mouse";
    WriteBytes(goodFile, ostrel::EncodeTextFile(ostrel::FormatProfileFile(good)));
    // Run without --virtual-mouse and still a success, so saving to a slot that is not current
    // needs no mouse.
    const ToolRun alone = Ostrelctl("profile apply '" + goodFile.string() + "' --slot 3");
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(Slot(3), good);
}

TEST_F(MouseCommandsTest, BadValuesAndUsageEndWithTheirExitStatus) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // Exit 2 marks usage errors: a missing or non-numeric argument, an option in the wrong place,
    // an unknown option or value, a frame log without the virtual mouse. Exit 1 marks a
    // well-formed value that is out of range or names a hidden profile. Every case writes nothing
    // to stdout and exactly one line to stderr.
    const Case cases[] = {
        {"--virtual-mouse profile switch", 2},
        {"--virtual-mouse profile switch two", 2},
        {"--virtual-mouse profile switch 5", 1},
        {"--virtual-mouse profile switch 4", 1},  // a hidden profile
        {"--virtual-mouse dpi level 0", 1},
        {"--virtual-mouse dpi set 3", 2},
        {"--virtual-mouse dpi set 9 800", 1},
        // Numbers past what the parser takes are out of range all the same, not misused words.
        {"--virtual-mouse profile switch 99999999999999999999", 1},
        {"--virtual-mouse dpi set 1 4294967296", 1},
        {"--virtual-mouse dpi level 000000000000000000001", 1},
        {"--virtual-mouse profile apply x.psf", 2},
        {"--virtual-mouse profile list --slot 1", 2},
        {"--virtual-mouse=lizard status", 2},
        {"--frame-log log status", 2},  // a frame log needs the virtual mouse
        {"--virtual-mouse status --colour", 2},
    };
    // config.ini is compared before and after all cases, so no refused run may have saved
    // anything.
    const std::string before = ReadBytes(ConfigFolder() / "config.ini");
    for (const Case& c : cases) {
        const ToolRun run = Ostrelctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.arguments;
    }
    EXPECT_EQ(ReadBytes(ConfigFolder() / "config.ini"), before);
}

TEST_F(MouseCommandsTest, ASecondRunWaitsForTheLockOfTheFirst) {
    const fs::path lockPath = m_folder / "run" / "ostrel.lock";
    // The test takes the tool's lock file with an exclusive flock from outside, so the run in the
    // thread must block.
    const int held = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ToolRun waited{};
    std::thread second([&] { waited = OnVirtualMouse("profile switch 1"); });
    // For 600 ms the blocked run must have left no frame log and kept the current profile at the 0
    // set up in SetUp.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Still waiting: nothing sent and nothing saved.
    EXPECT_FALSE(fs::exists(FrameLog()));
    EXPECT_EQ(Setting(u"CurrentProfile"), "0");
    ::close(held);
    // Closing the descriptor above drops the flock. Only then can the waiting run go on and save
    // slot 1.
    second.join();
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    EXPECT_EQ(Setting(u"CurrentProfile"), "1");
}

// A program on the socket that answers each connection's request with the next of `answers`
// and keeps the requests it got.
class FakeProgram {
public:
    FakeProgram(const fs::path& socketPath, std::vector<std::string> answers)
        : m_answers(std::move(answers)) {
        // Binding a Unix socket fails when the path already exists, so each case removes the
        // socket file after its fake program is done.
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The struct was zeroed, and at most size - 1 bytes are copied, so the last byte of
        // sun_path stays zero and the path is always terminated.
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_listener, 8), 0);
        // Serves one connection per answer, in order. A failed accept ends the loop before all
        // answers are used.
        m_thread = std::thread([this] {
            for (const std::string& answer : m_answers) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client < 0)
                    return;
                std::string line;
                char byte = 0;
                // Reads one byte at a time until a newline arrives or the peer stops sending, so
                // the request that is kept includes its newline.
                while (line.find('\n') == std::string::npos && ::recv(client, &byte, 1, 0) == 1)
                    line += byte;
                // Only this thread writes requests. Finish reads them after the join.
                requests.push_back(line);
                (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    // Joins the thread even when a fatal assertion leaves the test early.
    ~FakeProgram() { Finish(); }

    // Stops answering; the requests it got.
    const std::vector<std::string>& Finish() {
        // After the first join the thread is no longer joinable, so Finish may run from the test
        // and again from the destructor, and the listener is closed only once.
        if (m_thread.joinable()) {
            ::shutdown(m_listener, SHUT_RDWR);
            m_thread.join();
            ::close(m_listener);
        }
        return requests;
    }

private:
    std::vector<std::string> requests;
    std::vector<std::string> m_answers;
    int m_listener = -1;
    std::thread m_thread;
};

TEST_F(MouseCommandsTest, BesideAProgramItsAnswerDecidesWhatIsPrintedAndTheExitStatus) {
    using ostrel::FormatRemoteAnswer;
    using ostrel::RemoteExit;
    // Busy answers, whether the program is starting or a dialog is open, make ostrelctl send the
    // request again. The older NoMouse form of the busy answer is retried the same way.
    const std::string starting =
        FormatRemoteAnswer({RemoteExit::Busy, ostrel::kRemoteNotReady, {}});
    const std::string dialogOpen = FormatRemoteAnswer({RemoteExit::Busy, ostrel::kRemoteBusy, {}});
    // A program from before the Busy exit status answered busy as NoMouse.
    const std::string olderDialogOpen =
        FormatRemoteAnswer({RemoteExit::NoMouse, ostrel::kRemoteBusy, {}});
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"a result",
         {FormatRemoteAnswer({RemoteExit::Done, {}, "{\"profile\": 1}"})},
         0,
         "{\"profile\": 1}\n",
         ""},
        {"asked again while the program starts",
         {starting, starting, FormatRemoteAnswer({RemoteExit::Done, {}, "{\"profile\": 1}"})},
         0,
         "{\"profile\": 1}\n",
         ""},
        {"asked again while a dialog runs over the program's window",
         {dialogOpen, olderDialogOpen,
          FormatRemoteAnswer({RemoteExit::Done, {}, "{\"profile\": 1}"})},
         0,
         "{\"profile\": 1}\n",
         ""},
        {"the program's refusal and its exit status",
         {FormatRemoteAnswer({RemoteExit::Permission, "/dev/hidraw3: Permission denied", {}})},
         4,
         "",
         "ostrelctl: /dev/hidraw3: Permission denied\n"},
        {"a program from before the requests",
         {"error unknown request\n"},
         1,
         "",
         "ostrelctl: the running ostrel is too old to take requests; end it and try again\n"},
        {"an answer that cannot be read",
         {"{\"version\": 1, \"ok\": 3}\n"},
         1,
         "",
         "ostrelctl: the running ostrel's answer cannot be read: no \"ok\"\n"},
    };
    for (const Case& c : cases) {
        // A fresh fake program for each case, at the socket path where the tool looks for the
        // running program.
        FakeProgram program(m_folder / "run" / "ostrel.socket", c.answers);
        const ToolRun run = OnVirtualMouse("profile switch 1 --json");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        const std::vector<std::string>& requests = program.Finish();
        // As many requests as answers: the tool retried until it got a final answer, and not once
        // more.
        ASSERT_EQ(requests.size(), c.answers.size()) << c.name;
        EXPECT_EQ(requests[0], "{\"version\":1,\"request\":\"profile switch\",\"slot\":1}\n");
        // Removing the socket file lets the next case bind the same path.
        fs::remove(m_folder / "run" / "ostrel.socket");
    }
    // The program alone drove the mouse: nothing reached the virtual mouse of the option.
    EXPECT_FALSE(fs::exists(FrameLog()));
}

TEST_F(MouseCommandsTest, NamesAndReasonsReachTheTerminalWithTheirControlsEscaped) {
    using ostrel::FormatRemoteAnswer;
    using ostrel::RemoteExit;
    // A name from an imported profile file: an escape sequence, a bell and a C1 control.
    const std::string list = R"({"profiles": [{"slot": 0, "name": "Red\u001b[31m\u0007\u009b", )"
                             R"("current": true, "shown": true}]})";
    struct Case {
        const char* name;
        std::string answer;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"a profile name", FormatRemoteAnswer({RemoteExit::Done, {}, list}), 0,
         "* 0 Red\\u001b[31m\\u0007\\u009b\n", ""},
        {"the program's refusal",
         FormatRemoteAnswer({RemoteExit::BadInput, "x\x1b]0;title\x07.psf", {}}),
         int(RemoteExit::BadInput), "", "ostrelctl: x\\u001b]0;title\\u0007.psf\n"},
    };
    for (const Case& c : cases) {
        FakeProgram program(m_folder / "run" / "ostrel.socket", {c.answer});
        // A plain "profile list" is answered by the fake program. The "*" in its expected line
        // marks the current profile.
        const ToolRun run = Ostrelctl("profile list");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        program.Finish();
        fs::remove(m_folder / "run" / "ostrel.socket");
    }
}

// Whoever else made the socket, ostrelctl sends it nothing and runs nothing alone.
TEST_F(MouseCommandsTest, ASocketOfAnotherUserIsRefused) {
    // Only root can make the child take another user's ids.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    // The other user listens in a folder of its own; the socket is then moved where the
    // program's would be (a rename keeps the listener).
    const fs::path shared = m_folder / "shared";
    // The sticky, world-writable folder lets the child create its socket, and mode 0755 on the
    // test folder lets the child pass through it.
    fs::create_directories(shared);
    ::chmod(m_folder.c_str(), 0755);
    ::chmod(shared.c_str(), 01777);
    const fs::path planted = shared / "ostrel.socket";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups, gid and uid are all dropped before binding, so the socket belongs to the other
        // user. Exit codes 100 and 101 tell which step failed.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(100);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, planted.c_str(), sizeof address.sun_path - 1);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 1) != 0)
            ::_exit(101);
        (void)::write(ready[1], "r", 1);
        const int client = ::accept(listener, nullptr, nullptr);
        const std::string answer =
            ostrel::FormatRemoteAnswer({ostrel::RemoteExit::Done, {}, "{\"profile\": 1}"});
        (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::_exit(0);
    }
    char byte = 0;
    // Waits for the child's byte, so the rename happens only after the socket is bound and
    // listening.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    fs::rename(planted, m_folder / "run" / "ostrel.socket");

    // The tool must refuse the socket because of its owner: exit 1, a message naming the user id,
    // and no fallback to the virtual mouse.
    const ToolRun run = OnVirtualMouse("profile switch 1 --json");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is served by user 65534"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(FrameLog()));
}

// The runtime folder is checked before anything is asked or run alone; a folder that fails the
// checks stops the command with the reason.
TEST_F(MouseCommandsTest, ARuntimeFolderOthersMayEnterStopsTheCommand) {
    // Mode 0755 lets others enter the runtime folder. The refusal names the folder, its mode and
    // the wanted 0700, and no frame log shows that nothing ran alone.
    ASSERT_EQ(::chmod((m_folder / "run").c_str(), 0755), 0);
    const ToolRun run = OnVirtualMouse("profile switch 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ostrelctl: the runtime folder " + (m_folder / "run").string() +
                           " has mode 0755: others may enter it (0700 wanted)\n");
    EXPECT_FALSE(fs::exists(FrameLog()));
}

}  // namespace
