/*
 * Checks the one-line JSON form of remote requests and answers. Every request kind must survive
 * FormatRemoteRequest then ParseRemoteRequest unchanged. Malformed or out-of-range lines must be
 * refused with an exact reason text. Answers must round-trip through FormatRemoteAnswer and
 * ParseRemoteAnswer, and AnswerOfEdit must map an edit outcome onto an answer. The tests share no
 * state, and the reason strings they compare must match what the parsers produce word for word.
 */
#include "device/remote_request.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Every field is set explicitly, so the equality check after parsing also covers fields a command
// does not use: they must come back zero or empty.
RemoteRequest Request(RemoteCommand command, size_t slot = 0, std::string file = {},
                      uint8_t level = 0, uint32_t dpi = 0) {
    RemoteRequest request;
    request.command = command;
    request.slot = slot;
    request.file = std::move(file);
    request.level = level;
    request.dpi = dpi;
    return request;
}

TEST(RemoteRequestTest, EveryRequestReadsBackAsItWasWritten) {
    // Slot 4, level 8 and dpi 100000 are the top values of the ranges named in the refusal test.
    // The paths carry quotes, spaces, a percent sign, a line feed and bytes that are not UTF-8.
    const RemoteRequest requests[] = {
        Request(RemoteCommand::Status),
        Request(RemoteCommand::ProfileList),
        Request(RemoteCommand::ProfileSwitch, 4),
        Request(RemoteCommand::ProfileApply, 1, "/home/ü/a \"b\".psf"),
        // Names the file system allows that are no UTF-8: a Latin-1 byte, a cut sequence.
        Request(RemoteCommand::ProfileApply, 2, "/home/u/caf\xE9 100%.psf"),
        Request(RemoteCommand::ProfileApply, 3, "/tmp/\xE2\x82/%41\x7F\n.psf"),
        Request(RemoteCommand::DpiLevel, 0, {}, 8),
        Request(RemoteCommand::DpiSet, 0, {}, 1, 100000),
    };
    for (const RemoteRequest& request : requests) {
        const std::string line = FormatRemoteRequest(request);
        // A request is exactly one line: its only line feed is the last character, so the line
        // feed inside the third apply path must be escaped by the formatter.
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        const auto parsed = ParseRemoteRequest(line);
        // ASSERT ends the whole test when a line fails to parse, before *parsed is read, and
        // prints the parser's reason.
        ASSERT_TRUE(parsed) << line << ": " << parsed.reason();
        EXPECT_EQ(*parsed, request) << line;
    }
}

