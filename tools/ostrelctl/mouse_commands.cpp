#include "ostrelctl/mouse_commands.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>
#include <variant>

#include "model/profile_record.h"
#include "ostrelctl/cli.h"
#include "ostrelctl/json_writer.h"
#include "ostrelctl/mouse_session.h"
#include "ostrelctl/program_socket.h"

namespace ostrelctl {
namespace {

namespace fs = std::filesystem;
using ostrel::RemoteAnswer;
using ostrel::RemoteCommand;
using ostrel::RemoteExit;

// A program that runs gets this long to carry a request out; its flushes pause 60 ms a frame.
constexpr int kProgramAnswerMs = 30000;
// How long a command waits for the lock another ostrelctl (or a starting program) holds.
constexpr auto kLockWait = std::chrono::seconds(60);
constexpr auto kLockRetry = std::chrono::milliseconds(50);

struct Words {
    std::vector<std::string> positional;
    MouseSessionOptions session;
    bool json = false;
    std::optional<std::string> slot;  // "--slot N"
};

// Splits the options off; false for an option it does not know or one without its value.
bool SplitOptions(const std::vector<std::string>& args, Words& words) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            words.json = true;
        } else if (arg == "--virtual-mouse" || arg.rfind("--virtual-mouse=", 0) == 0) {
            const std::string which = arg == "--virtual-mouse" ? "mouse" : arg.substr(16);
            if (which != "mouse" && which != "receiver" && which != "both")
                return false;
            words.session.virtualMouse = which;
        } else if (arg == "--frame-log" || arg == "--slot") {
            if (i + 1 >= args.size())
                return false;
            (arg == "--slot" ? words.slot : words.session.frameLog) = args[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            words.positional.push_back(arg);
        }
    }
    // A frame log belongs to the virtual mouse.
    return !words.session.frameLog || words.session.virtualMouse;
}

// The request of `command` with the arguments of the command line, or the exit status of a
// usage error or a bad value.
std::variant<ostrel::RemoteRequest, int> ParseRequest(RemoteCommand command, const Words& words) {
    const std::vector<std::string>& p = words.positional;
    ostrel::RemoteRequest request;
    request.command = command;
    uint32_t value = 0;
    size_t arguments = 0;
    switch (command) {
        case RemoteCommand::Status:
        case RemoteCommand::ProfileList:
            break;
        case RemoteCommand::ProfileSwitch:
        case RemoteCommand::ProfileApply:
        case RemoteCommand::DpiLevel:
            arguments = 1;
            break;
        case RemoteCommand::DpiSet:
            arguments = 2;
            break;
    }
    if (p.size() != arguments || words.slot.has_value() != (command == RemoteCommand::ProfileApply))
        return Usage();
    switch (command) {
        case RemoteCommand::Status:
        case RemoteCommand::ProfileList:
            break;
        case RemoteCommand::ProfileSwitch:
            if (auto end = ReadNumber(p[0], 10, 0, ostrel::kProfileCount - 1, "slot", value))
                return *end;
            request.slot = value;
            break;
        case RemoteCommand::ProfileApply: {
            if (auto end = ReadNumber(*words.slot, 10, 0, ostrel::kProfileCount - 1, "slot", value))
                return *end;
            request.slot = value;
            std::error_code error;
            request.file = fs::absolute(p[0], error).lexically_normal().string();
            if (error)
                return Fail(p[0] + ": " + error.message());
            break;
        }
        case RemoteCommand::DpiLevel:
        case RemoteCommand::DpiSet:
            if (auto end = ReadNumber(p[0], 10, 1, ostrel::kDpiLevelCount, "level", value))
                return *end;
            request.level = static_cast<uint8_t>(value);
            if (command == RemoteCommand::DpiSet) {
                if (auto end = ReadNumber(p[1], 10, 1, 100000, "DPI", value))
                    return *end;
                request.dpi = value;
            }
            break;
    }
    return request;
}

// A program that cannot take the request yet, so that it is asked again. A program from before
// the Busy exit status said so with NoMouse and these errors.
bool IsBusy(const RemoteAnswer& answer) {
    return answer.exit == RemoteExit::Busy ||
           (answer.exit == RemoteExit::NoMouse &&
            (answer.error == ostrel::kRemoteNotReady || answer.error == ostrel::kRemoteBusy));
}

// The answer's result on standard output: its JSON, or the profile list for people as lines.
// The status has always been JSON; the commands that change something print nothing without
// --json.
void PrintResult(const RemoteAnswer& answer, RemoteCommand command, bool json) {
    const Json result = Json::parse(answer.result, nullptr, false);
    if (!result.is_object())
        return;
    if (json || command == RemoteCommand::Status) {
        std::cout << JsonLine(result) << "\n";
        return;
    }
    if (command == RemoteCommand::ProfileList) {
        for (const Json& profile : result.value("profiles", Json::array())) {
            std::cout << (profile.value("current", false) ? "* " : "  ") << profile.value("slot", 0)
                      << " " << EscapeControls(profile.value("name", std::string()))
                      << (profile.value("shown", false) ? "" : " (hidden)") << "\n";
        }
    }
}

}  // namespace

int RunMouseCommand(RemoteCommand command, const std::vector<std::string>& rest) {
    Words words;
    if (!SplitOptions(rest, words))
        return Usage();
    const auto parsed = ParseRequest(command, words);
    if (const int* end = std::get_if<int>(&parsed))
        return *end;
    const ostrel::RemoteRequest& request = std::get<ostrel::RemoteRequest>(parsed);

    const ostrel::Result<fs::path> runtimeFolder = ProgramRuntimeFolder();
    if (!runtimeFolder)
        return Fail(runtimeFolder.reason());
    const fs::path& runtime = *runtimeFolder;
    ProgramLock lock;
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    std::optional<RemoteAnswer> answer;
    while (!answer) {
        // A running program carries the request out: it alone talks to the mouse then.
        std::string reason;
        if (auto asked = AskProgram(runtime / "ostrel.socket", request, kProgramAnswerMs)) {
            if (!*asked)
                return Fail(asked->reason());
            // A program that has just started takes requests once its window is there, and
            // changes once no dialog runs over its window.
            if (!IsBusy(**asked) || std::chrono::steady_clock::now() > giveUp) {
                answer = std::move(**asked);
                if (IsBusy(*answer))
                    answer->exit = RemoteExit::Busy;
                break;
            }
        } else if (lock.TryTake(runtime / "ostrel.lock", reason)) {
            answer = RunMouseSession(request, words.session);
            break;
        }
        if (!reason.empty())
            return Fail(reason);
        if (std::chrono::steady_clock::now() > giveUp) {
            return Fail("another ostrelctl or a starting ostrel held " +
                        (runtime / "ostrel.lock").string() + " for a minute");
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    if (answer->exit != RemoteExit::Done) {
        std::cerr << "ostrelctl: " << EscapeControls(answer->error) << "\n";
        return static_cast<int>(answer->exit);
    }
    PrintResult(*answer, request.command, words.json);
    return 0;
}

}  // namespace ostrelctl
