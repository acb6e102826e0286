#include "ostrelctl/hid_commands.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "base/utf.h"
#include "device/device_discovery.h"
#include "device/device_link.h"
#include "device/link_window.h"
#include "device/real_time_scheduler.h"
#include "device/report_blocks.h"
#include "model/macro_library.h"
#include "ostrelctl/cli.h"
#include "ostrelctl/device_commands.h"
#include "ostrelctl/json_writer.h"
#include "platform/hidraw/linux_hid_transport.h"
#include "profile/config_store.h"
#include "profile/language.h"

namespace ostrelctl {
namespace {

using namespace ostrel;
using hidraw::HidrawInterface;
using hidraw::LinuxHidTransport;

Json Hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return Json(text);
}

Json TextOrNull(const std::string& utf8) {
    return utf8.empty() ? Json(nullptr) : Json(utf8);
}

// Passes every call to the transport and keeps the last feature report read, which after a
// status query is the mouse's answer.
class AnswerRecorder : public HidTransport {
public:
    explicit AnswerRecorder(HidTransport& transport) : m_transport(transport) {}

    std::vector<HidInterfaceInfo> Enumerate() override { return m_transport.Enumerate(); }
    HidHandle Open(const std::string& path) override { return m_transport.Open(path); }
    ostrel::Status SetFeature(HidHandle handle, std::span<const uint8_t> report) override {
        return m_transport.SetFeature(handle, report);
    }
    bool GetFeature(HidHandle handle, std::span<uint8_t> report) override {
        const bool read = m_transport.GetFeature(handle, report);
        if (read && report.size() == kFrameLength) {
            answer.emplace();
            std::copy(report.begin(), report.end(), answer->begin());
        }
        return read;
    }
    int Read(HidHandle handle, std::span<uint8_t> report, int timeoutMs) override {
        return m_transport.Read(handle, report, timeoutMs);
    }
    void Close(HidHandle handle) override { m_transport.Close(handle); }

    std::optional<std::array<uint8_t, kFrameLength>> answer;

private:
    HidTransport& m_transport;
};

// A data folder of the tool's own, removed when the query is done: the link saves the profiles
// when the mouse reports another sensor, and a tool must not leave them in the user's folders.
class ScratchFolder {
public:
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("ostrelctl-status-" + std::to_string(std::random_device{}()))) {}
    ~ScratchFolder() {
        std::error_code ignored;  // a temporary folder left behind harms nothing
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The feature interface of a product as the scan identifies it.
std::optional<std::string> FeaturePath(const std::vector<HidInterfaceInfo>& interfaces,
                                       uint16_t productId) {
    for (const HidInterfaceInfo& info : interfaces) {
        if (info.vendorId == kMouseVendorId && info.productId == productId &&
            info.inputReportLength != kInterfaceReportLength &&
            info.featureReportLength == kInterfaceReportLength) {
            return info.path;
        }
    }
    return std::nullopt;
}

}  // namespace

int Devices() {
    LinuxHidTransport transport;
    auto interfaces = transport.EnumerateInterfaces();
    if (!interfaces)
        return Fail(interfaces.reason());
    // Collections of one node share its path: it is opened once.
    std::map<std::string, std::string> openErrors;
    for (const HidrawInterface& listed : *interfaces) {
        if (openErrors.count(listed.info.path) != 0)
            continue;
        auto handle = transport.OpenWithReason(listed.info.path);
        if (handle)
            transport.Close(*handle);
        openErrors[listed.info.path] = handle ? std::string() : handle.reason();
    }
    std::cout << "{\"interfaces\": [";
    for (size_t i = 0; i < interfaces->size(); ++i) {
        const HidrawInterface& listed = (*interfaces)[i];
        const std::string& openError = openErrors[listed.info.path];
        Json entry = Json::object();
        entry["memberIndex"] = i;
        entry["path"] = TextOrNull(listed.info.path);
        entry["vendorId"] = Hex(listed.info.vendorId);
        entry["productId"] = Hex(listed.info.productId);
        entry["usagePage"] = Hex(listed.usagePage);
        entry["usage"] = Hex(listed.usage);
        entry["inputReportLength"] = listed.info.inputReportLength;
        entry["featureReportLength"] = listed.info.featureReportLength;
        entry["opens"] = openError.empty();
        entry["openError"] = TextOrNull(openError);
        entry["descriptorProblem"] = TextOrNull(listed.problem);
        std::cout << (i == 0 ? "\n" : ",\n") << "  " << JsonLine(entry);
    }
    std::cout << (interfaces->empty() ? "]}\n" : "\n]}\n");
    return 0;
}

int Status() {
    LinuxHidTransport system;
    AnswerRecorder transport(system);
    auto listed = system.EnumerateInterfaces();
    if (!listed)
        return Fail(listed.reason());
    std::vector<HidInterfaceInfo> interfaces;
    for (const HidrawInterface& entry : *listed)
        interfaces.push_back(entry.info);

    ScratchFolder data;
    LanguageTable language;
    ConfigStore config(data.Path(), language);
    config.SetAppSettings(DefaultAppSettings(data.Path()));
    config.BuildDpiStepTable();
    MacroLibrary library;
    // The query pauses on the clock, as the program does.
    RealTimeScheduler scheduler;
    NullLinkWindow window;
    DeviceLink link(transport, scheduler, config, library, language, window);

    bool found = false;
    for (const uint16_t product : {kProductWired, kProductReceiver}) {
        const auto path = FeaturePath(interfaces, product);
        if (!path)
            continue;
        found = true;
        auto opened = system.OpenWithReason(*path);
        if (opened)
            link.SetHandle(product, *opened);
    }
    if (!found)
        return Fail("no mouse found (no feature interface of 248A:5B2E or 248A:5B2F)");
    if (!link.AnyHandleOpen())
        return Fail(system.LastError());

    link.QueryStatus();
    link.CloseHandles();
    if (!transport.answer) {
        const std::string reason = system.LastError();
        return Fail(reason.empty() ? "the status query failed" : reason);
    }
    if ((*transport.answer)[kFrameCommand] == 0)
        return Fail("the mouse did not answer the status query");
    std::string hex;
    char pair[3];
    for (uint8_t byte : *transport.answer) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return StatusDecode(hex);
}

}  // namespace ostrelctl
