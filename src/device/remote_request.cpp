/*
 * Turns requests and answers between the client and the running program into single JSON lines and
 * back again. Each line carries the protocol version first. ParseLine checks the line's size, its
 * JSON shape and its version before any command field is read, and Number range-checks every
 * numeric field. Profile-apply file names that are not UTF-8 travel percent-escaped in
 * "fileBytes". The result builders read ConfigStore and DeviceLink, and WithProfileStatus adds the
 * current profile's fields to a status object, so the program and the client alone give scripts
 * the same fields.
 */
#include "device/remote_request.h"

#include <nlohmann/json.hpp>

#include "base/number_text.h"
#include "base/utf.h"
#include "device/device_link.h"
#include "device/status_answer.h"
#include "profile/config_store.h"

namespace ostrel {
namespace {

using Json = nlohmann::ordered_json;

// Upper bound of the "dpi" field of a dpi set request; the lower bound is 1.
constexpr uint32_t kMaxRequestedDpi = 100000;
constexpr uint32_t kLowestPollingRate = 125;  // Hz at index 0; each index doubles it
// Highest polling index with a known rate: indexes 0-3 give 125, 250, 500 and 1000 Hz through 125
// << index.
constexpr uint8_t kPollingIndexMax = 3;

struct CommandName {
    RemoteCommand command;
    const char* name;
};
// One table serves both directions: NameOf reads it to format, ParseRemoteRequest matches names
// against it to parse. Names must stay distinct, because the parse loop keeps the last match.
constexpr CommandName kCommandNames[] = {
    {RemoteCommand::Status, "status"},
    {RemoteCommand::ProfileList, "profile list"},
    {RemoteCommand::ProfileSwitch, "profile switch"},
    {RemoteCommand::ProfileApply, "profile apply"},
    {RemoteCommand::DpiLevel, "dpi level"},
    {RemoteCommand::DpiSet, "dpi set"},
};

const char* NameOf(RemoteCommand command) {
    for (const CommandName& entry : kCommandNames) {
        if (entry.command == command)
            return entry.name;
    }
    // A command missing from the table gets an empty name, which ParseRemoteRequest then answers
    // as an unknown request.
    return "";
}

std::string Dump(const Json& value) {
    // An indent of -1 gives compact one-line output, and ensure_ascii false writes UTF-8 as it is.
    // The replace handler puts U+FFFD in place of invalid UTF-8 instead of throwing. Newlines
    // inside strings are escaped, so a dumped value never breaks the one-line framing.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads one line as a JSON object of this protocol's version. A line longer than a request may
// be is not parsed at all.
Result<Json> ParseLine(std::string_view line) {
    // The size is checked before the newline is removed, so the limit counts it: 65536 bytes of
    // JSON plus "\n" is 65537 and is refused.
    if (line.size() > kRemoteRequestMaxBytes)
        return Result<Json>::Failure("the line is longer than 64 KiB");
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    // With exceptions off, bad JSON gives a discarded value instead of a throw, which keeps both
    // parsers free of exceptions.
    Json value = Json::parse(line.begin(), line.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return Result<Json>::Failure("not a JSON object");
    const auto version = value.find("version");
    // Only an integer counts as a version: 1.0 or "1" is refused even though it looks like version
    // 1.
    if (version == value.end() || !version->is_number_integer())
        return Result<Json>::Failure("no \"version\"");
    if (version->get<int64_t>() != kRemoteProtocolVersion) {
        return Result<Json>::Failure("version " + Dump(*version) + " is not spoken here (" +
                                     std::to_string(kRemoteProtocolVersion) + " is)");
    }
    return value;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), which JSON carries as it is.
bool IsUtf8(std::string_view text) {
    // Lead bytes C0, C1 and F5-FF are refused outright, and so is a continuation byte in lead
    // position. Then the continuation bits are gathered and checked against the range their length
    // allows. Worked cases: E0 80 80 decodes to 0 (an overlong form), ED A0 80 decodes to 0xD800
    // (a surrogate), and F4 90 80 80 decodes to 0x110000. All three are refused.
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // A two-byte lead of at least C2 already guarantees a code of at least 0x80, so two-byte
        // forms need no overlong check below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

// A file name of bytes that are no UTF-8 travels as "fileBytes": every byte outside printable
// ASCII, and "%" itself, as "%" and two hex digits, so that the program opens the very file.
std::string PercentEscape(std::string_view bytes) {
    // Only bytes 0x21-0x7E other than '%' pass through. Space, DEL, control bytes and every byte
    // from 0x80 up become upper-case escapes: 0xE9 becomes "%E9" and '%' becomes "%25".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

// Reverses PercentEscape and takes hex digits in either case. Bytes other than '%' are copied as
// they are, and a '%' must be followed by two hex digits. "%4" at the end of the text, or "%G1",
// gives nullopt.
std::optional<std::string> PercentUnescape(std::string_view escaped) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            bytes += escaped[i];
            continue;
        }
        if (i + 2 >= escaped.size())
            return std::nullopt;
        const int high = digit(escaped[i + 1]);
        const int low = digit(escaped[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // A "%00" gives a NUL byte here; ParseRemoteRequest refuses any path that holds one.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

// A whole number member within [low, high]; none otherwise.
std::optional<int64_t> Number(const Json& object, const char* key, int64_t low, int64_t high) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_number_integer())
        return std::nullopt;
    // A number beyond int64 parses as unsigned; it is out of every range here.
    if (member->is_number_unsigned() && member->get<uint64_t>() > uint64_t(high))
        return std::nullopt;
    const int64_t value = member->get<int64_t>();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

// A done edit hands its JSON answer through as the result. A refused one keeps its reason and
// gives exit 1 (BadInput) for Fault::Input and exit 3 (NoMouse) for any other fault.
RemoteAnswer AnswerOfEdit(const edits::Outcome& edit) {
    if (!edit.refused)
        return {RemoteExit::Done, {}, edit.answer};
    return {*edit.refused == edits::Fault::Input ? RemoteExit::BadInput : RemoteExit::NoMouse,
            edit.reason,
            {}};
}

// The ordered JSON keeps insertion order, so "version" and "request" lead each line. The
// fallthroughs add fields on top of each other: apply writes the file and the slot, and dpi set
// writes the dpi and the level.
std::string FormatRemoteRequest(const RemoteRequest& request) {
    Json line = {{"version", kRemoteProtocolVersion}, {"request", NameOf(request.command)}};
    switch (request.command) {
        case RemoteCommand::Status:
        case RemoteCommand::ProfileList:
            break;
        case RemoteCommand::ProfileApply:
            // The plain field whenever it carries the name as it is: older programs read only it.
            if (IsUtf8(request.file))
                line["file"] = request.file;
            else
                line["fileBytes"] = PercentEscape(request.file);
            [[fallthrough]];
        case RemoteCommand::ProfileSwitch:
            line["slot"] = request.slot;
            break;
        case RemoteCommand::DpiSet:
            line["dpi"] = request.dpi;
            [[fallthrough]];
        case RemoteCommand::DpiLevel:
            line["level"] = request.level;
            break;
    }
    return Dump(line) + "\n";
}

// Checks run in a fixed order: the line, the request name, then only the fields the command uses.
// Fields the command does not use are ignored, and each bad field gives its own reason.
Result<RemoteRequest> ParseRemoteRequest(std::string_view line) {
    using Parsed = Result<RemoteRequest>;
    auto object = ParseLine(line);
    if (!object)
        return Parsed::Failure(object.reason());
    const auto name = object->find("request");
    if (name == object->end() || !name->is_string())
        return Parsed::Failure("no \"request\"");
    RemoteRequest request;
    bool known = false;
    for (const CommandName& entry : kCommandNames) {
        if (name->get_ref<const std::string&>() == entry.name) {
            request.command = entry.command;
            known = true;
        }
    }
    if (!known)
        return Parsed::Failure("unknown request " + Dump(*name));

    if (request.command == RemoteCommand::ProfileSwitch ||
        request.command == RemoteCommand::ProfileApply) {
        const auto slot = Number(*object, "slot", 0, int64_t(kProfileCount) - 1);
        if (!slot)
            return Parsed::Failure("\"slot\" must be a number from 0 to 4");
        request.slot = static_cast<size_t>(*slot);
    }
    if (request.command == RemoteCommand::ProfileApply) {
        std::optional<std::string> path;
        // When "fileBytes" is present it wins over "file". If it is not a string or not well
        // escaped, the request fails here and "file" is not tried.
        if (const auto bytes = object->find("fileBytes"); bytes != object->end()) {
            if (bytes->is_string())
                path = PercentUnescape(bytes->get_ref<const std::string&>());
            if (!path)
                return Parsed::Failure("\"fileBytes\" must be percent-escaped bytes");
        } else if (const auto file = object->find("file");
                   file != object->end() && file->is_string()) {
            path = file->get<std::string>();
        }
        // rfind('/', 0) tests only the first character, so a path must begin with '/'. A missing
        // file field also ends here, because path is still empty.
        if (!path || path->rfind('/', 0) != 0 || path->find('\0') != std::string::npos)
            return Parsed::Failure("\"file\" must be an absolute path");
        request.file = std::move(*path);
    }
    if (request.command == RemoteCommand::DpiLevel || request.command == RemoteCommand::DpiSet) {
        // Levels arrive 1-based, from 1 up to kDpiLevelCount.
        const auto level = Number(*object, "level", 1, kDpiLevelCount);
        if (!level)
            return Parsed::Failure("\"level\" must be a number from 1 to 8");
        request.level = static_cast<uint8_t>(*level);
    }
    if (request.command == RemoteCommand::DpiSet) {
        const auto dpi = Number(*object, "dpi", 1, kMaxRequestedDpi);
        if (!dpi)
            return Parsed::Failure("\"dpi\" must be a number from 1 to 100000");
        request.dpi = static_cast<uint32_t>(*dpi);
    }
    return request;
}

// A done answer's result is parsed again, and an empty or non-object result (for example "")
// becomes {}, so "result" is always an object. Failed answers carry "exit" and "error" instead.
std::string FormatRemoteAnswer(const RemoteAnswer& answer) {
    Json line = {{"version", kRemoteProtocolVersion}, {"ok", answer.exit == RemoteExit::Done}};
    if (answer.exit == RemoteExit::Done) {
        Json result = Json::parse(answer.result, nullptr, false);
        line["result"] = result.is_object() ? result : Json::object();
    } else {
        line["exit"] = static_cast<int>(answer.exit);
        line["error"] = answer.error;
    }
    return Dump(line) + "\n";
}

// A done result is dumped again as compact text, so it comes back normalised rather than byte for
// byte as it was sent.
Result<RemoteAnswer> ParseRemoteAnswer(std::string_view line) {
    using Parsed = Result<RemoteAnswer>;
    auto object = ParseLine(line);
    if (!object)
        return Parsed::Failure(object.reason());
    const auto ok = object->find("ok");
    if (ok == object->end() || !ok->is_boolean())
        return Parsed::Failure("no \"ok\"");
    RemoteAnswer answer;
    if (ok->get<bool>()) {
        const auto result = object->find("result");
        if (result == object->end() || !result->is_object())
            return Parsed::Failure("no \"result\"");
        answer.result = Dump(*result);
        return answer;
    }
    // "exit" must lie between BadInput (1) and Busy (5). A failed answer that claims exit 0 is
    // refused, so it can never be read as Done.
    const auto exit = Number(*object, "exit", int(RemoteExit::BadInput), int(RemoteExit::Busy));
    const auto error = object->find("error");
    if (!exit || error == object->end() || !error->is_string())
        return Parsed::Failure("a failed answer without \"exit\" and \"error\"");
    answer.exit = static_cast<RemoteExit>(*exit);
    answer.error = error->get<std::string>();
    return answer;
}

// Walks every position of the show list, not only the shown ones. "shown" marks the positions
// before ProfileShowCount, and the name is setting 0 of the profile converted from UTF-16.
std::string ProfileListResult(const ConfigStore& config) {
    Json profiles = Json::array();
    for (size_t position = 0; position < kProfileCount; ++position) {
        const size_t slot = config.ProfileShowList(position);
        profiles.push_back({{"slot", slot},
                            {"name", Utf16ToUtf8(config.Profile(slot).settings[0].value)},
                            {"shown", position < config.ProfileShowCount()},
                            {"current", slot == config.CurrentProfile()}});
    }
    return Dump({{"current", config.CurrentProfile()}, {"profiles", profiles}});
}

std::string WithProfileStatus(const std::string& object, const ConfigStore& config) {
    // The status arrives as text and is parsed here; text that is not an object is returned
    // unchanged.
    Json status = Json::parse(object, nullptr, false);
    if (!status.is_object())
        return object;
    const ProfileRecord& record = config.Profile(config.CurrentProfile());
    // The mouse counts its current level among the enabled ones only.
    Json level = nullptr;
    Json dpi = nullptr;
    // The loop does not stop at a match, so when several levels match the last one is reported.
    // When none matches, "dpiLevel" and "dpi" stay null, and "dpi" also stays null while the step
    // table is empty.
    for (uint8_t n = 1; n <= kDpiLevelCount; ++n) {
        if (edits::DpiLevelPosition(record.DPIOffOnFlagValue, n) == record.CurrentDPILevelValue) {
            level = n;
            if (config.StepTable().count != 0)
                dpi = config.StepTable().DpiOfStep(record.XYSetting[n - 1]);
        }
    }
    const uint8_t polling = record.PollingRateValue[0];
    status["profile"] = config.CurrentProfile();
    status["dpiLevel"] = level;
    status["dpi"] = dpi;
    // Index 2 gives 125 << 2 = 500 Hz; an index above 3 gives null.
    status["pollingRate"] =
        polling <= kPollingIndexMax ? Json(kLowestPollingRate << polling) : Json(nullptr);
    return Dump(status);
}

// "online" is null when the link state is unknown. The battery and charge fields come from the
// link, and "charging" is derived from the charge state. The profile fields are then added by
// WithProfileStatus.
std::string StatusResult(const ConfigStore& config, const DeviceLink& link,
                         std::optional<bool> online) {
    Json status = Json::object();
    status["online"] = online ? Json(*online) : Json(nullptr);
    status["sensor"] = Utf16ToUtf8(FormatSensorHex(config.SensorId()));
    status["battery"] = link.BatteryLevel();
    status["charge"] = link.ChargeState();
    status["charging"] = link.ChargeState() == kChargeCharging;
    return WithProfileStatus(Dump(status), config);
}

}  // namespace ostrel
