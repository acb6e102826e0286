#include "device/remote_request.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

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
    const RemoteRequest requests[] = {
        Request(RemoteCommand::Status),
        Request(RemoteCommand::ProfileList),
        Request(RemoteCommand::ProfileSwitch, 4),
        Request(RemoteCommand::ProfileApply, 1, "/home/ü/a \"b\".psf"),
        Request(RemoteCommand::DpiLevel, 0, {}, 8),
        Request(RemoteCommand::DpiSet, 0, {}, 1, 100000),
    };
    for (const RemoteRequest& request : requests) {
        const std::string line = FormatRemoteRequest(request);
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        const auto parsed = ParseRemoteRequest(line);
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
        EXPECT_EQ(parsed.reason(), c.reason) << c.line.substr(0, 80);
    }
}

TEST(RemoteRequestTest, AnswersCarryTheResultOrTheExitAndTheError) {
    const RemoteAnswer answers[] = {
        {RemoteExit::Done, {}, "{\"profile\":2}"},
        {RemoteExit::BadInput, "DPI level 2 is off", {}},
        {RemoteExit::NoMouse, "no mouse", {}},
        {RemoteExit::Permission, "/dev/hidraw3: Permission denied", {}},
    };
    for (const RemoteAnswer& answer : answers) {
        const auto parsed = ParseRemoteAnswer(FormatRemoteAnswer(answer));
        ASSERT_TRUE(parsed) << parsed.reason();
        EXPECT_EQ(*parsed, answer);
    }
    EXPECT_FALSE(ParseRemoteAnswer("{\"version\":1,\"ok\":false,\"exit\":0,\"error\":\"x\"}"));
    EXPECT_FALSE(ParseRemoteAnswer("{\"version\":1,\"ok\":true}"));
    EXPECT_FALSE(ParseRemoteAnswer("awake\n"));
}

TEST(RemoteRequestTest, ALevelIsCountedAmongTheEnabledLevels) {
    struct Case {
        uint8_t mask;
        uint8_t level;
        std::optional<uint8_t> position;
    };
    const Case cases[] = {
        {0b10101, 1, 0},
        {0b10101, 3, 1},
        {0b10101, 5, 2},
        {0b10101, 2, std::nullopt},
        {0xFF, 8, 7},
        {0xFF, 0, std::nullopt},
        {0xFF, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DpiLevelPosition(c.mask, c.level), c.position) << int(c.level);
}

TEST(RemoteRequestTest, TheNearestStepWinsAndATieTakesTheLowerOne) {
    DpiStepTable steps;
    steps.count = 3;
    steps.value = {};
    steps.value[0] = 8;   // 400 DPI
    steps.value[1] = 16;  // 800
    steps.value[2] = 32;  // 1600
    EXPECT_EQ(NearestDpiStep(steps, 1), 0u);
    EXPECT_EQ(NearestDpiStep(steps, 599), 0u);
    EXPECT_EQ(NearestDpiStep(steps, 600), 0u);
    EXPECT_EQ(NearestDpiStep(steps, 601), 1u);
    EXPECT_EQ(NearestDpiStep(steps, 1201), 2u);
    EXPECT_EQ(NearestDpiStep(steps, 100000), 2u);
}

}  // namespace
}  // namespace ostrel
