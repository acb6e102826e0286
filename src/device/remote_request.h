#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "model/profile_record.h"
#include "profile/profile_edits.h"

namespace ostrel {

class ConfigStore;
class DeviceLink;

// The requests ostrelctl hands to the running program over its per-user socket: one JSON object
// a line each way. The version travels in every line; a program answers a version it does not
// speak with an error, so an older or newer ostrelctl fails clearly instead of half-working.
inline constexpr int kRemoteProtocolVersion = 1;
// The longest request line the program reads; a longer one is answered with an error.
inline constexpr size_t kRemoteRequestMaxBytes = 64 * 1024;

enum class RemoteCommand { Status, ProfileList, ProfileSwitch, ProfileApply, DpiLevel, DpiSet };

struct RemoteRequest {
    RemoteCommand command = RemoteCommand::Status;
    size_t slot = 0;    // profile switch and apply: 0-4
    std::string file;   // profile apply: an absolute path, read by the program
    uint8_t level = 0;  // dpi level and dpi set: 1-8
    uint32_t dpi = 0;   // dpi set

    bool operator==(const RemoteRequest&) const = default;
};

// What a script sees as ostrelctl's exit status.
enum class RemoteExit {
    Done = 0,
    BadInput = 1,    // a bad argument value or file
    Usage = 2,       // a request the other side does not know
    NoMouse = 3,     // no mouse, or the mouse did not take it
    Permission = 4,  // a node of the mouse exists but cannot be opened
    Busy = 5,        // the program cannot take it now; the same request may be asked again
};

// The Busy error of a program whose window is not ready yet (it has just started).
inline constexpr const char* kRemoteNotReady = "ostrel is still starting; try again";
// The Busy error of a change while a dialog runs over the program's window (the progress of a
// flush for a moment, or one the user opened).
inline constexpr const char* kRemoteBusy = "ostrel has a dialog open; close it and try again";

struct RemoteAnswer {
    RemoteExit exit = RemoteExit::Done;
    std::string error;   // failed answers: one line for standard error
    std::string result;  // done answers: a JSON object (may be empty for nothing to print)

    bool operator==(const RemoteAnswer&) const = default;
};

// The answer of a profile edit, the same from the program and from ostrelctl alone: its JSON when
// it was done, else its reason, with BadInput for the user's input and NoMouse for the mouse's.
RemoteAnswer AnswerOfEdit(const edits::Outcome& edit);

// One line each, ending in "\n".
std::string FormatRemoteRequest(const RemoteRequest& request);
std::string FormatRemoteAnswer(const RemoteAnswer& answer);
// Whatever arrives is checked: a line that is not one JSON object of the current version with a
// known command and its arguments in range gives the reason instead. Never throws.
Result<RemoteRequest> ParseRemoteRequest(std::string_view line);
Result<RemoteAnswer> ParseRemoteAnswer(std::string_view line);

// The answers of the two reading requests, as JSON objects (shared by the program and by
// ostrelctl working alone, so that scripts read the same fields either way).
// {"current": slot, "profiles": [{"slot", "name", "shown", "current"}, ...]} in show-list order.
std::string ProfileListResult(const ConfigStore& config);
// {"online", "sensor", "battery", "charge", "charging", "profile", "dpiLevel", "dpi",
// "pollingRate"}: the status the link keeps and the current profile. `online` is null when the
// mouse never gave the model tag.
std::string StatusResult(const ConfigStore& config, const DeviceLink& link,
                         std::optional<bool> online);
// The fields of StatusResult that come from the current profile, added to `object` (a JSON
// object's text); `object` unchanged when it is not one.
std::string WithProfileStatus(const std::string& object, const ConfigStore& config);

}  // namespace ostrel
