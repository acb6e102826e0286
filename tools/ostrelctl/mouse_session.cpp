#include "ostrelctl/mouse_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/number_text.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "device/device_discovery.h"
#include "device/device_link.h"
#include "device/frame_log.h"
#include "device/link_window.h"
#include "device/real_time_scheduler.h"
#include "device/status_answer.h"
#include "device/sync_engine.h"
#include "device/virtual_mouse.h"
#include "macro/macro_library_file.h"
#include "model/settings_table.h"
#include "ostrel_install_layout.h"
#include "ostrelctl/device_commands.h"
#include "ostrelctl/json_writer.h"
#include "platform/hidraw/linux_hid_transport.h"
#include "platform/hidraw/mouse_access.h"
#include "platform/shell/file_sync.h"
#include "profile/config_store.h"
#include "profile/language.h"

namespace ostrelctl {
namespace {

namespace fs = std::filesystem;
using namespace ostrel;

// The program's data folder below the per-user data location (as the program names it).
constexpr const char* kDataFolderName = "QuenbyData20231103B";
constexpr const char* kLanguageFolder = "lang";

RemoteAnswer Refuse(RemoteExit exit, std::string error) {
    return {exit, std::move(error), {}};
}

RemoteAnswer Done(std::string result) {
    return {RemoteExit::Done, {}, std::move(result)};
}

fs::path UserDataLocation() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".local" / "share";
}

// The installed language files, found from the tool's own folder as the program finds them:
// beside it in the build tree, the installed data folder after installation.
fs::path InstalledLanguageFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (fs::is_directory(self / kLanguageFolder, error))
        return self / kLanguageFolder;
    return (self / kInstalledDataFromProgram / kLanguageFolder).lexically_normal();
}

std::string SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return "C";
}

// Passes every call on; counts the frames the system did not take and keeps the last status
// answer read.
class WatchedTransport : public HidTransport {
public:
    explicit WatchedTransport(HidTransport& transport) : m_transport(transport) {}

    std::vector<HidInterfaceInfo> Enumerate() override { return m_transport.Enumerate(); }
    HidHandle Open(const std::string& path) override { return m_transport.Open(path); }
    Status SetFeature(HidHandle handle, std::span<const uint8_t> report) override {
        Status sent = m_transport.SetFeature(handle, report);
        if (!sent) {
            ++failedFrames;
            lastFailure = sent.reason();
        }
        return sent;
    }
    Status GetFeature(HidHandle handle, std::span<uint8_t> report) override {
        Status read = m_transport.GetFeature(handle, report);
        if (read && report.size() == kFrameLength && report[kFrameCommand] != 0)
            answer.assign(report.begin(), report.end());
        return read;
    }
    int Read(HidHandle handle, std::span<uint8_t> report, int timeoutMs) override {
        return m_transport.Read(handle, report, timeoutMs);
    }
    void Close(HidHandle handle) override { m_transport.Close(handle); }

    int failedFrames = 0;
    std::string lastFailure;
    std::vector<uint8_t> answer;

private:
    HidTransport& m_transport;
};

