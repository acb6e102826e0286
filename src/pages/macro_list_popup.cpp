/*
 * Builds the macro manager's two popup menus, the library menu and the insert list. Every item's
 * value is a LibraryCommand or InsertKind number, stored in byte 0 of its popup code; PopupValue
 * reads that byte back when a choice is reported.
 */
#include "pages/macro_list_popup.h"

#include "macro/macro_texts.h"
#include "model/language_entries.h"
#include "pages/macro_manager_dlg.h"
#include "pages/popup_kinds.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

// A kind without registered info gets a fixed item size.
ui::PopupKindInfo KindInfo(int kind) {
    return PopupKindOf(kind).value_or(ui::PopupKindInfo{kind, 162, 22});
}

// Only byte 0 carries the value; it is truncated to one byte.
ui::PopupCode CodeOf(int value) {
    return {static_cast<uint8_t>(value), 0, 0};
}

}  // namespace

int PopupValue(const ui::PopupSelection& selection) {
    return selection.code[0];
}

// Both flags are worked out here from the pointer, which is not kept; with null both are false.
CMacroListPopup::CMacroListPopup(const MacroItem* selected)
    : CWndPopup(KindInfo(kPopupKindMacroList)),
      m_macro(selected != nullptr && !selected->isFolder),
      m_folder(selected != nullptr && selected->isFolder) {}

// Order: new macro, new folder, export (macro only), import, rename and delete (macro or folder),
// then the two bundle entries.
void CMacroListPopup::BuildItems() {
    auto add = [this](LibraryCommand command, size_t text) {
        const int value = static_cast<int>(command);
        AddItem(value, ui::LanguageText(text), 0, CodeOf(value));
    };
    add(LibraryCommand::NewMacro, kTextNewMacro);
    add(LibraryCommand::NewFolder, kTextNewFolder);
    if (m_macro) {
        add(LibraryCommand::ExportMacro, kTextExportMacroTitle);
    }
    add(LibraryCommand::ImportMacro, kTextImportMacroTitle);
    if (m_macro || m_folder) {
        add(LibraryCommand::Rename, kTextRenameHeading);
        add(LibraryCommand::Delete, kTextDeleteItem);
    }
    add(LibraryCommand::ImportBundle, kTextImportMacrosTitle);
    add(LibraryCommand::ExportBundle, kTextExportMacrosTitle);
}

CComboActionInsertPopup::CComboActionInsertPopup() : CWndPopup(KindInfo(kPopupKindActionInsert)) {}

// The items appear in the order of the table, each valued by its InsertKind.
void CComboActionInsertPopup::BuildItems() {
    const struct {
        InsertKind kind;
        size_t text;
    } entries[] = {{InsertKind::LeftClick, kTextLeftClick},
                   {InsertKind::RightClick, kTextRightClick},
                   {InsertKind::MiddleClick, kTextMiddleClick},
                   {InsertKind::Delay, kTextDelayEntry},
                   {InsertKind::Key, kTextKeyEntry}};
    for (const auto& entry : entries) {
        const int value = static_cast<int>(entry.kind);
        AddItem(value, ui::LanguageText(entry.text), 0, CodeOf(value));
    }
}

}  // namespace ostrel::pages
