/*
 * Checks the log line format, that messages reach a sink only while a LogCapture is alive, and
 * that RotatingLogFile moves a full file to a single ".1" copy, continues an existing file, and
 * reports and then retries a path it cannot open.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "base/log_file.h"
#include "log_capture.h"
#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::LogCapture;
using testing_support::ReadBytes;
using testing_support::TempFolder;
namespace fs = std::filesystem;

TEST(LogTest, LinesCarryTheTimeTheLevelAndOneLineOfMessage) {
    // Only the millisecond part of this instant, 052, is pinned by the pattern; the date and clock
    // fields are matched as digits.
    const auto time =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1714563907052));
    const std::string error = FormatLogLine(time, LogLevel::Error, "a.ini: cannot\nbe written\r");
    // Both the line feed and the carriage return become spaces, so "cannot\nbe written\r" ends as
    // "cannot be written " with a trailing space.
    EXPECT_TRUE(std::regex_match(
        error,
        std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.052 error: a\.ini: cannot be written )")))
        << error;
    const std::string warning = FormatLogLine(time, LogLevel::Warning, "frame not sent");
    // .{23} spans the timestamp: 10 date characters, a space, 8 clock characters and ".mmm".
    EXPECT_TRUE(std::regex_match(warning, std::regex(R"(.{23} warning: frame not sent)")))
        << warning;
}

TEST(LogTest, MessagesReachTheSinkOnlyWhileItIsSet) {
    // No sink is set here; the call must simply be dropped.
    LogWarning("before");
    {
        LogCapture log;
        LogWarning("first");
        LogError("second");
        const auto lines = log.Take();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_EQ(lines[0].message, "first");
        EXPECT_EQ(lines[1].level, LogLevel::Error);
        EXPECT_EQ(lines[1].message, "second");
    }
    LogError("after: dropped, nothing to crash on");
}

class RotatingLogFileTest : public ::testing::Test {
protected:
    fs::path Log() const { return m_folder.Path() / "ostrel.log"; }
    fs::path Previous() const { return m_folder.Path() / "ostrel.log.1"; }

    TempFolder m_folder{"ostrel-log"};
};

TEST_F(RotatingLogFileTest, ALineThatWouldPassTheLimitStartsANewFileKeepingOnePrevious) {
    // Each line takes 10 bytes with its line feed; the limit holds three of them.
    RotatingLogFile file(Log(), 30);
    for (const char* line : {"line 0001", "line 0002", "line 0003"})
        ASSERT_TRUE(file.Append(line));
    EXPECT_EQ(ReadBytes(Log()), "line 0001\nline 0002\nline 0003\n");
    EXPECT_FALSE(fs::exists(Previous()));

    // The file holds 30 bytes, so another 10 would pass the limit: the full file becomes the
    // previous one and this line starts a new file.
    ASSERT_TRUE(file.Append("line 0004"));
    EXPECT_EQ(ReadBytes(Previous()), "line 0001\nline 0002\nline 0003\n");
    EXPECT_EQ(ReadBytes(Log()), "line 0004\n");

    // After 0005 and 0006 the file is full again, so 0007 rotates once more and replaces the
    // earlier previous copy.
    for (const char* line : {"line 0005", "line 0006", "line 0007"})
        ASSERT_TRUE(file.Append(line));
    EXPECT_EQ(ReadBytes(Previous()), "line 0004\nline 0005\nline 0006\n");
    EXPECT_EQ(ReadBytes(Log()), "line 0007\n");
}

TEST_F(RotatingLogFileTest, AnExistingLogIsContinuedAndCountsTowardsTheLimit) {
    testing_support::WriteBytes(Log(), "old line!\nold line!\n");
    RotatingLogFile file(Log(), 30);
    // 20 existing bytes plus this 10-byte line reach exactly 30, which still fits.
    ASSERT_TRUE(file.Append("line 0001"));
    EXPECT_EQ(ReadBytes(Log()), "old line!\nold line!\nline 0001\n");
    ASSERT_TRUE(file.Append("line 0002"));
    EXPECT_EQ(ReadBytes(Previous()), "old line!\nold line!\nline 0001\n");
    EXPECT_EQ(ReadBytes(Log()), "line 0002\n");
}

TEST_F(RotatingLogFileTest, AFileThatCannotBeOpenedIsNamedAndTriedAgain) {
    // A folder where the log should be: no process may open it as a file.
    fs::create_directory(Log());
    RotatingLogFile file(Log(), kLogFileLimit);
    const Status failed = file.Append("lost");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.reason().find(Log().string()), std::string::npos) << failed.reason();
    EXPECT_TRUE(failed.systemError()) << failed.reason();

    // With the folder gone, the same object opens the path on its next Append, so the earlier
    // failure is not remembered.
    fs::remove(Log());
    ASSERT_TRUE(file.Append("kept"));
    EXPECT_EQ(ReadBytes(Log()), "kept\n");
}

}  // namespace
}  // namespace ostrel