// The mouse's side: the virtual mouse of the options, or the real devices.
class MouseSide {
public:
    explicit MouseSide(const MouseSessionOptions& options) {
        if (!options.virtualMouse)
            return;
        VirtualMouse::Options mouse;
        mouse.wired = *options.virtualMouse != "receiver";
        mouse.receiver = *options.virtualMouse != "mouse";
        const auto start = std::chrono::steady_clock::now();
        m_virtual = std::make_unique<VirtualMouse>(
            [start] {
                return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count());
            },
            mouse);
        if (options.frameLog) {
            m_frameLog.open(*options.frameLog, std::ios::app);
            m_virtual->SetFrameObserver(
                [this](const ReceivedFrame& frame, const std::vector<FrameViolation>& violations) {
                    m_frameLog << FrameLogLine(frame) << "\n";
                    for (const FrameViolation& violation : violations)
                        m_frameLog << ViolationLogLine(violation) << "\n";
                    m_frameLog.flush();
                });
        }
    }

    bool FrameLogOpen() const { return !m_frameLog.is_open() || m_frameLog.good(); }
    HidTransport& Transport() {
        return m_virtual ? static_cast<HidTransport&>(*m_virtual) : m_system;
    }

    // Opens the feature interface of each product as the program's scan identifies it. Returns
    // the refusal to answer with when neither opens.
    std::optional<RemoteAnswer> OpenHandles(DeviceLink& link) {
        std::vector<HidInterfaceInfo> interfaces;
        std::vector<hidraw::HidrawInterface> listed;
        if (m_virtual) {
            interfaces = m_virtual->Enumerate();
        } else {
            auto system = m_system.EnumerateInterfaces();
            if (!system)
                return Refuse(RemoteExit::NoMouse, system.reason());
            listed = std::move(*system);
            for (const hidraw::HidrawInterface& entry : listed)
                interfaces.push_back(entry.info);
        }
        std::string openFailure;
        for (const uint16_t product : {kProductWired, kProductReceiver}) {
            for (const HidInterfaceInfo& info : interfaces) {
                if (info.vendorId != kMouseVendorId || info.productId != product ||
                    info.inputReportLength == kInterfaceReportLength ||
                    info.featureReportLength != kInterfaceReportLength) {
                    continue;
                }
                const HidHandle handle = Transport().Open(info.path);
                if (handle.IsOpen()) {
                    link.SetHandle(product, handle);
                } else {
                    openFailure =
                        m_virtual ? info.path + ": cannot be opened" : m_system.LastError();
                }
                break;
            }
        }
        if (link.AnyHandleOpen())
            return std::nullopt;
        // A node that is there but not ours to open is the usual trouble of a fresh install.
        if (const auto problem = hidraw::FindMouseAccessProblem(listed))
            return Refuse(RemoteExit::Permission, hidraw::MouseAccessAdvice(*problem));
        if (!openFailure.empty())
            return Refuse(RemoteExit::NoMouse, openFailure);
        return Refuse(RemoteExit::NoMouse,
                      "no mouse found (no feature interface of 248A:5B2E or 248A:5B2F)");
    }

private:
    hidraw::LinuxHidTransport m_system;
    std::unique_ptr<VirtualMouse> m_virtual;
    std::ofstream m_frameLog;
};

// The status answer as `status decode` shows it, with the charging flag and the current
// profile's level and polling rate.
std::string StatusOfAnswer(const std::vector<uint8_t>& bytes, const ConfigStore& config) {
    Json out = StatusAnswerJson(bytes);
    out["charging"] = DecodeStatusAnswer(bytes).chargeState == kChargeCharging;
    return WithProfileStatus(out.dump(), config);
}

// The edit of `request` on the loaded profiles: the one the program makes for it.
edits::Outcome MakeEdit(const RemoteRequest& request, ConfigStore& config) {
    switch (request.command) {
        case RemoteCommand::ProfileSwitch:
            return edits::SwitchProfile(config, request.slot);
        case RemoteCommand::ProfileApply:
            return edits::ApplyProfileFile(config, request.slot, request.file);
        case RemoteCommand::DpiLevel:
            return edits::SelectDpiLevel(config.CurrentRecord(), request.level);
        case RemoteCommand::DpiSet:
            return edits::SetDpiLevelValue(config.CurrentRecord(), config.StepTable(),
                                           request.level, request.dpi);
        case RemoteCommand::Status:
        case RemoteCommand::ProfileList:
            break;
    }
    // The reading requests are answered before any edit.
    edits::Outcome none;
    none.refused = edits::Fault::Input;
    none.reason = "the request changes nothing";
    return none;
}

