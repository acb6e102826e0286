/*
 * Applies the macro manager's editing rules to a MacroLibrary: selecting, adding, renaming,
 * deleting, importing and exporting. Every add goes through AddItemAt. It uses DestinationOf to
 * pick the target row from the selection, checks the name and free space, places the item, and
 * gives a new macro an identifier from TakeIdentifier. The public operations differ in what they
 * then do with library.selection. Imports first load the file into a scratch library with
 * LoadMacroLibrary, then use the file's third-line location to choose which scratch items to copy
 * in. They copy contents but keep the new identifiers.
 */
#include "macro/macro_library_rules.h"

#include <utility>
#include <vector>

#include "macro/macro_library_file.h"

namespace ostrel {
namespace {

// Identifiers stay within what the files read back as written.
constexpr uint32_t kLastIdentifier = INT32_MAX;

// A refused report carries no location, because nothing was added.
EditReport Refused(EditStatus status, uint16_t messageText = kTextNone) {
    return {status, messageText, MacroLocation::Nothing()};
}

// Where the add rule puts an item while `selection` is selected: a place of the destination
// row (the index is free to choose) and the folder that receives the item, if any.
struct Destination {
    MacroLocation row;
    MacroLocation folder;
};

// Only a selected folder that still has a child stage below it leads into its own row. A selected
// macro, a folder at the last stage, or no selection all send the item to the top row.
Destination DestinationOf(const MacroLibrary& library, const MacroLocation& selection) {
    const MacroItem* selected = library.At(selection);
    if (selected != nullptr && selected->isFolder && selection.stage + 1 < kMacroStageCount) {
        return {selection.Child(0), selection.Normalized()};
    }
    return {MacroLocation::Top(0), MacroLocation::Nothing()};
}

// The next identifier that no macro has yet; a counter read from a file may lag behind the
// macros, and two macros of one identifier would make a binding ambiguous.
uint32_t TakeIdentifier(MacroLibrary& library) {
    // The counter restarts at 0 once it passes kLastIdentifier. For example, a counter of
    // INT32_MAX gives INT32_MAX and leaves INT32_MAX + 1, so the next call wraps to 0. Identifiers
    // that are already in use are skipped.
    for (;;) {
        const uint32_t identifier =
            library.nextIdentifier > kLastIdentifier ? 0 : library.nextIdentifier;
        library.nextIdentifier = identifier + 1;
        if (!library.IdentifierInUse(identifier))
            return identifier;
    }
}

// Steps 1 to 5 of the add rule at `selection`; the caller decides about the new selection.
EditReport AddItemAt(MacroLibrary& library, const MacroLocation& selection,
                     std::u16string_view name, bool isFolder) {
    const Destination destination = DestinationOf(library, selection);
    // A folder needs a stage below its own row. Without this check, a folder added under a
    // second-level folder could never hold anything.
    if (isFolder && destination.row.stage + 1 >= kMacroStageCount) {
        return Refused(EditStatus::NoFolderHere);
    }
    if (name.empty())
        return Refused(EditStatus::EmptyName, kTextEmptyName);
    // The name is checked before a free index is looked for, so a duplicate name is reported even
    // when the row is also full.
    if (library.RowHasName(destination.row, name)) {
        return Refused(EditStatus::DuplicateName, kTextDuplicateName);
    }
    const std::optional<int32_t> index = library.FirstFreeIndex(destination.row);
    if (!index)
        return Refused(EditStatus::RowFull);

    const MacroLocation place = destination.row.Sibling(*index);
    if (isFolder) {
        library.Place(place, MacroItem::Folder(std::u16string(name)));
    } else {
        MacroRecord record;
        record.name = std::u16string(name);
        // Only macros use the counter, so adding a folder leaves nextIdentifier unchanged.
        record.identifier = TakeIdentifier(library);
        library.Place(place, MacroItem::Macro(std::move(record)));
    }
    // Marks the receiving folder open so that the new item is visible. Items added to the top row
    // have no folder to open.
    if (MacroItem* folder = library.At(destination.folder))
        folder->isOpen = true;
    return {EditStatus::Done, kTextNone, place};
}

EditReport AddAndSelect(MacroLibrary& library, std::u16string_view name, bool isFolder) {
    EditReport report = AddItemAt(library, library.selection, name, isFolder);
    if (report.done())
        library.selection = report.location;
    return report;
}

// The new macro takes the imported one's contents but keeps its own identifier.
void CopyImportedMacro(MacroRecord& target, const MacroRecord& source) {
    // Every field except identifier is copied, so two macros never share an identifier and
    // bindings to the existing macro stay unambiguous.
    target.loopMode = source.loopMode;
    target.loopCount = source.loopCount;
    target.eventCount = source.eventCount;
    target.name = source.name;
    target.actionCount = source.actionCount;
    target.actions = source.actions;
}

// Adds the macro `source` at `selection`; returns the report of the add.
EditReport ImportMacroAt(MacroLibrary& library, const MacroLocation& selection,
                         const MacroItem& source) {
    // Goes through the same checks as a manual add (empty name, duplicate in the row, full row)
    // under the imported macro's name. On success, report.location holds the new macro.
    EditReport report = AddItemAt(library, selection, source.name, false);
    if (report.done())
        CopyImportedMacro(library.At(report.location)->macro, source.macro);
    return report;
}

}  // namespace

MacroRecord* SelectItem(MacroLibrary& library, const MacroLocation& location) {
    // A free place clears the selection instead of selecting nothing-in-particular, so Selected()
    // and CurrentMacro() return null afterwards.
    library.selection =
        library.At(location) != nullptr ? location.Normalized() : MacroLocation::Nothing();
    return library.CurrentMacro();
}

EditReport AddMacro(MacroLibrary& library, std::u16string_view name) {
    return AddAndSelect(library, name, false);
}

EditReport AddFolder(MacroLibrary& library, std::u16string_view name) {
    return AddAndSelect(library, name, true);
}

EditReport RenameItem(MacroLibrary& library, const MacroLocation& location,
                      std::u16string_view name) {
    if (library.At(location) == nullptr) {
        return Refused(EditStatus::NothingSelected, kTextSelectItemFirst);
    }
    if (name.empty())
        return Refused(EditStatus::EmptyName, kTextEmptyName);
    // The item itself is in its row, so its own name counts as taken.
    if (library.RowHasName(location, name)) {
        return Refused(EditStatus::DuplicateName, kTextDuplicateName);
    }
    library.Rename(location, std::u16string(name));
    return {EditStatus::Done, kTextNone, location.Normalized()};
}

EditReport CheckDelete(const MacroLibrary& library) {
    if (library.Selected() == nullptr) {
        return Refused(EditStatus::NothingSelected, kTextSelectItemFirst);
    }
    // The report carries the current selection, so the manager can show which item it is asking
    // about.
    return {EditStatus::ConfirmDelete, kTextConfirmDelete, library.selection};
}

EditReport DeleteSelected(MacroLibrary& library,
                          const std::array<KeySlot, kButtonCount>& currentKeys) {
    if (library.Selected() == nullptr) {
        return Refused(EditStatus::NothingSelected, kTextSelectItemFirst);
    }
    // For a folder this checks every macro under it. One macro bound to any button of the current
    // profile refuses the whole delete, and nothing is removed.
    for (const MacroItem* item : library.MacrosAtOrUnder(library.selection)) {
        for (const KeySlot& key : currentKeys) {
            if (key.code[0] == kCodeMacro && key.MacroKeyIndex == item->macro.identifier) {
                return Refused(EditStatus::BoundToButton, kTextMacroBoundToButton);
            }
        }
    }
    // Saved before Remove so that the report can still name the removed place.
    const MacroLocation removed = library.selection;
    library.Remove(removed);
    library.selection = MacroLocation::Nothing();
    return {EditStatus::Done, kTextNone, removed};
}

EditReport ImportMacroFile(MacroLibrary& library, const MacroLibrary& scratch,
                           const MacroLocation& fileLocation) {
    const MacroItem* source = scratch.At(fileLocation);
    // A missing place, which includes every place in an empty scratch after a failed load, or a
    // folder there, imports nothing.
    if (source == nullptr || source->isFolder)
        return Refused(EditStatus::NothingToImport);
    EditReport report = ImportMacroAt(library, library.selection, *source);
    if (report.done())
        library.selection = report.location;
    return report;
}

EditReport ImportMacroBundle(MacroLibrary& library, const MacroLibrary& scratch,
                             const MacroLocation& fileLocation) {
    if (!fileLocation.InRange())
        return Refused(EditStatus::NothingToImport);
    // Stage -1 means the whole top row from index 0. Otherwise the row that contains fileLocation
    // is imported from its index on; for example, index 3 imports the items at indexes 3 and up.
    const MacroLocation row = fileLocation.IsNothing() ? MacroLocation::Top(0) : fileLocation;
    const int32_t from = fileLocation.IsNothing() ? 0 : fileLocation.Index();
    std::vector<MacroLocation> sources;
    for (const MacroLocation& place : scratch.RowOf(row)) {
        if (place.Index() >= from)
            sources.push_back(place);
    }
    if (sources.empty())
        return Refused(EditStatus::NothingToImport);

    // Every item is added relative to the selection as it was before the import. ImportMacroAt and
    // AddItemAt do not move the selection.
    const MacroLocation selection = library.selection;
    const Destination destination = DestinationOf(library, selection);
    // Only the top-level source names are checked, and all of them are checked before anything is
    // added, so a clash refuses the import with the library unchanged.
    for (const MacroLocation& place : sources) {
        if (library.RowHasName(destination.row, scratch.At(place)->name)) {
            return Refused(EditStatus::DuplicateName, kTextDuplicateName);
        }
    }
    const bool topLevelSelected = library.Selected() != nullptr && selection.stage == 0;
    for (const MacroLocation& place : sources) {
        const MacroItem& source = *scratch.At(place);
        if (!source.isFolder) {
            // The report is ignored: an item refused by the add rule, for example because the row
            // is full, is skipped and the rest are still imported.
            ImportMacroAt(library, selection, source);
            continue;
        }
        if (!topLevelSelected)
            continue;
        // Here the selection is a top-level item, so a selected folder receives this folder in its
        // own row; otherwise it goes into the top row.
        const EditReport folder = AddItemAt(library, selection, source.name, true);
        if (!folder.done() || place.stage + 1 >= kMacroStageCount)
            continue;
        // Only the macros directly inside; deeper folders are not carried over.
        for (const MacroLocation& inside : scratch.RowOf(place.Child(0))) {
            const MacroItem& macro = *scratch.At(inside);
            if (!macro.isFolder)
                ImportMacroAt(library, folder.location, macro);
        }
    }
    library.selection = selection;
    // The report names the kept selection, not an added item.
    return {EditStatus::Done, kTextNone, selection};
}

EditReport ImportMacroFileFrom(MacroLibrary& library, const std::filesystem::path& path) {
    MacroLibrary scratch;
    const MacroLoadResult loaded = LoadMacroLibrary(path, scratch);
    // The load outcome is not checked. An empty or partial scratch is handled by ImportMacroFile,
    // which refuses a location that holds no macro.
    return ImportMacroFile(library, scratch, loaded.location);
}

EditReport ImportMacroBundleFrom(MacroLibrary& library, const std::filesystem::path& path) {
    MacroLibrary scratch;
    const MacroLoadResult loaded = LoadMacroLibrary(path, scratch);
    // A partial bundle is still imported, but only with the items that loaded before the malformed
    // line.
    if (loaded.outcome == MacroLoad::NotOpened || loaded.outcome == MacroLoad::WrongHeader) {
        return Refused(EditStatus::NothingToImport);
    }
    return ImportMacroBundle(library, scratch, loaded.location);
}

Status ExportMacroLibrary(const std::filesystem::path& path, const MacroLibrary& library) {
    // The selection is written as the third line, so the import side knows which item or row was
    // meant. For the data-folder file, SaveDataFolderMacroLibrary writes MacroLocation::Nothing()
    // there instead.
    return SaveMacroLibrary(path, library, library.selection);
}

std::optional<std::u16string> SuggestedMacroExportName(const MacroLibrary& library) {
    const MacroItem* selected = library.Selected();
    if (selected == nullptr || selected->isFolder)
        return std::nullopt;
    return selected->name + u"." + std::u16string(kMacroFileExtension);
}

std::u16string SuggestedBundleExportName(const MacroLibrary& library) {
    const MacroItem* selected = library.Selected();
    if (selected == nullptr)
        return std::u16string(kWholeLibraryExportName);
    return selected->name + u"." + std::u16string(kMacroBundleExtension);
}

}  // namespace ostrel
