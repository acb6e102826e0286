#include "app/remote_commands.h"

#include "app/ostrel_dlg.h"
#include "profile/config_store.h"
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
        return Refuse(RemoteExit::Busy, kRemoteNotReady);
    if (Changes(request.command) && ui::CurrentHost().ModalDepth() > 1)
        return Refuse(RemoteExit::Busy, kRemoteBusy);
    edits::Outcome edit;
    switch (request.command) {
        case RemoteCommand::Status:
            return {RemoteExit::Done,
                    {},
                    StatusResult(config, m_window.Link(), m_window.Link().MouseOnline())};
        case RemoteCommand::ProfileList:
            return {RemoteExit::Done, {}, ProfileListResult(config)};
        case RemoteCommand::ProfileSwitch:
            edit = edits::SwitchProfile(config, request.slot);
            break;
        case RemoteCommand::ProfileApply:
            edit = edits::ApplyProfileFile(config, request.slot, request.file);
            break;
        case RemoteCommand::DpiLevel:
            edit = edits::SelectDpiLevel(pages.CurrentRecord(), request.level);
            break;
        case RemoteCommand::DpiSet:
            edit = edits::SetDpiLevelValue(pages.CurrentRecord(), pages.StepTable(), request.level,
                                           request.dpi);
            break;
    }
    if (!edit)
        return AnswerOfEdit(edit);
    // As the window's own edits: every page shows the change, the flush sends what it changed
    // 20 ms later and ends in the delayed save.
    pages.RefreshView();
    if (edit.changes != 0)
        pages.RequestFlush(edit.changes);
    if (request.command == RemoteCommand::ProfileApply) {
        // As the import command: the slot's file is written at once, whatever the mouse holds.
        SaveStatus saved(config.ConfigFilePath(), config.SaveCurrentProfileSetting());
        saved.Add(config.SaveAllProfiles());
        if (const SaveStatus::File* failed = saved.FirstFailure())
            return Refuse(RemoteExit::BadInput, failed->status.reason());
    }
    return AnswerOfEdit(edit);
}

}  // namespace ostrel::app
