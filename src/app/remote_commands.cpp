/*
 * Carries out one ostrelctl request line on the running window. Answer parses the line and formats
 * the reply, while Carry checks whether the window can take the request and hands it to the
 * window's pages as a profile edit, whose outcome becomes the answer. Status and ProfileList only
 * read, so they are answered even while a dialog is open.
 */
#include "app/remote_commands.h"

#include "app/ostrel_dlg.h"
#include "profile/config_store.h"
#include "ui/host.h"

namespace ostrel::app {
namespace {

// An answer with an exit code, an error text and an empty result.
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
    // The main window itself runs as a modal dialog, so a depth above 1 means another dialog is
    // open over it.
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
            // Each change goes through the pages, which show it and flag it for the flush.
            // AnswerOfEdit then reports the outcome.
            edit = pages.SwitchProfile(request.slot);
            break;
        case RemoteCommand::ProfileApply:
            edit = pages.ApplyProfileFile(request.slot, request.file);
            break;
        case RemoteCommand::DpiLevel:
            edit = pages.TakeEdit(edits::SelectDpiLevel(pages.CurrentRecord(), request.level));
            break;
        case RemoteCommand::DpiSet:
            edit = pages.TakeEdit(edits::SetDpiLevelValue(pages.CurrentRecord(), pages.StepTable(),
                                                          request.level, request.dpi));
            break;
    }
    return AnswerOfEdit(edit);
}

}  // namespace ostrel::app
