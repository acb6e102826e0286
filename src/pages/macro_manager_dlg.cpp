/*
 * The macro manager dialog: a library tree bound to the library, the action list of the current
 * macro, a record switch, action insert, edit and delete, and loop-mode radios with a loop count
 * field. The selection lives in m_library.selection; m_current is the macro SelectItem returns for
 * it, and Refresh pushes both into the lists, the loop controls and the scroll bars. Library and
 * action edits go through rule functions, with m_services showing messages and sub-dialogs. Popup
 * choices are posted as messages and run after the popup is gone. Every way of closing runs OnOK,
 * which saves the library once.
 */
#include "pages/macro_manager_dlg.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "assign/key_tables.h"
#include "macro/macro_library_rules.h"
#include "macro/macro_texts.h"
#include "pages/macro_list_popup.h"
#include "pages/typed_field.h"
#include "ui/check_button.h"
#include "ui/edit_show_list.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/image_show_list.h"
#include "ui/radio_button.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"
#include "ui/vscroll_bar.h"
#include "ui/window_messages.h"

namespace ostrel::pages {
namespace {

// Dark caption text for labels drawn on the frame.
constexpr ui::ColorRef kCaptionColor = ui::Rgb(40, 40, 40);
// Black count text, drawn on the white fill DrawContent paints under the field.
constexpr ui::ColorRef kFieldColor = ui::Rgb(0, 0, 0);

// Program file path under the skins folder.
std::filesystem::path Skin(const char16_t* name) {
    return ui::ProgramFile(std::u16string(u"skins\\") + name);
}

// Half-open test: the right and bottom edges lie outside.
bool Inside(const ui::Rect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// The design size is scaled before any control is placed with Design.
CMacroManagerDlg::CMacroManagerDlg(MacroLibrary& library,
                                   const std::array<KeySlot, kButtonCount>& currentKeys,
                                   MacroManagerServices& services, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent),
      m_library(library),
      m_currentKeys(currentKeys),
      m_services(services) {
    m_designWidth = ui::Scaled(kDesignWidth);
    m_designHeight = ui::Scaled(kDesignHeight);
    // The manager opens with no current macro.
    m_library.selection = MacroLocation::Nothing();
    // Keys captured by the recording hook arrive as kMsgKeyCapture.
    MapMessage(ui::kMsgKeyCapture, &CMacroManagerDlg::OnKeyCapture);
    // wParam carries the InsertKind posted by OnInsertChosen.
    MapMessage(kMsgRunInsert, [this](std::uintptr_t kind, std::intptr_t) -> std::intptr_t {
        Insert(static_cast<InsertKind>(kind));
        return 0;
    });
    // wParam carries the LibraryCommand posted by OnLibraryMenuChosen.
    MapMessage(kMsgRunLibraryCommand,
               [this](std::uintptr_t command, std::intptr_t) -> std::intptr_t {
                   RunLibraryCommand(static_cast<LibraryCommand>(command));
                   return 0;
               });
}

CMacroManagerDlg::~CMacroManagerDlg() {
    m_hook.StopHook();
}

bool CMacroManagerDlg::OnInitDialog() {
    if (!CDlgBase::OnInitDialog()) {
        return false;
    }
    ui::CurrentHost().SetWindowText(Handle(), ui::LanguageText(kTextManagerTitle));
    // The program's exit closes the dialogs on the list; closing saves.
    RegisterOpenDialog();
    // Runs after the base init, so the list pointers Refresh needs are set.
    Refresh();
    return true;
}

// Places every control in design coordinates through Design. BindControls is called last because
// it dereferences each member pointer and each FindControl result without checks.
void CMacroManagerDlg::CreateControls(ui::Rect client) {
    const ui::WindowHandle window = Handle();
    // Plain image buttons are not kept; BindControls finds them by id.
    auto button = [&](int id, const ui::Rect& r, size_t caption) {
        auto made = std::make_unique<ui::CImageButton>(window, id, r.left, r.top, r.right, r.bottom,
                                                       ui::LanguageText(caption), ui::kDtCenter);
        made->LoadNormalImage(Skin(u"button2_nr.png"));
        made->LoadHoverImage(Skin(u"button2_ov.png"));
        AddControl(0, std::move(made));
    };
    // The check boxes are returned so the record switches can be read and set later.
    auto check = [&](int id, const ui::Rect& r, size_t caption) {
        auto made = std::make_unique<ui::CCheckButton>(window, id, r.left, r.top, r.right, r.bottom,
                                                       ui::LanguageText(caption), ui::kDtLeft);
        made->LoadNormalImage(Skin(u"check_nr.png"));
        made->LoadHoverImage(Skin(u"check_ov.png"));
        made->LoadCheckedImage(Skin(u"check_dn.png"));
        // The caption starts right of the picture's box.
        made->SetMargins(ui::Scaled(24), 0);
        return static_cast<ui::CCheckButton*>(AddControl(0, std::move(made)));
    };
    auto scroll = [&](int id, const ui::Rect& r, const std::u16string& name) {
        auto bar =
            std::make_unique<ui::CVScrollBar>(window, id, r.left, r.top, r.right, r.bottom, u"");
        bar->LoadArrowResources();
        bar->SetAccessibleName(name);
        return static_cast<ui::CVScrollBar*>(AddControl(0, std::move(bar)));
    };

    // Close button 15 design units square near the top right.
    AddCloseButton(Design(client, kDesignWidth - 24, 4, kDesignWidth - 9, 19));
    const ui::Rect title = Design(client, 12, 4, 400, 24);
    AddControl(0, std::make_unique<ui::CStaticText>(
                      window, 0, title.left, title.top, title.right, title.bottom, kCaptionColor,
                      ui::kDtLeft | ui::kDtSingleLine | ui::kDtVCenter,
                      ui::LanguageText(kTextManagerTitle)));

    const ui::Rect tree = Design(client, 15, 35, 275, 345);
    auto library = std::make_unique<ui::CEditShowList>(window, kIdMacroLibraryList, tree.left,
                                                       tree.top, tree.right, tree.bottom, u"");
    library->LoadFolderOpenImage(Skin(u"foldr_open.png"));
    library->LoadFolderClosedImage(Skin(u"foldr_close.png"));
    // The tree gets the library itself; Refresh sets its selected row from the library's
    // selection.
    library->Bind(&m_library);
    library->SetAccessibleName(ui::LanguageText(kTextManagerTitle));
    m_libraryList = static_cast<ui::CEditShowList*>(AddControl(0, std::move(library)));
    m_libraryScroll = scroll(kIdMacroLibraryScroll, Design(client, 277, 35, 289, 345),
                             ui::LanguageText(kTextLibraryScrollBar));

    const ui::Rect actions = Design(client, 305, 35, 590, 345);
    auto actionList = std::make_unique<ui::CImageShowList>(
        window, kIdMacroActionList, actions.left, actions.top, actions.right, actions.bottom, u"");
    actionList->LoadPressIcon(Skin(u"macro_down.png"));
    actionList->LoadReleaseIcon(Skin(u"macro_up.png"));
    actionList->LoadDelayIcon(Skin(u"macro_time.png"));
    actionList->SetAccessibleName(ui::LanguageText(kTextActionList));
    m_actionList = static_cast<ui::CImageShowList*>(AddControl(0, std::move(actionList)));
    m_actionScroll = scroll(kIdMacroActionScroll, Design(client, 592, 35, 604, 345),
                            ui::LanguageText(kTextActionScrollBar));

    button(kIdMacroNew, Design(client, 15, 355, 95, 377), kTextNewMacro);
    button(kIdMacroDelete, Design(client, 105, 355, 185, 377), kTextDeleteItem);
    // The record switch carries two captions, both set from the language strings.
    m_recordSwitch = check(kIdMacroRecord, Design(client, 305, 352, 525, 372), kTextRecord);
    m_recordSwitch->SetCaptions(ui::LanguageText(kTextRecord), ui::LanguageText(kTextRecording));
    m_recordDelays =
        check(kIdMacroRecordDelays, Design(client, 305, 375, 525, 395), kTextRecordDelays);
    button(kIdMacroInsert, Design(client, 305, 400, 385, 422), kTextInsertAction);
    button(kIdMacroEditAction, Design(client, 395, 400, 475, 422), kTextEditAction);
    button(kIdMacroDeleteAction, Design(client, 485, 400, 565, 422), kTextDeleteAction);

    // Each loop radio: its id, caption, the label's left and right design edges, and the loop mode
    // it stands for.
    const struct {
        int id;
        size_t caption;
        int left;
        int right;
        uint8_t mode;
    } loops[] = {{kIdMacroLoopOnce, kTextLoopOnce, 15, 90, kLoopUntilReleased},
                 {kIdMacroLoopToggle, kTextLoopToggle, 92, 180, kLoopUntilPressedAgain},
                 {kIdMacroLoopCount, kTextLoopCount, 182, 245, kLoopCount}};
    // The picture is placed at left; its label starts 19 units further right and ends at the row's
    // right edge.
    for (const auto& loop : loops) {
        // The picture is 16 pixels square; its caption is a label beside it.
        const ui::Rect r = Design(client, loop.left, 393, loop.left + 16, 409);
        const ui::Rect label = Design(client, loop.left + 19, 390, loop.right, 412);
        AddControl(0, std::make_unique<ui::CStaticText>(
                          window, 0, label.left, label.top, label.right, label.bottom,
                          kCaptionColor, ui::kDtLeft | ui::kDtSingleLine | ui::kDtVCenter,
                          ui::LanguageText(loop.caption)));
        auto radio = std::make_unique<ui::CRadioButton>(window, loop.id, r.left, r.top, r.right,
                                                        r.bottom, ui::LanguageText(loop.caption));
        radio->LoadNormalImage(Skin(u"radio_nr.png"));
        radio->LoadHoverImage(Skin(u"radio_ov.png"));
        radio->LoadSelectedImage(Skin(u"radio_dn.png"));
        // The mode is the radio's value in m_loopGroup, so Select(loopMode) in RefreshLoopControls
        // lights the matching one.
        radio->SetGroup(&m_loopGroup, loop.mode);
        AddControl(0, std::move(radio));
    }
    m_loopFieldRect = Design(client, 248, 390, 290, 412);
    // The count field starts empty and is shown only when RefreshLoopControls says so.
    auto field = std::make_unique<ui::CStaticText>(
        window, kIdMacroLoopCountField, m_loopFieldRect.left, m_loopFieldRect.top,
        m_loopFieldRect.right, m_loopFieldRect.bottom, kFieldColor,
        ui::kDtCenter | ui::kDtSingleLine | ui::kDtVCenter, u"");
    field->SetAccessibleName(ui::LanguageText(kTextLoopCount));
    m_loopField = static_cast<ui::CStaticText*>(AddControl(0, std::move(field)));
    BindControls();
}

// Fills come first and DrawControls last, so the white backgrounds under both lists and under the
// loop field (only while it is shown) sit beneath the controls.
void CMacroManagerDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    const ui::ColorRef listBack = ui::Rgb(255, 255, 255);
    for (const ui::CControlBase* list :
         std::initializer_list<const ui::CControlBase*>{m_libraryList, m_actionList}) {
        if (list != nullptr) {
            painter.FillRect(list->GetBounds(), listBack);
        }
    }
    if (m_loopField != nullptr && m_loopField->IsDisplayed()) {
        painter.FillRect(m_loopField->GetBounds(), listBack);
    }
    DrawControls(painter, client);
}

// Every id used here must have been created in CreateControls: FindControl's result is used
// unchecked.
void CMacroManagerDlg::BindControls() {
    const auto click = [this](int id, std::function<void()> handler) {
        FindControl(id)->onClick = std::move(handler);
    };
    // Closing keeps what was edited, as OK does.
    click(ui::kIdCloseButton, [this] { OnOK(); });
    // Takes the library's selection as it stands after the click and makes it current.
    m_libraryList->onClick = [this] { SelectLocation(m_library.selection); };
    m_libraryList->onDoubleClick = [this] { Refresh(); };
    // The item under a right click is made current first, so the menu is built for it.
    m_libraryList->onRightClick = [this](ui::Point point) {
        SelectLocation(m_library.selection);
        OpenLibraryMenu(point);
    };
    // SelectedAction drops a row outside the used actions, which clears the selection.
    m_actionList->onClick = [this] { SelectAction(SelectedAction()); };
    m_actionList->onDoubleClick = [this] { EditSelectedAction(); };
    // Arrow and page parts step through OnScrollPress; onChange carries a dragged position.
    m_libraryScroll->onPartPress = [this](int part) {
        OnScrollPress(*m_libraryScroll, part, true);
    };
    m_libraryScroll->onChange = [this](int position) { ScrollLibrary(position); };
    m_actionScroll->onPartPress = [this](int part) { OnScrollPress(*m_actionScroll, part, false); };
    m_actionScroll->onChange = [this](int position) { ScrollActions(position); };
    click(kIdMacroNew, [this] { AddItem(false); });
    click(kIdMacroDelete, [this] { DeleteSelected(); });
    // The switch's checked state after the click decides whether recording starts or stops.
    m_recordSwitch->onClick = [this] { SetRecording(m_recordSwitch->Checked() != 0); };
    // Read again when recording starts, so a change made before then also takes effect.
    m_recordDelays->onClick = [this] { m_recorder.recordDelays = m_recordDelays->Checked() != 0; };
    click(kIdMacroInsert, [this] { OpenInsertList(); });
    click(kIdMacroEditAction, [this] { EditSelectedAction(); });
    click(kIdMacroDeleteAction, [this] { DeleteSelectedAction(); });
    click(kIdMacroLoopOnce, [this] { SetLoopMode(kLoopUntilReleased); });
    click(kIdMacroLoopToggle, [this] { SetLoopMode(kLoopUntilPressedAgain); });
    click(kIdMacroLoopCount, [this] { SetLoopMode(kLoopCount); });
}

// ---- library --------------------------------------------------------------------------------

void CMacroManagerDlg::SelectLocation(const MacroLocation& location) {
    // The action list is reset to its top with no row selected, so a row index never carries over
    // to another macro.
    m_current = SelectItem(m_library, location);
    m_actionList->BindMacro(m_current);
    m_actionList->SetFirstVisibleRow(0);
    m_actionList->SetSelectedRow(-1);
    Refresh();
}

void CMacroManagerDlg::SelectAction(std::optional<size_t> action) {
    m_actionList->SetSelectedRow(action ? static_cast<int>(*action) : -1);
    Refresh();
}

// A row counts only when a macro is current and the row is below its used actions: row 5 of a
// macro with 5 used actions gives none.
std::optional<size_t> CMacroManagerDlg::SelectedAction() const {
    const int row = m_actionList != nullptr ? m_actionList->SelectedRow() : -1;
    if (row < 0 || m_current == nullptr || static_cast<size_t>(row) >= UsedActions(*m_current)) {
        return std::nullopt;
    }
    return static_cast<size_t>(row);
}

void CMacroManagerDlg::RunLibraryCommand(LibraryCommand command) {
    switch (command) {
        case LibraryCommand::NewMacro:
            AddItem(false);
            break;
        case LibraryCommand::NewFolder:
            AddItem(true);
            break;
        case LibraryCommand::ExportMacro:
            ExportMacro(false);
            break;
        case LibraryCommand::ImportMacro:
            ImportMacro(false);
            break;
        case LibraryCommand::Rename:
            RenameSelected();
            break;
        case LibraryCommand::Delete:
            DeleteSelected();
            break;
        case LibraryCommand::ImportBundle:
            ImportMacro(true);
            break;
        case LibraryCommand::ExportBundle:
            ExportMacro(true);
            break;
    }
}

// kTextNone means the rule had nothing to say.
void CMacroManagerDlg::ShowReport(uint16_t text) {
    if (text != kTextNone) {
        m_services.Notify(Handle(), text);
    }
}

// Refused while recording, as is deleting.
void CMacroManagerDlg::AddItem(bool folder) {
    if (Recording()) {
        return;
    }
    const std::optional<std::u16string> name =
        m_services.AskNewName(Handle(), folder ? kTextFolderNamePrompt : kTextMacroNamePrompt);
    if (!name) {
        return;
    }
    // On success the new item becomes current and is scrolled into view; the rule's message is
    // shown either way.
    const EditReport report = folder ? AddFolder(m_library, *name) : AddMacro(m_library, *name);
    ShowReport(report.messageText);
    if (report.done()) {
        SelectLocation(report.location);
        m_libraryList->EnsureVisible();
        Refresh();
    }
}

void CMacroManagerDlg::RenameSelected() {
    const MacroItem* item = m_library.Selected();
    if (item == nullptr) {
        return;
    }
    // The location is taken before the name dialog runs; the rename applies to it.
    const MacroLocation location = m_library.selection;
    const std::optional<std::u16string> name = m_services.AskRename(Handle(), item->name);
    if (!name) {
        return;
    }
    ShowReport(RenameItem(m_library, location, *name).messageText);
    Refresh();
}

void CMacroManagerDlg::DeleteSelected() {
    if (Recording()) {
        return;
    }
    // Anything but ConfirmDelete ends here with its message, if any; the confirmation box reuses
    // the same text.
    const EditReport check = CheckDelete(m_library);
    if (check.status != EditStatus::ConfirmDelete) {
        ShowReport(check.messageText);
        return;
    }
    if (!m_services.Confirm(Handle(), check.messageText)) {
        return;
    }
    // Qualified to call the free rule, not this member of the same name; it also gets the
    // profile's current keys.
    const EditReport report = ostrel::DeleteSelected(m_library, m_currentKeys);
    ShowReport(report.messageText);
    if (report.done()) {
        SelectLocation(MacroLocation::Nothing());
    }
}

// ".mbf" for a bundle, ".mkf" for a single macro.
void CMacroManagerDlg::ImportMacro(bool bundle) {
    const std::optional<std::filesystem::path> path =
        m_services.ChooseOpenFile(Handle(), bundle ? kTextImportMacrosTitle : kTextImportMacroTitle,
                                  bundle ? u".mbf" : u".mkf");
    if (!path) {
        return;
    }
    const EditReport report =
        bundle ? ImportMacroBundleFrom(m_library, *path) : ImportMacroFileFrom(m_library, *path);
    ShowReport(report.messageText);
    // A single import selects what it added; a bundle keeps the selection.
    SelectLocation(m_library.selection);
}

void CMacroManagerDlg::ExportMacro(bool bundle) {
    std::u16string suggested;
    if (bundle) {
        suggested = SuggestedBundleExportName(m_library);
    } else if (const auto name = SuggestedMacroExportName(m_library)) {
        suggested = *name;
    } else {
        return;
    }
    const std::optional<std::filesystem::path> path =
        m_services.ChooseSaveFile(Handle(), bundle ? kTextExportMacrosTitle : kTextExportMacroTitle,
                                  suggested, bundle ? u".mbf" : u".mkf");
    if (!path) {
        return;
    }
    // The export's status goes into m_lastSave, which the save on closing overwrites.
    m_lastSave = ExportMacroLibrary(*path, m_library);
}

// ---- recording ------------------------------------------------------------------------------

void CMacroManagerDlg::SetRecording(bool on) {
    // Same state as now: only the switch is put back, since its click already flipped it.
    if (on == Recording()) {
        m_recordSwitch->SetChecked(on ? 1 : 0);
        return;
    }
    if (!on) {
        StopRecording(false);
        return;
    }
    // Start refuses, for example with no current macro: the switch is cleared and repainted before
    // the notice.
    if (!m_recorder.Start(m_current)) {
        m_recordSwitch->SetChecked(0);
        InvalidateWindow();
        m_services.Notify(Handle(), kTextSelectMacroFirst);
        return;
    }
    m_recordSwitch->SetChecked(1);
    m_recorder.recordDelays = m_recordDelays->Checked() != 0;
    // The hook posts captured keys to this window; the list shows from its top with nothing
    // selected while recording.
    m_hook.StartHook(Handle());
    m_actionList->SetSelectedRow(-1);
    m_actionList->SetFirstVisibleRow(0);
    // Everything except the record switch, insert and close is disabled for the recording.
    EnableControls(false);
    Refresh();
}

void CMacroManagerDlg::StopRecording(bool limitReached) {
    m_recordSwitch->SetChecked(0);
    EnableControls(true);
    m_recorder.Stop();
    // The list is refreshed before the full notice so it shows the final actions behind the box.
    if (limitReached) {
        Refresh();
        m_services.Notify(Handle(), kTextRecordingFull);
    }
    m_hook.StopHook();
    // Every end of recording saves the library.
    SaveLibrary();
    Refresh();
}

void CMacroManagerDlg::EnableControls(bool enabled) {
    for (const auto& control : Controls(0)) {
        const int id = control->Id();
        // These three stay usable so recording can be stopped, actions inserted and the dialog
        // closed meanwhile.
        if (id == kIdMacroRecord || id == kIdMacroInsert || id == ui::kIdCloseButton) {
            continue;
        }
        control->SetDisabled(enabled ? 0 : 1);
    }
}

std::intptr_t CMacroManagerDlg::OnKeyCapture(std::uintptr_t wParam, std::intptr_t lParam) {
    if (!Recording()) {
        return 0;
    }
    // lParam carries the release flag and, under the time mask, the capture time.
    const bool release = (lParam & ui::kKeyCaptureRelease) != 0;
    const auto time = static_cast<uint32_t>(lParam) & ui::kKeyCaptureTimeMask;
    const MacroRecorder::Step step =
        m_recorder.Feed(m_current, static_cast<uint32_t>(wParam), release, time);
    // Stopped means the recorder is full: recording ends with the notice.
    if (step == MacroRecorder::Step::Stopped) {
        StopRecording(true);
    } else if (step == MacroRecorder::Step::Recorded) {
        // Scrolls so the last recorded rows show: 20 actions with 12 rows fitting gives first row
        // 8; a negative result is clamped to 0 by ScrollActions.
        const int count = static_cast<int>(UsedActions(*m_current));
        ScrollActions(count - m_actionList->RowsThatFit());
        Refresh();
    }
    return 0;
}

// ---- actions --------------------------------------------------------------------------------

void CMacroManagerDlg::OpenInsertList() {
    // The popup opens at the screen point below the insert button's left edge, as a 1 by 1 anchor
    // rectangle.
    const ui::Rect bounds = FindControl(kIdMacroInsert)->GetBounds();
    const ui::Point corner =
        ui::CurrentHost().ClientToScreen(Handle(), {bounds.left, bounds.bottom});
    auto popup = std::make_unique<CComboActionInsertPopup>();
    popup->LoadMenuSkin(Skin(u"menu_nr.png"), Skin(u"menu_ov.png"), Skin(u"menusub_nr.png"),
                        Skin(u"menusub_ov.png"));
    ui::PopupEvents events;
    events.onChoose = [this](const ui::PopupSelection& chosen) { OnInsertChosen(chosen); };
    // Slot 0 holds the insert list, slot 1 the library menu; ClosePopup uses the same numbers.
    SetPopup(0, ui::CWndPopup::Open(std::move(popup), Handle(),
                                    {corner.x, corner.y, corner.x + 1, corner.y + 1},
                                    std::move(events)));
}

void CMacroManagerDlg::OpenLibraryMenu(ui::Point clientPoint) {
    const ui::Point corner = ui::CurrentHost().ClientToScreen(Handle(), clientPoint);
    // Built from the current selection; null when nothing is selected.
    auto popup = std::make_unique<CMacroListPopup>(m_library.Selected());
    popup->LoadMenuSkin(Skin(u"menu_nr.png"), Skin(u"menu_ov.png"), Skin(u"menusub_nr.png"),
                        Skin(u"menusub_ov.png"));
    ui::PopupEvents events;
    events.onChoose = [this](const ui::PopupSelection& chosen) { OnLibraryMenuChosen(chosen); };
    SetPopup(1, ui::CWndPopup::Open(std::move(popup), Handle(),
                                    {corner.x, corner.y, corner.x + 1, corner.y + 1},
                                    std::move(events)));
}

void CMacroManagerDlg::OnInsertChosen(const ui::PopupSelection& chosen) {
    const int value = PopupValue(chosen);
    // The popup is closed first; values outside LeftClick to Key are dropped.
    ClosePopup(0);
    if (value >= static_cast<int>(InsertKind::LeftClick) &&
        value <= static_cast<int>(InsertKind::Key)) {
        // Carried out once the popup is gone, as the next repaint would.
        const InsertKind kind = static_cast<InsertKind>(value);
        // Posting runs Insert after the popup's own handling has returned.
        ui::CurrentHost().PostMessage(Handle(), kMsgRunInsert, static_cast<std::uintptr_t>(kind),
                                      0);
    }
}

void CMacroManagerDlg::OnLibraryMenuChosen(const ui::PopupSelection& chosen) {
    const int value = PopupValue(chosen);
    ClosePopup(1);
    // Only values from NewMacro to ExportBundle are posted.
    if (value >= static_cast<int>(LibraryCommand::NewMacro) &&
        value <= static_cast<int>(LibraryCommand::ExportBundle)) {
        ui::CurrentHost().PostMessage(Handle(), kMsgRunLibraryCommand,
                                      static_cast<std::uintptr_t>(value), 0);
    }
}

void CMacroManagerDlg::Insert(InsertKind kind) {
    const std::optional<size_t> selected = SelectedAction();
    // The key and delay editors take the keyboard: the recording's hook waits meanwhile.
    const bool wasHooked = m_hook.IsRunning();
    if (wasHooked) {
        m_hook.StopHook();
    }
    InsertOutcome outcome;
    switch (kind) {
        case InsertKind::LeftClick:
            outcome = InsertClickRule(m_current, selected, kVkMouseLeft);
            break;
        case InsertKind::RightClick:
            outcome = InsertClickRule(m_current, selected, kVkMouseRight);
            break;
        case InsertKind::MiddleClick:
            outcome = InsertClickRule(m_current, selected, kVkMouseMiddle);
            break;
        case InsertKind::Delay:
            outcome = InsertDelayRule(m_current, selected);
            break;
        case InsertKind::Key:
            outcome = InsertKeyRule(m_current, selected);
            break;
    }
    FinishInsert(outcome, kind);
    if (wasHooked) {
        m_hook.StartHook(Handle());
    }
    Refresh();
}

// A refused insert shows its message. For a key insert the key editor opens on the inserted
// action: OK confirms it with the chosen code and selects row index + 2; cancel removes the
// insertion.
void CMacroManagerDlg::FinishInsert(const InsertOutcome& outcome, InsertKind kind) {
    if (!outcome.done) {
        ShowReport(outcome.messageText);
        return;
    }
    if (kind == InsertKind::Key && outcome.actionToEdit) {
        const size_t index = *outcome.actionToEdit;
        MacroAction action = m_current->actions[index];
        if (m_services.EditKey(Handle(), action)) {
            ConfirmKeyInsertion(*m_current, index, action[0]);
            m_actionList->SetSelectedRow(static_cast<int>(index + 2));
        } else {
            CancelKeyInsertion(*m_current, index);
        }
        return;
    }
    // On cancel a delay is removed only if the rule inserted it for the editor; an existing delay
    // it points at stays.
    if (kind == InsertKind::Delay && outcome.actionToEdit) {
        const size_t index = *outcome.actionToEdit;
        MacroAction action = m_current->actions[index];
        if (m_services.EditDelay(Handle(), action)) {
            ReplaceAction(*m_current, index, action);
            m_actionList->SetSelectedRow(static_cast<int>(index));
        } else if (outcome.insertedForEditor) {
            RemoveAction(*m_current, index);
        }
        return;
    }
    // Click inserts just select the row the rule names, if any.
    if (outcome.selectAction) {
        m_actionList->SetSelectedRow(static_cast<int>(*outcome.selectAction));
    }
}

void CMacroManagerDlg::EditSelectedAction() {
    const std::optional<size_t> selected = SelectedAction();
    if (!selected || Recording()) {
        return;
    }
    // The editor works on a copy; the macro changes only when it reports OK.
    MacroAction action = m_current->actions[*selected];
    bool changed = false;
    switch (EditorFor(action)) {
        case ActionEditor::Delay:
            changed = m_services.EditDelay(Handle(), action);
            break;
        case ActionEditor::Key:
            changed = m_services.EditKey(Handle(), action);
            break;
        // An action with no editor returns without a refresh.
        case ActionEditor::None:
            return;
    }
    if (changed) {
        ReplaceAction(*m_current, *selected, action);
    }
    Refresh();
}

void CMacroManagerDlg::DeleteSelectedAction() {
    const std::optional<size_t> selected = SelectedAction();
    if (!selected || Recording()) {
        return;
    }
    // The rule names the row to select after a removal, or none.
    const ActionDeletion deletion = DeleteActionRule(*m_current, *selected);
    if (deletion.removed) {
        m_actionList->SetSelectedRow(deletion.selection ? static_cast<int>(*deletion.selection)
                                                        : -1);
    }
    Refresh();
}

// ---- loops ----------------------------------------------------------------------------------

void CMacroManagerDlg::SetLoopMode(uint8_t mode) {
    // A refused change also resyncs the radios, so a click that was not taken shows the old mode
    // again.
    if (m_current == nullptr || !ostrel::SetLoopMode(*m_current, mode)) {
        RefreshLoopControls();
        return;
    }
    RefreshLoopControls();
    InvalidateWindow();
}

void CMacroManagerDlg::RefreshLoopControls() {
    // With no current macro no radio is lit and the field is hidden.
    m_loopGroup.Select(m_current != nullptr ? m_current->loopMode : ui::RadioGroup::kNone);
    const bool shown = m_current != nullptr && LoopCountFieldShown(*m_current);
    m_loopText = shown ? LoopCountFieldText(*m_current) : std::u16string();
    if (m_loopField != nullptr) {
        m_loopField->SetShown(shown ? 1 : 0);
        m_loopField->SetText(m_loopText);
    }
}

void CMacroManagerDlg::OnKeyDown(const ui::KeyEvent& key) {
    // Typing goes to the loop count field while it shows; the keys a recording captures arrive
    // through the hook instead.
    if (Recording() || m_current == nullptr || !LoopCountFieldShown(*m_current)) {
        return;
    }
    const std::optional<char16_t> typed = TypedCharacter(key.virtualKey);
    if (!typed) {
        return;
    }
    // Swallow drops the key silently; Refuse shows the digits-only notice.
    switch (LoopCountFieldKey(*typed)) {
        case FieldKey::Swallow:
            return;
        case FieldKey::Refuse:
            m_services.Notify(Handle(), kTextDigitsOnly);
            return;
        case FieldKey::Accept:
            break;
    }
    std::u16string text = m_loopText;
    // Typed into a copy capped at 3 code units; m_loopText changes only after the rule accepted
    // the text, taking its replacement text if it gave one.
    if (!TypeInto(text, *typed, 3)) {
        return;
    }
    const LoopCountChange change = ApplyLoopCountText(*m_current, text);
    m_loopText = change.replacementText ? *change.replacementText : text;
    m_loopField->SetText(m_loopText);
    InvalidateWindow();
}

// ---- view -----------------------------------------------------------------------------------

void CMacroManagerDlg::Refresh() {
    // Nothing to do before CreateControls made the lists.
    if (m_libraryList == nullptr) {
        return;
    }
    // The list finds its row from the library's selection.
    m_libraryList->SetSelectedRow(ui::SelectedLibraryRow(m_library));
    // Rebinding only on a change keeps the action list's scroll and selection otherwise.
    if (m_actionList->Macro() != m_current) {
        m_actionList->BindMacro(m_current);
    }
    RefreshLoopControls();
    SyncScrollBars();
    InvalidateWindow();
}

void CMacroManagerDlg::SyncScrollBars() {
    const int libraryRows = m_libraryList->RowCount();
    const int libraryPage = m_libraryList->RowsThatFit();
    // The page is the rows that fit, so page presses step by one screen of rows.
    m_libraryScroll->SetScrollInfo(m_libraryList->FirstVisibleRow(), libraryPage, libraryRows);
    const int actions = m_current != nullptr ? static_cast<int>(UsedActions(*m_current)) : 0;
    m_actionScroll->SetScrollInfo(m_actionList->FirstVisibleRow(), m_actionList->RowsThatFit(),
                                  actions);
}

void CMacroManagerDlg::ScrollLibrary(int firstRow) {
    // The first row may go one past the last full page: 30 rows with 10 fitting allow 0 to 21;
    // fewer rows than fit give 0.
    const int last = std::max(0, m_libraryList->RowCount() - m_libraryList->RowsThatFit() + 1);
    m_libraryList->SetFirstVisibleRow(std::clamp(firstRow, 0, last));
    SyncScrollBars();
    InvalidateRect(m_libraryList->GetBounds());
    InvalidateRect(m_libraryScroll->GetBounds());
}

void CMacroManagerDlg::ScrollActions(int firstRow) {
    const int actions = m_current != nullptr ? static_cast<int>(UsedActions(*m_current)) : 0;
    const int last = std::max(0, actions - m_actionList->RowsThatFit() + 1);
    m_actionList->SetFirstVisibleRow(std::clamp(firstRow, 0, last));
    SyncScrollBars();
    InvalidateRect(m_actionList->GetBounds());
    InvalidateRect(m_actionScroll->GetBounds());
}

// Arrows step one row and page parts step the bar's page; any other part returns here, a drag
// arriving through onChange.
void CMacroManagerDlg::OnScrollPress(ui::CVScrollBar& bar, int part, bool library) {
    const int first = library ? m_libraryList->FirstVisibleRow() : m_actionList->FirstVisibleRow();
    int target = first;
    switch (part) {
        case ui::kScrollPartUpArrow:
            target = first - 1;
            break;
        case ui::kScrollPartDownArrow:
            target = first + 1;
            break;
        case ui::kScrollPartPageUp:
            target = first - bar.Page();
            break;
        case ui::kScrollPartPageDown:
            target = first + bar.Page();
            break;
        default:
            return;
    }
    library ? ScrollLibrary(target) : ScrollActions(target);
}

void CMacroManagerDlg::OnMouseWheel(unsigned /*flags*/, int delta, int x, int y) {
    // Integer division: each full kWheelDelta notch is 3 rows, a part notch gives 0, and a
    // negative delta scrolls down.
    const int rows = -delta / ui::kWheelDelta * 3;
    // The list or its scroll bar under the point decides which view scrolls; elsewhere nothing
    // happens.
    if (Inside(m_libraryList->GetBounds(), x, y) || Inside(m_libraryScroll->GetBounds(), x, y)) {
        ScrollLibrary(m_libraryList->FirstVisibleRow() + rows);
    } else if (Inside(m_actionList->GetBounds(), x, y) ||
               Inside(m_actionScroll->GetBounds(), x, y)) {
        ScrollActions(m_actionList->FirstVisibleRow() + rows);
    }
}

// ---- closing --------------------------------------------------------------------------------

void CMacroManagerDlg::SaveLibrary() {
    // The status is kept in m_lastSave for LastSave.
    m_lastSave = m_services.SaveLibrary(m_library);
}

void CMacroManagerDlg::OnOK() {
    if (Recording()) {
        // The recorder is stopped directly, not through StopRecording, so the library is saved
        // only once below.
        m_recorder.Stop();
    }
    m_hook.StopHook();
    // The selection and current macro are cleared and the action list unbound before the save.
    m_library.selection = MacroLocation::Nothing();
    m_current = nullptr;
    m_actionList->BindMacro(nullptr);
    SaveLibrary();
    ReleaseControlImages();
    EndDialog(ui::kIdOk);
}

// Escape and the window manager's close both go through OnOK.
void CMacroManagerDlg::OnCancel() {
    // Escape and the window manager's close save as the close button does: nothing is dropped.
    OnOK();
}

void CMacroManagerDlg::OnClose() {
    OnOK();
}

void CMacroManagerDlg::OnWindowDestroyed() {
    // The hook is stopped here too, for a window destroyed without OnOK.
    m_hook.StopHook();
    CDlgBase::OnWindowDestroyed();
}

}  // namespace ostrel::pages