TEST(RemoteRequestTest, LinesThatAreNoRequestOfThisVersionAreRefusedWithTheReason) {
    struct Case {
        std::string line;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{\"version\": 1, \"request\": \"status\"", "not a JSON object"},
        {"{\"request\": \"status\"}", "no \"version\""},
        {"{\"version\": \"1\", \"request\": \"status\"}", "no \"version\""},
        {"{\"version\": 2, \"request\": \"status\"}", "version 2 is not spoken here (1 is)"},
        {"{\"version\": 1}", "no \"request\""},
        {"{\"version\": 1, \"request\": \"profile delete\"}", "unknown request \"profile delete\""},
        {"{\"version\": 1, \"request\": \"profile switch\"}",
         "\"slot\" must be a number from 0 to 4"},
        {"{\"version\": 1, \"request\": \"profile switch\", \"slot\": 5}",
         "\"slot\" must be a number from 0 to 4"},
        {"{\"version\": 1, \"request\": \"profile switch\", \"slot\": -1}",
         "\"slot\" must be a number from 0 to 4"},
        {"{\"version\": 1, \"request\": \"profile switch\", \"slot\": 1.5}",
         "\"slot\" must be a number from 0 to 4"},
        {"{\"version\": 1, \"request\": \"profile switch\", \"slot\": 18446744073709551615}",
         "\"slot\" must be a number from 0 to 4"},
        {"{\"version\": 1, \"request\": \"profile apply\", \"slot\": 1, \"file\": \"a.psf\"}",
         "\"file\" must be an absolute path"},
        {"{\"version\": 1, \"request\": \"profile apply\", \"slot\": 1, \"fileBytes\": \"/a%E\"}",
         "\"fileBytes\" must be percent-escaped bytes"},
        {"{\"version\": 1, \"request\": \"profile apply\", \"slot\": 1, \"fileBytes\": \"/a%zz\"}",
         "\"fileBytes\" must be percent-escaped bytes"},
        {"{\"version\": 1, \"request\": \"profile apply\", \"slot\": 1, \"fileBytes\": \"/a%00b\"}",
         "\"file\" must be an absolute path"},
        {"{\"version\": 1, \"request\": \"profile apply\", \"slot\": 1, \"file\": \"/a\\u0000b\"}",
         "\"file\" must be an absolute path"},
        {"{\"version\": 1, \"request\": \"dpi level\", \"level\": 0}",
         "\"level\" must be a number from 1 to 8"},
        {"{\"version\": 1, \"request\": \"dpi set\", \"level\": 2, \"dpi\": 0}",
         "\"dpi\" must be a number from 1 to 100000"},
        {"{\"version\": 1, \"request\": \"status\"}" + std::string(kRemoteRequestMaxBytes, ' '),
         "the line is longer than 64 KiB"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRemoteRequest(c.line);
        ASSERT_FALSE(parsed) << c.line;
        // substr(0, 80) keeps the failure message readable for the oversized case.
        EXPECT_EQ(parsed.reason(), c.reason) << c.line.substr(0, 80);
    }
}

TEST(RemoteRequestTest, AnswersCarryTheResultOrTheExitAndTheError) {
    // A successful answer carries only its result JSON; a failing one carries only an exit and an
    // error text.
    const RemoteAnswer answers[] = {
        {RemoteExit::Done, {}, "{\"profile\":2}"},
        {RemoteExit::BadInput, "DPI level 2 is off", {}},
        {RemoteExit::NoMouse, "no mouse", {}},
        {RemoteExit::Permission, "/dev/hidraw3: Permission denied", {}},
        {RemoteExit::Busy, kRemoteBusy, {}},
    };
    for (const RemoteAnswer& answer : answers) {
        const auto parsed = ParseRemoteAnswer(FormatRemoteAnswer(answer));
        ASSERT_TRUE(parsed) << parsed.reason();
        EXPECT_EQ(*parsed, answer);
    }
    // Answers whose fields do not agree are refused: a failure with exit 0, a failure with exit 6,
    // a success with no result, and a line that is no JSON at all.
    EXPECT_FALSE(ParseRemoteAnswer("{\"version\":1,\"ok\":false,\"exit\":0,\"error\":\"x\"}"));
    EXPECT_FALSE(ParseRemoteAnswer("{\"version\":1,\"ok\":false,\"exit\":6,\"error\":\"x\"}"));
    EXPECT_FALSE(ParseRemoteAnswer("{\"version\":1,\"ok\":true}"));
    EXPECT_FALSE(ParseRemoteAnswer("awake\n"));
}

// The program and ostrelctl alone answer an edit through this one mapping.
TEST(RemoteRequestTest, AnEditAnswersWithItsJsonOrItsRefusalsExitStatus) {
    // Only refused, reason and answer decide the mapping; the flags in changes have no place in
    // the answer.
    edits::Outcome done;
    done.changes = kChangeDeviceSettings;
    done.answer = R"({"dpiLevel":3})";
    edits::Outcome input;
    input.refused = edits::Fault::Input;
    input.reason = "DPI level 2 is off";
    edits::Outcome mouse;
    mouse.refused = edits::Fault::Mouse;
    mouse.reason = "the sensor has no DPI steps";
    EXPECT_EQ(AnswerOfEdit(done), (RemoteAnswer{RemoteExit::Done, {}, R"({"dpiLevel":3})"}));
    // Fault::Input maps to BadInput and Fault::Mouse to NoMouse, each keeping the outcome's reason
    // as the error text.
    EXPECT_EQ(AnswerOfEdit(input), (RemoteAnswer{RemoteExit::BadInput, "DPI level 2 is off", {}}));
    EXPECT_EQ(AnswerOfEdit(mouse),
              (RemoteAnswer{RemoteExit::NoMouse, "the sensor has no DPI steps", {}}));
}

}  // namespace
}  // namespace ostrel
