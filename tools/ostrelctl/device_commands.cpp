/*
 * The device commands. Frames loads two profile files into a ConfigStore, a held one in slot 0 and
 * a target in slot 1. It builds a virtual mouse on a virtual scheduler and links the two through
 * DeviceLink and SyncEngine. It seeds the link while slot 0 is current, then switches to slot 1
 * and flushes every change. It prints each frame the mouse received as hex and each violation it
 * logged. StatusDecode turns one frame given as hex into a JSON line through StatusAnswerJson.
 */
#include "ostrelctl/device_commands.h"

#include <cctype>
#include <iostream>

#include "base/number_text.h"
#include "device/device_link.h"
#include "device/frame_log.h"
#include "device/link_window.h"
#include "device/status_answer.h"
#include "device/sync_engine.h"
#include "device/virtual_mouse.h"
#include "device/virtual_scheduler.h"
#include "macro/macro_library_file.h"
#include "ostrelctl/cli.h"
#include "ostrelctl/json_writer.h"
#include "profile/config_store.h"
#include "profile/language.h"
#include "profile/profile_file.h"

namespace ostrelctl {
namespace {

using namespace ostrel;

std::optional<ProfileRecord> LoadProfile(const std::string& file, std::string& reason) {
    auto lines = ReadLines(file, reason);
    if (!lines)
        return std::nullopt;
    auto record = ParseProfileFile(*lines);
    if (!record) {
        reason = file + ": " + record.reason();
        return std::nullopt;
    }
    return std::move(*record);
}

}  // namespace

int Frames(const std::vector<std::string>& args) {
    uint16_t sensor = kDefaultSensorId;
    std::string libraryFile;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both options take the next argument, so they fail as usage when they come last. For
        // example, "--sensor 1A2B" sets sensor 0x1A2B, and an optional "0x" is also accepted.
        if (args[i] == "--sensor" || args[i] == "--library") {
            if (i + 1 >= args.size())
                return Usage();
            if (args[i] == "--library") {
                libraryFile = args[++i];
                continue;
            }
            auto number = StrictNumber(args[++i], 16, 0xFFFF);
            if (!number)
                return Usage();
            sensor = static_cast<uint16_t>(*number);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage();
        } else {
            files.push_back(args[i]);
        }
    }
    // Exactly two files, in order: the held profile and then the target profile.
    if (files.size() != 2)
        return Usage();

    std::string reason;
    auto held = LoadProfile(files[0], reason);
    if (!held)
        return Fail(reason);
    auto profile = LoadProfile(files[1], reason);
    if (!profile)
        return Fail(reason);

    LanguageTable language;
    ConfigStore config({}, language);
    config.SetAppSettings(DefaultAppSettings({}));
    config.Profile(0) = std::move(*held);
    config.Profile(1) = std::move(*profile);
    config.SetSensorId(sensor);
    config.BuildDpiStepTable();

    MacroLibrary library;
    if (!libraryFile.empty()) {
        const MacroLoadResult loaded = LoadMacroLibrary(libraryFile, library);
        // Any outcome other than Complete fails with the library's problem text.
        if (loaded.outcome != MacroLoad::Complete)
            return Fail(loaded.problem);
    }

    // Pauses pass at once; the clock only counts them, so the mouse sees the real spacing.
    VirtualScheduler scheduler;
    NullLinkWindow window;
    VirtualMouse::Options options;
    options.sensorId = sensor;
    // The mouse reads its time from the scheduler's tick count, so pauses are timed without real
    // waiting.
    VirtualMouse mouse([&scheduler] { return scheduler.TickCount(); }, options);
    DeviceLink link(mouse, scheduler, config, library, language, window);
    SyncEngine engine(link, config, scheduler, window);

    // The shadows are seeded while profile 0 is current, so they start from the held profile.
    config.SetCurrentProfile(0);
    link.SeedShadows();
    for (const HidInterfaceInfo& info : mouse.Enumerate()) {
        // Only a wired interface with a non-zero feature report length gets a handle; if there is
        // none, the link is left without one.
        if (info.productId == kProductWired && info.featureReportLength != 0) {
            link.SetHandle(kProductWired, mouse.Open(info.path));
        }
    }
    // The flush below runs with the target profile current, over every change kind.
    config.SetCurrentProfile(1);
    link.SetWindowActive(true);
    engine.RequestFlush(kChangeAll);
    engine.FlushChanges();

    for (const ReceivedFrame& frame : mouse.Frames())
        std::cout << FrameHex(frame.bytes) << "\n";
    const std::vector<FrameViolation> violations = mouse.Violations();
    for (const FrameViolation& violation : violations) {
        std::cerr << ViolationLogLine(violation) << "\n";
    }
    // Frames go to standard output and violations to standard error; the exit status is 0 when
    // there are none and kExitViolations otherwise.
    return violations.empty() ? 0 : kExitViolations;
}

Json StatusAnswerJson(std::span<const uint8_t> bytes) {
    const StatusAnswer answer = DecodeStatusAnswer(bytes);
    std::u16string tag;
    // Each tag byte becomes one char16_t code unit, with no decoding.
    for (uint8_t byte : answer.tag)
        tag += static_cast<char16_t>(byte);
    Json out = Json::object();
    out["command"] = answer.command;
    out["tag"] = JsonText(tag);
    // Online is null without a model tag, and sensor is null when its id is 0.
    out["online"] = answer.hasModelTag ? Json(answer.online) : Json(nullptr);
    out["sensor"] =
        answer.sensorId == 0 ? Json(nullptr) : JsonText(FormatSensorHex(answer.sensorId));
    out["battery"] = answer.battery;
    out["charge"] = answer.chargeState;
    return out;
}

int StatusDecode(const std::string& hex) {
    std::string digits;
    // Whitespace is dropped, so "01 02 …" and "0102…" parse alike.
    for (char c : hex) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            digits += c;
    }
    // Exactly two hex digits per frame byte; any other count is a usage error.
    if (digits.size() != 2 * kFrameLength)
        return Usage();
    std::array<uint8_t, kFrameLength> bytes{};
    for (size_t i = 0; i < kFrameLength; ++i) {
        // A pair "0x" leaves no digits once the prefix is stripped, so it is rejected as usage.
        auto byte = StrictNumber(digits.substr(2 * i, 2), 16, 0xFF);
        if (!byte)
            return Usage();
        bytes[i] = static_cast<uint8_t>(*byte);
    }
    Json out = StatusAnswerJson(bytes);
    std::cout << JsonLine(out) << "\n";
    return 0;
}

}  // namespace ostrelctl
