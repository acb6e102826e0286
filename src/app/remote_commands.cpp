#include "app/remote_commands.h"

#include <algorithm>

#include "app/ostrel_dlg.h"
#include "base/utf.h"
#include "device/sync_engine.h"
#include "pages/profile_dialogs.h"
#include "pages/profile_page.h"
#include "ui/host.h"

namespace ostrel::app {
namespace {

RemoteAnswer Refuse(RemoteExit exit, std::string error) {
    return {exit, std::move(error), {}};
}

// While a dialog runs over the window (a flush's progress, the macro manager, a DPI value...)
// the window takes no action, and the dialog may be editing the current profile: changes wait.

bool Changes(RemoteCommand command) {
    return command != RemoteCommand::Status && command != RemoteCommand::ProfileList;
}

// The import command's questions answered from the request: its file instead of the file
// dialog, and the message it would show kept for the answer instead of a message box.
class RequestProfileDialogs : public pages::ProfileDialogs {
public:
    explicit RequestProfileDialogs(std::filesystem::path file) : m_file(std::move(file)) {}

    std::optional<std::u16string> AskName(bool, const std::u16string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> ChooseFileToImport(const std::u16string&) override {
        return m_file;
    }
    std::optional<std::filesystem::path> ChooseFileToExport(const std::u16string&) override {
        return std::nullopt;
    }
    void ShowMessage(const std::u16string&, const std::u16string& text) override { message = text; }

    std::u16string message;

private:
    std::filesystem::path m_file;
};

}  // namespace

std::string RemoteCommands::Answer(std::string_view line) {
    auto request = ParseRemoteRequest(line);
    if (!request)
        return FormatRemoteAnswer(Refuse(RemoteExit::Usage, "bad request: " + request.reason()));
    return FormatRemoteAnswer(Carry(*request));
}

RemoteAnswer RemoteCommands::Carry(const RemoteRequest& request) {
    MainWindowPages& pages = m_window.Pages();
    ConfigStore& config = m_window.Config();
    if (!pages.IsCreated())
        return Refuse(RemoteExit::NoMouse, kRemoteNotReady);
    if (Changes(request.command) && ui::CurrentHost().ModalDepth() > 1)
        return Refuse(RemoteExit::NoMouse, kRemoteBusy);
    std::string result = "{}";
    switch (request.command) {
        case RemoteCommand::Status:
            return {RemoteExit::Done,
                    {},
                    StatusResult(config, m_window.Link(), m_window.Link().MouseOnline())};
        case RemoteCommand::ProfileList:
            return {RemoteExit::Done, {}, ProfileListResult(config)};
        case RemoteCommand::ProfileSwitch: {
            const std::vector<size_t> shown = pages.ShownProfileSlots();
            if (std::find(shown.begin(), shown.end(), request.slot) == shown.end()) {
                return Refuse(RemoteExit::BadInput,
                              "profile " + std::to_string(request.slot) + " is not shown");
            }
            pages.Profiles().SwitchProfile(request.slot);
            result = "{\"profile\": " + std::to_string(config.CurrentProfile()) + "}";
            break;
        }
        case RemoteCommand::ProfileApply: {
            RequestProfileDialogs dialogs(request.file);
            pages.Profiles().SetDialogs(dialogs);
            pages.Profiles().ImportProfile(request.slot);
            pages.Profiles().SetDialogs(pages.WindowDialogs());
            if (!dialogs.message.empty()) {
                // One line for the script's standard error.
                std::string message = Utf16ToUtf8(dialogs.message);
                std::replace(message.begin(), message.end(), '\n', ' ');
                return Refuse(RemoteExit::BadInput, message);
            }
            result = "{\"slot\": " + std::to_string(request.slot) + "}";
            break;
        }
        case RemoteCommand::DpiLevel: {
            ProfileRecord& record = pages.CurrentRecord();
            const auto position = DpiLevelPosition(record.DPIOffOnFlagValue, request.level);
            if (!position) {
                return Refuse(RemoteExit::BadInput,
                              "DPI level " + std::to_string(request.level) + " is off");
            }
            // As the mouse's own DPI button: the level moves, the page shows it, the mouse gets
            // the levels.
            record.CurrentDPILevelValue = *position;
            pages.RefreshView();
            pages.RequestFlush(kChangeDeviceSettings);
            result = "{\"dpiLevel\": " + std::to_string(request.level) + "}";
            break;
        }
        case RemoteCommand::DpiSet: {
            // As the DPI value dialog's OK: the level takes the step, the page shows it.
            const DpiStepTable& steps = pages.StepTable();
            if (steps.count == 0)
                return Refuse(RemoteExit::NoMouse, "the sensor has no DPI steps");
            const uint32_t step = NearestDpiStep(steps, request.dpi);
            pages.CurrentRecord().XYSetting[request.level - 1u] = static_cast<uint16_t>(step);
            pages.RefreshView();
            pages.RequestFlush(kChangeDeviceSettings);
            result = "{\"level\": " + std::to_string(request.level) +
                     ", \"dpi\": " + std::to_string(DpiOfStep(steps, step)) + "}";
            break;
        }
    }
    return {RemoteExit::Done, {}, result};
}

}  // namespace ostrel::app
