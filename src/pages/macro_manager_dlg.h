#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"
#include "macro/macro_action_rules.h"
#include "macro/macro_recorder.h"
#include "model/language_entries.h"
#include "model/macro_library.h"
#include "model/profile_record.h"
#include "ui/dlg_base.h"
#include "ui/keyboard_hook.h"
#include "ui/radio_group.h"

namespace ostrel::ui {
struct PopupSelection;
class CCheckButton;
class CEditShowList;
class CImageShowList;
class CStaticText;
class CVScrollBar;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The manager's controls.
inline constexpr int kIdMacroNew = 2012;
inline constexpr int kIdMacroDelete = 2013;
inline constexpr int kIdMacroLibraryList = 2015;
inline constexpr int kIdMacroRecordDelays = 2017;
inline constexpr int kIdMacroRecord = 2018;
inline constexpr int kIdMacroActionList = 2020;
inline constexpr int kIdMacroLibraryScroll = 2021;
inline constexpr int kIdMacroActionScroll = 2022;
inline constexpr int kIdMacroEditAction = 2023;
inline constexpr int kIdMacroDeleteAction = 2024;
inline constexpr int kIdMacroLoopOnce = 2031;
inline constexpr int kIdMacroLoopToggle = 2032;
inline constexpr int kIdMacroLoopCount = 2033;
inline constexpr int kIdMacroLoopCountField = 2034;
inline constexpr int kIdMacroInsert = 2035;

// The library menu's commands (its items' values).
enum class LibraryCommand {
    NewMacro = 1,
    NewFolder,
    ExportMacro,
    ImportMacro,
    Rename,
    Delete,
    ImportBundle,
    ExportBundle,
};
// The insert list's entries (its items' values).
enum class InsertKind { LeftClick = 1, RightClick, MiddleClick, Delay, Key };

// What the manager asks of the user and the desktop: message boxes, the name and action
// dialogs, the file dialogs and the library's file. The program's answers open the skinned
// dialogs and the desktop's file dialogs; tests answer themselves.
class MacroManagerServices {
public:
    virtual ~MacroManagerServices() = default;

    // A message box titled kTextNotice with language string `text`.
    virtual void Notify(ui::WindowHandle owner, uint16_t text) = 0;
    // The same with OK and Cancel: whether OK was chosen.
    virtual bool Confirm(ui::WindowHandle owner, uint16_t text) = 0;
    // The name of a new item (`prompt` kTextMacroNamePrompt or kTextFolderNamePrompt); none on
    // Cancel.
    virtual std::optional<std::u16string> AskNewName(ui::WindowHandle owner, uint16_t prompt) = 0;
    // The new name of an item for Rename; none on Cancel.
    virtual std::optional<std::u16string> AskRename(ui::WindowHandle owner,
                                                    const std::u16string& current) = 0;
    // The action editors: true on OK with `action` changed.
    virtual bool EditKey(ui::WindowHandle owner, MacroAction& action) = 0;
    virtual bool EditDelay(ui::WindowHandle owner, MacroAction& action) = 0;
    // The file dialogs for ".mkf" and ".mbf" files; none when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseOpenFile(
        ui::WindowHandle owner, uint16_t title, const std::u16string& extension) = 0;
    virtual std::optional<std::filesystem::path> ChooseSaveFile(
        ui::WindowHandle owner, uint16_t title, const std::u16string& suggestedName,
        const std::u16string& extension) = 0;
    // Saves the library file; a failure is reported by the caller's reporter.
    virtual Status SaveLibrary(const MacroLibrary& library) = 0;
};

// The macro manager: the library tree and the selected macro's actions, with recording from
// the keyboard, the action editors, loop settings, imports and exports. The library is edited in
// place, so that nothing recorded is lost while the dialog is open; closing and the end of a
// recording save it. `currentKeys` are the current profile's buttons, which keep their bound
// macros from being deleted.
class CMacroManagerDlg : public ui::CDlgBase {
public:
    static constexpr int kDesignWidth = 620;
    static constexpr int kDesignHeight = 432;

    CMacroManagerDlg(MacroLibrary& library, const std::array<KeySlot, kButtonCount>& currentKeys,
                     MacroManagerServices& services, ui::WindowHandle parent);
    ~CMacroManagerDlg() override;

    bool OnInitDialog() override;
    void CreateControls(ui::Rect client) override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnKeyDown(const ui::KeyEvent& key) override;
    void OnMouseWheel(unsigned flags, int delta, int x, int y) override;
    void OnWindowDestroyed() override;

    // The commands, as the buttons and menus carry them out.
    void RunLibraryCommand(LibraryCommand command);
    void Insert(InsertKind kind);
    void EditSelectedAction();
    void DeleteSelectedAction();
    void SetRecording(bool on);
    void SetLoopMode(uint8_t mode);
    // Selects a place of the library, as a click on its row does.
    void SelectLocation(const MacroLocation& location);
    void SelectAction(std::optional<size_t> action);

    MacroRecord* CurrentMacro() const { return m_current; }
    bool Recording() const { return m_recorder.Recording(); }
    bool HookRunning() const { return m_hook.IsRunning(); }
    std::optional<size_t> SelectedAction() const;
    const std::u16string& LoopCountText() const { return m_loopText; }
    // The status of the last save (closing or the end of a recording).
    const Status& LastSave() const { return m_lastSave; }

private:
    std::intptr_t OnKeyCapture(std::uintptr_t wParam, std::intptr_t lParam);
    // A row chosen in the insert list or the library menu: carried out once the popup is gone.
    void OnInsertChosen(const ui::PopupSelection& chosen);
    void OnLibraryMenuChosen(const ui::PopupSelection& chosen);
    // The handlers of the controls CreateControls made.
    void BindControls();
    void OpenLibraryMenu(ui::Point clientPoint);
    void OpenInsertList();

    void AddItem(bool folder);
    void RenameSelected();
    void DeleteSelected();
    void ImportMacro(bool bundle);
    void ExportMacro(bool bundle);
    void ShowReport(uint16_t text);

    // Recording stops: the hook, the controls and the save.
    void StopRecording(bool limitReached);
    void EnableControls(bool enabled);
    void FinishInsert(const InsertOutcome& outcome, InsertKind kind);

    // The lists, scroll bars and loop controls show the library and the current macro again.
    void Refresh();
    void RefreshLoopControls();
    void SyncScrollBars();
    void ScrollLibrary(int firstRow);
    void ScrollActions(int firstRow);
    void OnScrollPress(ui::CVScrollBar& bar, int part, bool library);
    void SaveLibrary();

    MacroLibrary& m_library;
    const std::array<KeySlot, kButtonCount>& m_currentKeys;
    MacroManagerServices& m_services;
    MacroRecord* m_current = nullptr;
    MacroRecorder m_recorder;
    ui::CKeyboardHook m_hook;
    ui::RadioGroup m_loopGroup;
    std::u16string m_loopText;
    Status m_lastSave = Status::Ok();

    ui::CEditShowList* m_libraryList = nullptr;
    ui::CImageShowList* m_actionList = nullptr;
    ui::CVScrollBar* m_libraryScroll = nullptr;
    ui::CVScrollBar* m_actionScroll = nullptr;
    ui::CCheckButton* m_recordSwitch = nullptr;
    ui::CCheckButton* m_recordDelays = nullptr;
    ui::CStaticText* m_loopField = nullptr;
    ui::Rect m_loopFieldRect;
};

}  // namespace ostrel::pages