// The program's delayed save after an edit that was made: the configuration with the current
// profile, then the profiles.
RemoteAnswer SaveAfter(const edits::Outcome& edit, ConfigStore& config) {
    const SaveStatus saved = config.SaveAll();
    if (const SaveStatus::File* failed = saved.FirstFailure())
        return Refuse(RemoteExit::BadInput, failed->status.reason());
    return AnswerOfEdit(edit);
}

}  // namespace

RemoteAnswer RunMouseSession(const RemoteRequest& request, const MouseSessionOptions& options) {
    SetFileSync(&platform::SyncToDisk);
    const fs::path data = UserDataLocation() / kDataFolderName;
    const fs::path configFolder = data / kConfigFolderName;
    std::error_code error;
    fs::create_directories(configFolder, error);
    // Loaded as the program's start loads it; the lock keeps the program away meanwhile.
    RemoveLeftoverTemporaryFiles(configFolder);
    const fs::path installedLanguage = InstalledLanguageFolder();
    ProvisionLanguageFiles(installedLanguage, configFolder, SystemLocale());
    LanguageTable language;
    LoadLanguage(configFolder, 1.0, language, installedLanguage);
    MacroLibrary library;
    if (const MacroLoadResult macros = LoadDataFolderMacroLibrary(data, library); macros.unreadable)
        return Refuse(RemoteExit::BadInput, macros.problem);
    ConfigStore config(data, language);
    config.LoadSettingsFile();
    config.BuildDpiStepTable();
    // The program's refresh: the profile its views and saves take is the current one.
    config.SetCurrentProfileIndex(config.CurrentProfile());

    if (request.command == RemoteCommand::ProfileList)
        return Done(ProfileListResult(config));
    // A slot the mouse does not hold needs no mouse: the file and the slot's file are all.
    if (request.command == RemoteCommand::ProfileApply && request.slot != config.CurrentProfile()) {
        const edits::Outcome edit = MakeEdit(request, config);
        return edit ? SaveAfter(edit, config) : AnswerOfEdit(edit);
    }

    MouseSide mouse(options);
    if (!mouse.FrameLogOpen())
        return Refuse(RemoteExit::BadInput, *options.frameLog + ": cannot be written");
    WatchedTransport transport(mouse.Transport());
    RealTimeScheduler scheduler;
    NullLinkWindow window;
    DeviceLink link(transport, scheduler, config, library, language, window);
    SyncEngine engine(link, config, scheduler, window);

    // As the program starts: active unless it waits for the mouse to say it is online; the
    // shadows are what the current profile says the mouse holds.
    const bool waitsForMouse = ParseDecimal(config.Setting(AppSetting::NeedPassword)) == 1;
    link.SetWindowActive(!waitsForMouse);
    link.SetMouseOnline(!waitsForMouse);
    link.SeedShadows();
    if (auto refused = mouse.OpenHandles(link))
        return *refused;
    link.QueryStatus();
    if (request.command == RemoteCommand::Status) {
        link.CloseHandles();
        if (transport.answer.empty()) {
            return Refuse(RemoteExit::NoMouse, transport.lastFailure.empty()
                                                   ? "the mouse did not answer the status query"
                                                   : transport.lastFailure);
        }
        return Done(StatusOfAnswer(transport.answer, config));
    }
    if (!link.WindowActive()) {
        link.CloseHandles();
        return Refuse(RemoteExit::NoMouse,
                      "the mouse is not online (asleep or out of the receiver's reach); nothing "
                      "was changed");
    }

    const edits::Outcome edit = MakeEdit(request, config);
    if (!edit) {
        link.CloseHandles();
        return AnswerOfEdit(edit);
    }
    engine.RequestFlush(edit.changes);
    engine.FlushChanges();
    link.CloseHandles();
    if (transport.failedFrames != 0) {
        return Refuse(RemoteExit::NoMouse, "the mouse did not take " +
                                               std::to_string(transport.failedFrames) +
                                               " frame(s): " + transport.lastFailure +
                                               "; the files were left as they were");
    }
    return SaveAfter(edit, config);
}

}  // namespace ostrelctl
