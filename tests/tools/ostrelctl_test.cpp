/*
 * Tests for the ostrelctl command-line tool, each running the real binary through OstrelctlTest in
 * a fresh temporary folder and checking its exit code, standard output and standard error. Most
 * tests compare output byte for byte with fixture files, or round-trip profiles through
 * DecodeTextFile, ParseProfileFile, FormatProfileFile and EncodeTextFile to build inputs. The
 * failure tests hold the tool to exit 1 for unreadable input, 2 for a wrong command line and 3
 * when no mouse is found, each with a single line on standard error. A small JSON checker
 * validates the devices listing and counts its interfaces against what LinuxHidTransport
 * enumerates on the same machine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/text_file.h"
#include "ostrelctl_run.h"
#include "platform/hidraw/linux_hid_transport.h"
#include "profile/profile_file.h"
#include "test_files.h"

namespace {

using ostrel::testing_support::ReadBytes;
using ostrel::testing_support::WriteBytes;
namespace fs = std::filesystem;

using ostrel::testing_support::OstrelctlTest;
using ostrel::testing_support::ToolRun;

// Both folders come from build-time macros; every path built from them is wrapped in single quotes
// for the shell, so none may contain a single quote.
const std::string kFixtures = OSTREL_TOOL_FIXTURES_DIR;
const std::string kCoreFixtures = OSTREL_FIXTURES_DIR;

// The comparison is exact, trailing newline included, and nothing may be printed on standard
// error.
TEST_F(OstrelctlTest, ProfileDumpPrintsTheGoldenJson) {
    const ToolRun run =
        Ostrelctl("profile dump '" + kCoreFixtures + "/profile/every_field_changed.psf'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadBytes(kCoreFixtures + "/profile/every_field_changed.json"));
    EXPECT_EQ(run.err, "");
}

TEST_F(OstrelctlTest, DefaultsDumpBackToTheDefaultProfile) {
    const ToolRun defaults = Ostrelctl("profile defaults");
    ASSERT_EQ(defaults.exitCode, 0);
    // Written in binary mode so the bytes reach the file unchanged before they are dumped again.
    std::ofstream(m_folder / "defaults.psf", std::ios::binary) << defaults.out;
    const ToolRun dump = Ostrelctl("profile dump '" + (m_folder / "defaults.psf").string() + "'");
    EXPECT_EQ(dump.exitCode, 0);
    // With no options, the defaults must dump exactly like the fixture for slot 0 and sensor
    // 0x3325.
    EXPECT_EQ(dump.out, ReadBytes(kFixtures + "/defaults_slot0_sensor3325.json"));
}

TEST_F(OstrelctlTest, DefaultsFollowSlotSensorAndLanguage) {
    const ToolRun run = Ostrelctl("profile defaults --slot 0 --sensor 0x3389 --lang '" + kFixtures +
                                  "/small_language.txt'");
    ASSERT_EQ(run.exitCode, 0);
    auto record = ostrel::ParseProfileFile(ostrel::DecodeTextFile(run.out));
    ASSERT_TRUE(record) << record.reason();
    EXPECT_EQ(record->settings[0].value, u"Alpha");
    EXPECT_EQ(record->keys[0].name, u"Links");
    EXPECT_EQ(record->Lighting1Name, u"Welle");
    // The language file supplies the names and the sensor option supplies this XY table; both are
    // checked on the parsed record, not on the bytes.
    EXPECT_EQ(record->XYSetting, (std::array<uint16_t, 8>{3, 7, 15, 31, 49, 59, 59, 59}));

    const ToolRun slot3 = Ostrelctl("profile defaults --slot 3");
    ASSERT_EQ(slot3.exitCode, 0);
    // Slot 3 without a language file leaves the first setting's value empty.
    EXPECT_EQ(ostrel::ParseProfileFile(ostrel::DecodeTextFile(slot3.out))->settings[0].value, u"");
}

TEST_F(OstrelctlTest, TruncatedProfileFailsWithTheLineNumber) {
    std::string bytes = ReadBytes(kCoreFixtures + "/profile/every_field_changed.psf");
    auto lines = ostrel::DecodeTextFile(bytes);
    lines.resize(40);
    const fs::path truncated = m_folder / "truncated.psf";
    std::ofstream(truncated, std::ios::binary) << ostrel::EncodeTextFile(lines);

    const ToolRun run = Ostrelctl("profile dump '" + truncated.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 41:"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Entries must come out in the order of the ini file, since the output is compared with a fixed
// JSON file.
TEST_F(OstrelctlTest, SettingsDumpListsTheEntriesInFileOrder) {
    const ToolRun run = Ostrelctl("settings dump '" + kFixtures + "/config_default.ini'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadBytes(kFixtures + "/config_default.json"));

    // A missing settings file is an input error: exit 1 and exactly one line of explanation.
    const ToolRun missing = Ostrelctl("settings dump '" + (m_folder / "none.ini").string() + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

TEST_F(OstrelctlTest, FramesShowWhatAProfileSwitchSends) {
    const ToolRun held = Ostrelctl("profile defaults");
    ASSERT_EQ(held.exitCode, 0);
    auto record = ostrel::ParseProfileFile(ostrel::DecodeTextFile(held.out));
    ASSERT_TRUE(record);
    record->keys[3].code = {0x70, 0x02, 0x04};
    record->CurrentDPILevelValue = 2;
    // The held file keeps the tool's own bytes, while the switched file is re-encoded from the
    // edited record, so the two differ only in the key 3 code and the current DPI level.
    std::ofstream(m_folder / "held.psf", std::ios::binary) << held.out;
    std::ofstream(m_folder / "switched.psf", std::ios::binary)
        << ostrel::EncodeTextFile(ostrel::FormatProfileFile(*record));

    // Two changes between the profiles give two frame lines, each 33 bytes written as 66 hex
    // digits.
    const ToolRun run = Ostrelctl("frames '" + (m_folder / "held.psf").string() + "' '" +
                                  (m_folder / "switched.psf").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              // Button 3 goes to the mouse as its button 4; the sequence starts at 1.
              "0C0104000101040470020400000000000000000000000000000000000000000000\n"
              // Six levels, the third current; steps 6, 14, 22, 30, 51, 58 of sensor 0x3325.
              "0C010500020112363F07000F0017001F0034003B00000000000000000000000000\n");
    EXPECT_EQ(run.err, "");

    const ToolRun missing =
        Ostrelctl("frames '" + (m_folder / "held.psf").string() + "' nowhere.psf");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

TEST_F(OstrelctlTest, StatusDecodeReadsTheAnswerAsTheProgramDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"0C002000000000005A364B33000000250000960100010000000000000000000000",
         "{\"command\": 32, \"tag\": \"Z6K3\", \"online\": true, \"sensor\": \"0x3325\", "
         "\"battery\": 150, \"charge\": 1}\n"},
        {"0C0020000000000000000000000000550000280200000000000000000000000000",
         "{\"command\": 32, \"tag\": \"\\u0000\\u0000\\u0000\\u0000\", \"online\": null, "
         "\"sensor\": null, \"battery\": 100, \"charge\": 2}\n"},
    };
    for (const auto& [hex, json] : cases) {
        const ToolRun run = Ostrelctl(std::string("status decode ") + hex);
        EXPECT_EQ(run.exitCode, 0) << hex;
        EXPECT_EQ(run.out, json);
    }
}

// Whether `text` is one JSON value and nothing else; counts the members of every "interfaces"
// array.
class JsonChecker {
public:
    // Holds a reference, so the text must outlive the checker.
    explicit JsonChecker(const std::string& text) : m_text(text) {}

    // Meant to be called once: m_at is never reset, so a second call starts at the end and fails.
    bool Valid() {
        SkipSpace();
        if (!Value())
            return false;
        SkipSpace();
        return m_at == m_text.size();
    }
    // Adds up the elements of every array that is the direct value of an "interfaces" key, at any
    // depth.
    size_t interfaces = 0;

private:
    // Picks the value kind from its first character; numbers are only an optional minus and
    // digits, so "1.5" stops at the dot and the caller then fails on the leftover text.
    bool Value() {
        SkipSpace();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{')
            return Members();
        if (c == '[')
            return Elements(false);
        if (c == '"')
            return String(nullptr);
        // Matches the literal as a prefix only; in "truex" the "x" is left over and rejected by
        // the caller.
        for (const char* word : {"true", "false", "null"}) {
            if (m_text.compare(m_at, std::strlen(word), word) == 0) {
                m_at += std::strlen(word);
                return true;
            }
        }
        const size_t start = m_at;
        if (m_text[m_at] == '-')
            ++m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        // A lone "-" fails here because the last character taken is not a digit.
        return m_at > start && std::isdigit(static_cast<unsigned char>(m_text[m_at - 1]));
    }
    // Entered on the '{'; an empty object is accepted, otherwise keys, colons and values repeat
    // for as long as a comma follows.
    bool Members() {
        ++m_at;
        SkipSpace();
        if (Take('}'))
            return true;
        do {
            SkipSpace();
            std::string key;
            if (!String(&key))
                return false;
            SkipSpace();
            if (!Take(':'))
                return false;
            SkipSpace();
            // Only an array written directly after the key is counted; any other value for
            // "interfaces" is checked but adds nothing.
            const bool ok = key == "interfaces" && m_at < m_text.size() && m_text[m_at] == '['
                                ? Elements(true)
                                : Value();
            if (!ok)
                return false;
            SkipSpace();
        } while (Take(','));
        return Take('}');
    }
    // With countThem, each top-level element counts once, so {"interfaces": [{}, {}]} gives 2;
    // arrays nested inside the elements are not counted.
    bool Elements(bool countThem) {
        ++m_at;
        SkipSpace();
        if (Take(']'))
            return true;
        do {
            if (!Value())
                return false;
            if (countThem)
                ++interfaces;
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }
    bool String(std::string* out) {
        if (!Take('"'))
            return false;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            if (static_cast<unsigned char>(m_text[m_at]) < 0x20)
                return false;
            if (m_text[m_at] == '\\')
                ++m_at;
            if (out != nullptr && m_at < m_text.size())
                *out += m_text[m_at];
            ++m_at;
        }
        return Take('"');
    }
    bool Take(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }
    void SkipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }

    const std::string& m_text;
    size_t m_at = 0;
};

// The HID interfaces of the machine the test runs on, possibly none; the kernel test covers a
// mouse.
TEST_F(OstrelctlTest, DevicesListsEveryInterfaceAsJson) {
    // Whatever hardware is present, the listing must be one valid JSON object whose interface
    // count matches a direct enumeration.
    const ToolRun run = Ostrelctl("devices");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    JsonChecker json(run.out);
    EXPECT_TRUE(json.Valid()) << run.out;
    ostrel::hidraw::LinuxHidTransport transport;
    EXPECT_EQ(json.interfaces, transport.Enumerate().size()) << run.out;
    // rfind with position 0 checks that the output starts with this exact text.
    EXPECT_EQ(run.out.rfind("{\"interfaces\": [", 0), 0u) << run.out;
}

TEST_F(OstrelctlTest, StatusWithoutAMouseFailsWithTheReason) {
    ostrel::hidraw::LinuxHidTransport transport;
    // Any interface with the mouse vendor id skips the test, because the status command could then
    // find it.
    for (const ostrel::HidInterfaceInfo& info : transport.Enumerate()) {
        if (info.vendorId == ostrel::kMouseVendorId)
            GTEST_SKIP() << "a mouse is plugged in";
    }
    const ToolRun run = Ostrelctl("status");
    // Exit 3 stands for no mouse, per the exit-status list checked in the help test.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "ostrelctl: no mouse found (no feature interface of 248A:5B2E or 248A:5B2F)\n");
}

TEST_F(OstrelctlTest, MacroDumpShowsTheItemsAndTheMousesEventForm) {
    const ToolRun run = Ostrelctl("macro dump '" + kCoreFixtures + "/macro/three_stages.mlf'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"complete\": true"), std::string::npos);
    int items = 0;
    // Each "{"name"" opening marks one macro item.
    for (size_t at = run.out.find("{\"name\""); at != std::string::npos;
         at = run.out.find("{\"name\"", at + 1))
        ++items;
    EXPECT_EQ(items, 6);
    // Ctrl_L down, C down, 50 ms, C up, Ctrl_L up: the modifier by its bit, C (0x06) carrying
    // the delay, both releases with bit 7.
    EXPECT_NE(run.out.find("\"events\": \"200001303206B00006A00001\""), std::string::npos)
        << run.out;

    const ToolRun partial =
        Ostrelctl("macro dump '" + kCoreFixtures + "/macro/location_out_of_range.mlf'");
    // A location out of range still dumps with exit 0 but must be marked incomplete.
    EXPECT_EQ(partial.exitCode, 0);
    EXPECT_NE(partial.out.find("\"complete\": false"), std::string::npos);

    const fs::path wrong = m_folder / "wrong.mlf";
    // A file holding only a Settings section is refused as a macro file.
    WriteBytes(wrong, ostrel::EncodeTextFile({u"[Settings]", u"MacroKeyIndex=1"}));
    const ToolRun refused = Ostrelctl("macro dump '" + wrong.string() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

// Special files given to a dump: one line on standard error and exit 1, at once, whatever the
// file does to a reader (waits for a writer, never ends, fails to read, loops, is a folder).
TEST_F(OstrelctlTest, DumpsOfFilesThatCannotBeReadFailAtOnceWithOneLine) {
    const fs::path fifo = m_folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("loop-b", m_folder / "loop-a");
    fs::create_symlink("loop-a", m_folder / "loop-b");
    fs::create_directory(m_folder / "folder");
    const std::string files[] = {fifo.string(), "/dev/zero", "/proc/self/mem",
                                 (m_folder / "loop-a").string(), (m_folder / "folder").string()};
    for (const char* dump : {"profile dump", "settings dump", "macro dump"}) {
        for (const std::string& file : files) {
            SCOPED_TRACE(std::string(dump) + " " + file);
            const auto started = std::chrono::steady_clock::now();
            // The timeout only keeps a hang from stopping the test run; it would show as 124.
            const ToolRun run = Ostrelctl(std::string(dump) + " '" + file + "'", "timeout 5 ");
            // The one-second limit is far below the timeout, so a hang fails both here and on the
            // exit code.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            // The error line must name the offending file.
            EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        }
    }
}

TEST_F(OstrelctlTest, BadArgumentsPrintUsageAndExitTwo) {
    // The empty string runs the tool with no arguments at all; the 66 'G's have the length of a
    // valid answer but no hex digits.
    const std::string cases[] = {
        "",
        "profile",
        "profile dump",
        "profile dump a b",
        "frobnicate x",
        "profile defaults --slot",
        "profile defaults --slot 5",
        "profile defaults --slot -1",
        "profile defaults --slot 1x",
        "profile defaults --sensor xyz",
        "profile defaults --sensor 0x10000",
        "profile defaults --colour red",
        "frames one.psf",
        "frames --sensor zz a.psf b.psf",
        "frames --speed 3 a.psf b.psf",
        "status decode 0C00",
        "status decode " + std::string(66, 'G'),
        "devices --all",
        "status now",
        "profile dump --json a.psf",
        "--virtual-mouse dpi set 1 800 2",
    };
    for (const std::string& arguments : cases) {
        const ToolRun run = Ostrelctl(arguments);
        // Every case must end in exit 2, print nothing on standard output and open standard error
        // with the usage line.
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err.rfind("usage: ostrelctl", 0), 0u) << arguments;
    }
}

// The help and the usage line come from one table of commands: each lists every command.
TEST_F(OstrelctlTest, TheHelpListsEveryCommandOfTheUsageLine) {
    const ToolRun help = Ostrelctl("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    const ToolRun usage = Ostrelctl("");
    ASSERT_EQ(usage.exitCode, 2);
    const std::string prefix = "usage: ostrelctl ";
    ASSERT_EQ(usage.err.rfind(prefix, 0), 0u) << usage.err;
    // Keeps only the first line of the usage message, without the prefix.
    const std::string line = usage.err.substr(prefix.size(), usage.err.find('\n') - prefix.size());
    // "A | B | [the mouse options] (C | D)".
    const size_t options = line.find(" | [--virtual-mouse");
    const size_t group = line.rfind('(');
    ASSERT_NE(options, std::string::npos) << line;
    ASSERT_NE(group, std::string::npos) << line;
    const std::string lists[] = {line.substr(0, options),
                                 line.substr(group + 1, line.size() - group - 2)};
    std::vector<std::string> synopses;
    for (const std::string& list : lists) {
        // Splits on " | "; the <= bound takes the last piece, and end + 3 moves past the
        // separator, ending the loop after it.
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(" | ", start), list.size());
            synopses.push_back(list.substr(start, end - start));
            start = end + 3;
        }
    }
    // Both lists together must name 13 commands.
    EXPECT_EQ(synopses.size(), 13u) << line;
    for (const std::string& synopsis : synopses) {
        const size_t at = help.out.find("\n  " + synopsis);
        ASSERT_NE(at, std::string::npos) << synopsis;
        // Skips the three characters of "\n  " and requires a space or newline after the synopsis,
        // so a synopsis that only begins a longer one does not count.
        const char after = help.out[at + 3 + synopsis.size()];
        EXPECT_TRUE(after == ' ' || after == '\n') << synopsis;
    }
    // The leading newline or space places each exit status where the help text is expected to
    // print it.
    for (const char* status : {"Exit status: 0 done", "\n2 wrong command line", " 3 no mouse",
                               " 4 the mouse's", "\n5 the running ostrel is busy"}) {
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
    }
}

}  // namespace
