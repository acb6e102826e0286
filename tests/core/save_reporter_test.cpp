/*
 * Drives SaveReporter with sequences of SaveStatus results and checks, step by step, the notices
 * passed to the SetNotify callback and the error lines captured from the log. A file raises a
 * notice the first time it fails and again only after a successful save has cleared it. A failure
 * is logged when it is new for that file or its reason has changed. Files left out of a later save
 * keep their state. Unreadable files go through RecordUnreadable instead: they are told and logged
 * once and never count as failing saves.
 */
#include "base/save_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"

namespace ostrel {
namespace {

using testing_support::LogCapture;
namespace fs = std::filesystem;

const fs::path kConfig = "/data/config/config.ini";
const fs::path kSlot0 = "/data/config/default0.psf";
const fs::path kSlot1 = "/data/config/default1.psf";

// Failures shaped like the write layer's: the path first, then the system's text, with the
// matching error code that the notice callback prints through systemError().
Status Denied(const fs::path& file) {
    return Status::Failure(file.string() + ": cannot create a temporary file: Permission denied",
                           std::make_error_code(std::errc::permission_denied));
}

Status Full(const fs::path& file) {
    return Status::Failure(file.string() + ": cannot be written: No space left on device",
                           std::make_error_code(std::errc::no_space_on_device));
}

// Files are added in the given order, which FirstFailure and reason() depend on.
SaveStatus Save(std::vector<std::pair<fs::path, Status>> files) {
    SaveStatus outcome;
    for (auto& [path, status] : files)
        outcome.Add(path, status);
    return outcome;
}

TEST(SaveReporterTest, OneNoticePerFailureUntilTheFileIsSavedAgain) {
    LogCapture log;
    SaveReporter reporter;
    std::vector<std::string> notices;
    // A notice becomes "file name + system message", e.g. "config.ini Permission denied".
    reporter.SetNotify([&](const fs::path& file, const Status& failure) {
        notices.push_back(file.filename().string() + " " + failure.systemError().message());
    });

    struct Step {
        const char* behaviour;
        SaveStatus save;
        std::vector<std::string> notices;  // all so far
        size_t logged;                     // error lines this step
    };
    // The steps run in order on one reporter, so each expectation depends on the state left by the
    // steps before it. The notices list is cumulative; the log count is per step because
    // log.Take() empties the capture.
    const Step steps[] = {
        {"a save that fails tells the user about its first file and logs each",
         Save({{kConfig, Denied(kConfig)}, {kSlot0, Denied(kSlot0)}, {kSlot1, Status::Ok()}}),
         {"config.ini Permission denied"},
         2},
        {"the retry that fails alike says nothing more",
         Save({{kConfig, Denied(kConfig)}, {kSlot0, Denied(kSlot0)}, {kSlot1, Status::Ok()}}),
         {"config.ini Permission denied"},
         0},
        {"another reason for a file still failing is logged, not shown",
         Save({{kConfig, Full(kConfig)}, {kSlot0, Denied(kSlot0)}}),
         {"config.ini Permission denied"},
         1},
        {"a file failing for the first time is shown although others still fail",
         Save({{kConfig, Full(kConfig)}, {kSlot1, Full(kSlot1)}}),
         {"config.ini Permission denied", "default1.psf No space left on device"},
         1},
        {"saved files are forgotten; nothing to tell",
         Save({{kConfig, Status::Ok()}}),
         {"config.ini Permission denied", "default1.psf No space left on device"},
         0},
        {"a file that failed, was saved and fails again is shown again",
         Save({{kConfig, Denied(kConfig)}}),
         {"config.ini Permission denied", "default1.psf No space left on device",
          "config.ini Permission denied"},
         1},
    };
    for (const Step& step : steps) {
        reporter.Record(step.save);
        EXPECT_EQ(notices, step.notices) << step.behaviour;
        const auto lines = log.Take();
        EXPECT_EQ(lines.size(), step.logged) << step.behaviour;
        for (const auto& line : lines) {
            EXPECT_EQ(line.level, LogLevel::Error) << step.behaviour;
            // Each logged error is "not saved: " followed by the failure's reason, which starts
            // with the file's path.
            EXPECT_EQ(line.message.find("not saved: /data/config/"), 0u) << line.message;
        }
    }
    // Slot 0 last failed in step three and slot 1 in step four; no later step names them, so they
    // are still failing.
    EXPECT_TRUE(reporter.Failing(kConfig));
    EXPECT_TRUE(reporter.Failing(kSlot0));
    EXPECT_TRUE(reporter.Failing(kSlot1));
    // One save that writes all three files clears every failing entry.
    reporter.Record(
        Save({{kConfig, Status::Ok()}, {kSlot0, Status::Ok()}, {kSlot1, Status::Ok()}}));
    EXPECT_FALSE(reporter.AnyFailing());
}

TEST(SaveReporterTest, WithoutANoticeFailuresAreStillLogged) {
    LogCapture log;
    SaveReporter reporter;
    // No callback is set, so Record must still log without one: one line, the prefix plus the
    // reason.
    reporter.Record(Save({{kConfig, Denied(kConfig)}}));
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "not saved: " + Denied(kConfig).reason());
}

TEST(SaveStatusTest, OkOnlyWhenEveryFileWasWritten) {
    // An empty SaveStatus counts as success.
    EXPECT_TRUE(SaveStatus());
    const SaveStatus mixed =
        Save({{kConfig, Status::Ok()}, {kSlot0, Denied(kSlot0)}, {kSlot1, Full(kSlot1)}});
    EXPECT_FALSE(mixed);
    ASSERT_NE(mixed.FirstFailure(), nullptr);
    EXPECT_EQ(mixed.FirstFailure()->path, kSlot0);
    EXPECT_EQ(mixed.reason(), Denied(kSlot0).reason() + "; " + Full(kSlot1).reason());
}

// A file left unread is told once and logged once, whatever its later reads and saves say; it is
// no failing save.
TEST(SaveReporterTest, AnUnreadableFileIsToldOnceAndIsNoFailingSave) {
    LogCapture log;
    SaveReporter reporter;
    std::vector<std::string> told;
    reporter.SetNotifyUnreadable(
        [&told](const fs::path& file, const Status&) { told.push_back(file.string()); });
    const Status loop =
        Status::Failure(kConfig.string() + ": cannot be opened: Too many levels",
                        std::make_error_code(std::errc::too_many_symbolic_link_levels));
    // The repeated record of the same file and failure is neither told nor logged again, so two
    // files give two notices and two log lines. AnyFailing stays false because none of them was a
    // save.
    reporter.RecordUnreadable(kConfig, loop);
    reporter.RecordUnreadable(kConfig, loop);
    reporter.RecordUnreadable(kSlot0, Denied(kSlot0));
    EXPECT_EQ(told, (std::vector<std::string>{kConfig.string(), kSlot0.string()}));
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_FALSE(reporter.AnyFailing());
}

}  // namespace
}  // namespace ostrel
