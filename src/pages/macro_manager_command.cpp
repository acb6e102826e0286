#include "pages/macro_manager_command.h"

#include <algorithm>
#include <utility>

#include "base/utf.h"
#include "macro/macro_library_file.h"
#include "macro/macro_texts.h"
#include "pages/macro_action_dlgs.h"
#include "ui/attention_dlg.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

// Code byte 0 of a button bound to a macro.
constexpr uint8_t kMacroFunctionCode = 0x90;

// "mkf file(*.mkf)" for ".mkf".
std::u16string FileFilter(const std::u16string& extension) {
    const std::u16string bare = extension.substr(1);
    return bare + u" file(*" + extension + u")";
}

int RunBox(ui::WindowHandle owner, uint16_t text) {
    ui::CAttentionDlg box(ui::LanguageText(kTextNotice), ui::LanguageText(text), owner);
    return box.DoModal();
}

}  // namespace

ProgramMacroManagerServices::ProgramMacroManagerServices(std::filesystem::path dataFolder,
                                                         DesktopDialogs* files,
                                                         ReportSave reportSave)
    : m_dataFolder(std::move(dataFolder)), m_files(files), m_reportSave(std::move(reportSave)) {}

void ProgramMacroManagerServices::Notify(ui::WindowHandle owner, uint16_t text) {
    RunBox(owner, text);
}

bool ProgramMacroManagerServices::Confirm(ui::WindowHandle owner, uint16_t text) {
    // OK confirms; the close button is the box's cancel.
    return RunBox(owner, text) == ui::kIdOk;
}

std::optional<std::u16string> ProgramMacroManagerServices::AskNewName(ui::WindowHandle owner,
                                                                      uint16_t prompt) {
    CMacroKeyOrFolderNameDlg dialog(prompt, u"", owner);
    if (dialog.DoModal() != ui::kIdOk) {
        return std::nullopt;
    }
    return dialog.Name();
}

std::optional<std::u16string> ProgramMacroManagerServices::AskRename(
    ui::WindowHandle owner, const std::u16string& current) {
    CMacroKeyRenameDlg dialog(current, owner);
    if (dialog.DoModal() != ui::kIdOk) {
        return std::nullopt;
    }
    return dialog.Name();
}

bool ProgramMacroManagerServices::EditKey(ui::WindowHandle owner, MacroAction& action) {
    CActionKeyModifyDlg dialog(action, owner);
    if (dialog.DoModal() != ui::kIdOk) {
        return false;
    }
    action = dialog.Action();
    return true;
}

bool ProgramMacroManagerServices::EditDelay(ui::WindowHandle owner, MacroAction& action) {
    CActionTimeModifyDlg dialog(action, owner);
    ui::WindowHandle box = owner;
    dialog.SetRefusalHandler([&dialog, &box] {
        box = dialog.Handle();
        RunBox(box, kTextDigitsOnly);
    });
    if (dialog.DoModal() != ui::kIdOk) {
        return false;
    }
    action = dialog.Action();
    return true;
}

std::optional<std::filesystem::path> ProgramMacroManagerServices::ChooseOpenFile(
    ui::WindowHandle owner, uint16_t title, const std::u16string& extension) {
    if (m_files == nullptr) {
        return std::nullopt;
    }
    return m_files->ChooseFileToOpen(owner, ui::LanguageText(title), FileFilter(extension));
}

std::optional<std::filesystem::path> ProgramMacroManagerServices::ChooseSaveFile(
    ui::WindowHandle owner, uint16_t title, const std::u16string& suggestedName,
    const std::u16string& extension) {
    if (m_files == nullptr) {
        return std::nullopt;
    }
    // The desktop's dialog starts in the home folder; the suggested name is not offered.
    (void)suggestedName;
    return m_files->ChooseFileToSave(owner, ui::LanguageText(title), FileFilter(extension),
                                     extension.substr(1));
}

Status ProgramMacroManagerServices::SaveLibrary(const MacroLibrary& library) {
    Status status = SaveDataFolderMacroLibrary(m_dataFolder, library);
    if (m_reportSave) {
        m_reportSave(m_dataFolder / "config" / kMacroLibraryFileName, status);
    }
    return status;
}

void RunMacroManager(PageHost& host, MacroManagerContext& context) {
    // The library in memory is empty when its file could not be read at start: the manager
    // would save that emptiness over the file on closing. It stays shut until the user has dealt
    // with the file.
    if (const std::optional<Status> unread = UnreadMacroLibraryFile(context.dataFolder)) {
        ui::CAttentionDlg box(ui::LanguageText(kTextNotice),
                              u"The macro library could not be read, so the macro manager does "
                              u"not open: " +
                                  Utf8ToUtf16(unread->reason()),
                              host.DialogOwner());
        box.DoModal();
        return;
    }
    if (context.noteManagerOpened) {
        context.noteManagerOpened();
    }
    bool saved = false;
    {
        CMacroManagerDlg dialog(context.library, host.CurrentRecord().keys, context.services,
                                host.DialogOwner());
        dialog.DoModal();
        saved = dialog.LastSave().ok();
    }
    // The file is read back only when it holds what the manager left: after a failed save the
    // library in memory is the only copy of the user's edits.
    if (saved) {
        LoadDataFolderMacroLibrary(context.dataFolder, context.library);
    }
    const auto& keys = host.CurrentRecord().keys;
    if (std::any_of(keys.begin(), keys.end(),
                    [](const KeySlot& key) { return key.code[0] == kMacroFunctionCode; })) {
        host.FlushNow(kChangeButtons);
    }
    host.RefreshView();
}

}  // namespace ostrel::pages
