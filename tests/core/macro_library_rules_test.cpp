/*
 * Tests the editing rules on a MacroLibrary: where added items go and which names are taken,
 * identifier assignment, renaming, deletion guarded by button bindings, and lookup and selection.
 * It also covers importing single macros and bundles and the suggested export names. Most cases
 * start from SmallLibrary, set library.selection, run one operation, and compare the EditReport's
 * status, message text and location. A refused edit is expected to leave the whole library
 * unchanged, selection and counter included.
 */
#include "macro/macro_library_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "macro/macro_library_file.h"

namespace ostrel {
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(OSTREL_FIXTURES_DIR) / "macro";

// A macro item whose record is default apart from name and identifier.
MacroItem NamedMacro(std::u16string name, uint32_t identifier) {
    MacroRecord record;
    record.name = std::move(name);
    record.identifier = identifier;
    return MacroItem::Macro(record);
}

// Top row: folder F (0), macro M (1, id 0), folder G (2). Under F: folder F1 (0), macro X (3,
// id 11). Under F1: macro Y (0, id 12). The counter is at 10.
MacroLibrary SmallLibrary() {
    MacroLibrary library;
    library.nextIdentifier = 10;
    library.Place(MacroLocation::Top(0), MacroItem::Folder(u"F"));
    library.Place(MacroLocation::Top(1), NamedMacro(u"M", 0));
    library.Place(MacroLocation::Top(2), MacroItem::Folder(u"G"));
    library.Place({1, 0, 0, 0}, MacroItem::Folder(u"F1"));
    // X sits at place 3, so places 1 and 2 under F are free and an add into F lands at {1, 0, 1,
    // 0}.
    library.Place({1, 0, 3, 0}, NamedMacro(u"X", 11));
    library.Place({2, 0, 0, 0}, NamedMacro(u"Y", 12));
    return library;
}

// The top-level folder F and, under it, the second-level folder F1.
constexpr MacroLocation kF = MacroLocation{0, 0, 0, 0};
constexpr MacroLocation kF1 = MacroLocation{1, 0, 0, 0};

TEST(MacroLibraryRulesTest, AddRule) {
    struct Case {
        const char* name;
        MacroLocation selection;
        bool folder;
        std::u16string itemName;
        EditStatus status;
        // Expected message text; kTextNone when nothing is shown.
        uint16_t message;
        MacroLocation added;      // and selected afterwards
        // Defaults to 0 and is checked only for macros.
        uint32_t identifier = 0;  // of a new macro
    };
    constexpr MacroLocation kNothing = MacroLocation::Nothing();
    constexpr EditStatus kDone = EditStatus::Done;
    constexpr EditStatus kTaken = EditStatus::DuplicateName;
    // Traced: the top row holds places 0 to 2, so the first free one is Top(3); macros take the
    // counter, 10, and advance it to 11; a name is taken only within the row the item goes to, so
    // "X" is free at the top and "M" is free under F; a selected macro, at any depth, sends the
    // add to the top row.
    const Case cases[] = {
        {"nothing selected: first free top place", kNothing, false, u"N", kDone, kTextNone,
         MacroLocation::Top(3), 10},
        {"empty name", kNothing, false, u"", EditStatus::EmptyName, kTextEmptyName, {}},
        {"name taken in the top row", kNothing, true, u"M", kTaken, kTextDuplicateName, {}},
        {"a name of another row is free", kNothing, false, u"X", kDone, kTextNone,
         MacroLocation::Top(3), 10},
        {"into a top-level folder", kF, false, u"M", kDone, kTextNone, {1, 0, 1, 0}, 10},
        {"a folder into a top-level folder", kF, true, u"H", kDone, kTextNone, {1, 0, 1, 0}},
        {"name taken in the folder", kF, true, u"X", kTaken, kTextDuplicateName, {}},
        {"into a second-level folder", kF1, false, u"Z", kDone, kTextNone, {2, 0, 0, 1}, 10},
        {"name taken in the second-level folder", kF1, false, u"Y", kTaken, kTextDuplicateName, {}},
        {"no folder inside a second-level folder",
         kF1,
         true,
         u"Z",
         EditStatus::NoFolderHere,
         kTextNone,
         {}},
        {"a selected macro adds at the top",
         {1, 0, 3, 0},
         false,
         u"N",
         kDone,
         kTextNone,
         MacroLocation::Top(3),
         10},
        {"a selected deep macro adds at the top",
         {2, 0, 0, 0},
         true,
         u"N",
         kDone,
         kTextNone,
         MacroLocation::Top(3)},
    };
    for (const Case& c : cases) {
        MacroLibrary library = SmallLibrary();
        library.selection = c.selection;
        const MacroLibrary before = library;
        const EditReport report =
            c.folder ? AddFolder(library, c.itemName) : AddMacro(library, c.itemName);
        EXPECT_EQ(report.status, c.status) << c.name;
        EXPECT_EQ(report.messageText, c.message) << c.name;
        // Any refusal must leave the library identical, selection and counter included.
        if (report.status != EditStatus::Done) {
            EXPECT_EQ(library, before) << c.name;
            continue;
        }
        EXPECT_EQ(report.location, c.added) << c.name;
        EXPECT_EQ(library.selection, c.added) << c.name;
        EXPECT_EQ(library.Size(), before.Size() + 1) << c.name;
        const MacroItem* item = library.At(c.added);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->name, c.itemName) << c.name;
        EXPECT_EQ(item->isFolder, c.folder) << c.name;
        if (!c.folder) {
            EXPECT_EQ(item->macro, [&] {
                MacroRecord fresh;  // the defaults: loop mode 2, count 1
                fresh.name = c.itemName;
                fresh.identifier = c.identifier;
                return fresh;
            }()) << c.name;
            // The counter moves one past the identifier handed out.
            EXPECT_EQ(library.nextIdentifier, c.identifier + 1) << c.name;
        }
        // The folder that receives the item is opened.
        if (c.selection == kF || c.selection == kF1) {
            EXPECT_TRUE(library.At(c.selection)->isOpen) << c.name;
        }
    }
}

TEST(MacroLibraryRulesTest, FullRowTakesNothingAndSaysNothing) {
    MacroLibrary library = SmallLibrary();
    for (int32_t i = 1; i < kMacroRowPlaces; ++i) {
        // Names such as mA1 for i = 1 and mB5 for i = 15 keep every added name distinct; place 0
        // already holds Y.
        const std::u16string name = {u'm', char16_t(u'A' + i / 10), char16_t(u'0' + i % 10)};
        library.Place({2, 0, 0, i}, NamedMacro(name, 100 + i));
    }
    library.selection = kF1;
    const MacroLibrary before = library;
    // Every place of F1's row is filled, so the add is refused without a message text.
    const EditReport report = AddMacro(library, u"One more");
    EXPECT_EQ(report.status, EditStatus::RowFull);
    EXPECT_EQ(report.messageText, kTextNone);
    EXPECT_EQ(library, before);
}

TEST(MacroLibraryRulesTest, NewIdentifiersSkipThoseInUse) {
    MacroLibrary library = SmallLibrary();
    library.nextIdentifier = 11;  // a counter behind the macros, as a hand-edited file may have
    // The counter says 11, but X and Y use 11 and 12, so the new macro takes 13 and the counter
    // moves to 14.
    ASSERT_TRUE(AddMacro(library, u"N").done());
    EXPECT_EQ(library.CurrentMacro()->identifier, 13u);
    EXPECT_EQ(library.nextIdentifier, 14u);

    library.nextIdentifier = uint32_t(INT32_MAX) + 1;  // beyond what the file reads back
    library.selection = MacroLocation::Nothing();
    // Identifiers 0, 11, 12 and 13 are now used; the too-large counter goes back to the low end,
    // where 1 is the first identifier not in use.
    ASSERT_TRUE(AddMacro(library, u"Wrapped").done());
    EXPECT_EQ(library.CurrentMacro()->identifier, 1u);  // 0 is "M"'s
}

TEST(MacroLibraryRulesTest, Rename) {
    struct Case {
        const char* name;
        MacroLocation location;
        std::u16string newName;
        EditStatus status;
        uint16_t message;
    };
    constexpr EditStatus kTaken = EditStatus::DuplicateName;
    // Names are compared within the item's row only, its own name included, so renaming X to X is
    // refused while M, in the top row, is free for X under F.
    const Case cases[] = {
        {"its own name counts as taken", {1, 0, 3, 0}, u"X", kTaken, kTextDuplicateName},
        {"a sibling's name", {1, 0, 3, 0}, u"F1", kTaken, kTextDuplicateName},
        {"a name of another row", {1, 0, 3, 0}, u"M", EditStatus::Done, kTextNone},
        {"empty", kF, u"", EditStatus::EmptyName, kTextEmptyName},
        {"a folder", kF, u"Renamed", EditStatus::Done, kTextNone},
        {"a free place", MacroLocation::Top(40), u"Q", EditStatus::NothingSelected,
         kTextSelectItemFirst},
    };
    for (const Case& c : cases) {
        MacroLibrary library = SmallLibrary();
        const MacroLibrary before = library;
        const EditReport report = RenameItem(library, c.location, c.newName);
        EXPECT_EQ(report.status, c.status) << c.name;
        EXPECT_EQ(report.messageText, c.message) << c.name;
        if (!report.done()) {
            EXPECT_EQ(library, before) << c.name;
            continue;
        }
        EXPECT_EQ(library.At(c.location)->name, c.newName) << c.name;
        // Renaming a macro also renames its record.
        if (!library.At(c.location)->isFolder) {
            EXPECT_EQ(library.At(c.location)->macro.name, c.newName) << c.name;
        }
    }
}

// Only button 4 gets a binding; the code type decides whether the identifier counts as a macro
// binding.
std::array<KeySlot, kButtonCount> KeysBoundTo(uint32_t identifier, uint8_t codeType = kCodeMacro) {
    std::array<KeySlot, kButtonCount> keys{};
    keys[4].code = {codeType, 0x21, 0};
    keys[4].MacroKeyIndex = identifier;
    return keys;
}

TEST(MacroLibraryRulesTest, Delete) {
    MacroLibrary library = SmallLibrary();
    // With nothing selected, both the check and the delete refuse.
    EXPECT_EQ(CheckDelete(library).messageText, kTextSelectItemFirst);
    EXPECT_EQ(DeleteSelected(library, KeysBoundTo(99)).status, EditStatus::NothingSelected);

    // A macro bound to a button of the current profile, directly or anywhere under the folder.
    struct Refusal {
        MacroLocation selection;
        uint32_t bound;
    };
    // M is bound directly with identifier 0; F and F1 are refused because Y, identifier 12, lies
    // under each of them.
    for (const Refusal& r : {Refusal{MacroLocation::Top(1), 0}, {kF, 12}, {kF1, 12}}) {
        library.selection = r.selection;
        // The check asks for confirmation even when the delete itself would then be refused for
        // the binding.
        EXPECT_EQ(CheckDelete(library).status, EditStatus::ConfirmDelete);
        EXPECT_EQ(CheckDelete(library).messageText, kTextConfirmDelete);
        const MacroLibrary before = library;
        const EditReport report = DeleteSelected(library, KeysBoundTo(r.bound));
        EXPECT_EQ(report.status, EditStatus::BoundToButton);
        EXPECT_EQ(report.messageText, kTextMacroBoundToButton);
        EXPECT_EQ(library, before);
    }

    // The same identifier on a button that is not bound to a macro does not hold the macro.
    library.selection = MacroLocation::Top(1);
    // A code type other than kCodeMacro carrying identifier 0 on button 4 does not hold M.
    EXPECT_TRUE(DeleteSelected(library, KeysBoundTo(0, 0x10)).done());
    EXPECT_EQ(library.At(MacroLocation::Top(1)), nullptr);
    // A delete that is done clears the selection.
    EXPECT_TRUE(library.selection.IsNothing());

    // A folder goes with everything under it; a binding elsewhere does not matter.
    library.selection = kF;
    EXPECT_TRUE(DeleteSelected(library, KeysBoundTo(99)).done());
    // F goes together with F1, X and Y; with M already gone, only G remains.
    EXPECT_EQ(library.Size(), 1u);
    EXPECT_NE(library.At(MacroLocation::Top(2)), nullptr);
    EXPECT_FALSE(library.FindMacro(12).has_value());
}

TEST(MacroLibraryRulesTest, LookupSearchesStageByStage) {
    MacroLibrary library;
    library.Place(MacroLocation::Top(0), MacroItem::Folder(u"A"));  // a folder's record says 0 too
    library.Place(MacroLocation::Top(9), MacroItem::Folder(u"B"));
    library.Place({1, 0, 0, 0}, MacroItem::Folder(u"A1"));
    library.Place({2, 0, 0, 5}, NamedMacro(u"deep", 0));
    library.Place({1, 9, 30, 0}, NamedMacro(u"second", 0));
    // FindMacro skips folders, whose records also carry 0, and looks through each stage in turn
    // before the next, so the stage-1 macro wins over the deeper one.
    EXPECT_EQ(library.FindMacro(0), (MacroLocation{1, 9, 30, 0}));  // stage 1 before stage 2
    library.Place(MacroLocation::Top(40), NamedMacro(u"top", 0));
    // A macro in stage 0 now wins, whatever its index.
    EXPECT_EQ(library.FindMacro(0), MacroLocation::Top(40));
    EXPECT_FALSE(library.FindMacro(1).has_value());

    EXPECT_EQ(SelectItem(library, {2, 0, 0, 5})->name, u"deep");
    // SelectItem returns an item only for a macro; a folder is still selected, while a free place
    // clears the selection.
    EXPECT_EQ(SelectItem(library, MacroLocation::Top(0)), nullptr);
    EXPECT_EQ(library.selection, MacroLocation::Top(0));
    EXPECT_EQ(SelectItem(library, MacroLocation::Top(1)), nullptr);
    EXPECT_TRUE(library.selection.IsNothing());
}

TEST(MacroImportTest, OneMacroFile) {
    MacroLibrary library = SmallLibrary();
    library.selection = kF;
    const fs::path file = kFixtures / "reload_export.mkf";

    // The single macro goes to the first free place in the selected folder F, which is opened, and
    // the new item becomes the selection.
    const EditReport first = ImportMacroFileFrom(library, file);
    ASSERT_TRUE(first.done());
    EXPECT_EQ(first.location, (MacroLocation{1, 0, 1, 0}));
    EXPECT_EQ(library.selection, first.location);
    EXPECT_TRUE(library.At(kF)->isOpen);
    MacroLibrary source;
    ASSERT_EQ(LoadMacroLibrary(file, source).outcome, MacroLoad::Complete);
    MacroRecord expected = source.At({2, 0, 1, 0})->macro;
    expected.identifier = 10;  // a new identifier, everything else copied
    EXPECT_EQ(library.At(first.location)->macro, expected);
    EXPECT_EQ(library.nextIdentifier, 11u);

    library.selection = kF;
    const MacroLibrary before = library;
    // Importing the same file again meets its own name in that row and is refused.
    const EditReport second = ImportMacroFileFrom(library, file);
    EXPECT_EQ(second.status, EditStatus::DuplicateName);
    EXPECT_EQ(second.messageText, kTextDuplicateName);
    EXPECT_EQ(library, before);

    // A library file (stage -1), a folder's location, a location outside the tree, no file.
    MacroLibrary scratch;
    scratch.Place(MacroLocation::Top(0), MacroItem::Folder(u"Folder"));
    scratch.Place(MacroLocation::Top(1), NamedMacro(u"Macro", 1));
    for (const MacroLocation& location : {MacroLocation::Nothing(), MacroLocation::Top(0),
                                          MacroLocation{0, 1, 0, 60}, MacroLocation{3, 1, 0, 0}}) {
        EXPECT_EQ(ImportMacroFile(library, scratch, location).status, EditStatus::NothingToImport);
    }
    // A library file and a missing file are refused the same way, and none of these attempts
    // changes the library.
    EXPECT_EQ(ImportMacroFileFrom(library, kFixtures / "three_stages.mlf").status,
              EditStatus::NothingToImport);
    EXPECT_EQ(ImportMacroFileFrom(library, kFixtures / "missing.mkf").status,
              EditStatus::NothingToImport);
    EXPECT_EQ(library, before);
}

TEST(MacroImportTest, SeveralItemsFile) {
    const fs::path whole = kFixtures / "whole_library_export.mbf";
    struct Case {
        const char* name;
        MacroLocation selection;
        // Expected new items; the library must grow by exactly these.
        std::vector<std::pair<MacroLocation, std::u16string>> added;
    };
    // The file's top row: folder "Games" (holding folder "Shooter" and macro "Jump"), macro
    // "Copy = Ctrl+C", folder "Empty".
    const Case cases[] = {
        {"nothing selected: folders are skipped",
         MacroLocation::Nothing(),
         {{MacroLocation::Top(3), u"Copy = Ctrl+C"}}},
        {"a top-level macro selected: folders with their macros",
         MacroLocation::Top(1),
         {{MacroLocation::Top(3), u"Games"},
          {{1, 3, 0, 0}, u"Jump"},
          {MacroLocation::Top(4), u"Copy = Ctrl+C"},
          {MacroLocation::Top(5), u"Empty"}}},
        {"a top-level folder selected: into it",
         MacroLocation::Top(2),
         {{{1, 2, 0, 0}, u"Games"},
          {{2, 2, 0, 0}, u"Jump"},
          {{1, 2, 1, 0}, u"Copy = Ctrl+C"},
          {{1, 2, 2, 0}, u"Empty"}}},
        {"a second-level folder selected: macros only", kF1, {{{2, 0, 0, 1}, u"Copy = Ctrl+C"}}},
    };
    // Traced: with nothing selected, only the top-level macro comes; with a top-level macro
    // selected, the top-row items are appended from Top(3), and folders bring their macros packed
    // from place 0 but not their subfolders, so Shooter is dropped; a top-level folder takes the
    // top-level items as its stage-1 items and their macros as stage 2; a second-level folder
    // takes macros only.
    for (const Case& c : cases) {
        MacroLibrary library = SmallLibrary();
        library.selection = c.selection;
        const EditReport report = ImportMacroBundleFrom(library, whole);
        ASSERT_TRUE(report.done()) << c.name;
        // Unlike a single-macro import, a bundle import leaves the selection where it was.
        EXPECT_EQ(library.selection, c.selection) << c.name;
        EXPECT_EQ(library.Size(), SmallLibrary().Size() + c.added.size()) << c.name;
        for (const auto& [location, name] : c.added) {
            const MacroItem* item = library.At(location);
            ASSERT_NE(item, nullptr) << c.name << " " << location.stage << location.stage0Index;
            EXPECT_EQ(item->name, name) << c.name;
        }
    }

    // The row of the third line from its index on: "Shooter" is skipped, "Jump" comes.
    MacroLibrary library = SmallLibrary();
    ASSERT_TRUE(ImportMacroBundleFrom(library, kFixtures / "shooter_row_export.mbf").done());
    EXPECT_EQ(library.At(MacroLocation::Top(3))->name, u"Jump");
    EXPECT_EQ(library.At(MacroLocation::Top(3))->macro.loopMode, kLoopUntilReleased);

    // One name already at the destination refuses them all.
    library = SmallLibrary();
    // Empty at Top(7) clashes with a name from the file, and the whole bundle is refused even
    // though, with no selection, that folder itself would be skipped.
    library.Place(MacroLocation::Top(7), MacroItem::Folder(u"Empty"));
    const MacroLibrary before = library;
    const EditReport refused = ImportMacroBundleFrom(library, whole);
    EXPECT_EQ(refused.status, EditStatus::DuplicateName);
    EXPECT_EQ(refused.messageText, kTextDuplicateName);
    EXPECT_EQ(library, before);
}

// The same per-test temporary folder as the file tests, under the prefix ostrel-export-.
class MacroExportTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder =
            fs::temp_directory_path() / ("ostrel-export-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(MacroExportTest, ExportCarriesTheSelectionForTheImport) {
    MacroLibrary library = SmallLibrary();
    // With no selection there is no single macro to name, and the bundle name falls back to
    // AllMacroKey.mbf; a folder names only the bundle; a macro names both, with .mkf and .mbf.
    EXPECT_EQ(SuggestedMacroExportName(library), std::nullopt);
    EXPECT_EQ(SuggestedBundleExportName(library), u"AllMacroKey.mbf");
    library.selection = kF1;
    EXPECT_EQ(SuggestedMacroExportName(library), std::nullopt);
    EXPECT_EQ(SuggestedBundleExportName(library), u"F1.mbf");
    library.selection = {2, 0, 0, 0};
    EXPECT_EQ(SuggestedMacroExportName(library), u"Y.mkf");
    EXPECT_EQ(SuggestedBundleExportName(library), u"Y.mbf");

    const fs::path file = m_folder / "Y.mkf";
    // The exported file imports into an empty library as macro Y with a fresh identifier, 0 from
    // the new counter.
    ASSERT_TRUE(ExportMacroLibrary(file, library));
    MacroLibrary other;
    const EditReport imported = ImportMacroFileFrom(other, file);
    ASSERT_TRUE(imported.done());
    EXPECT_EQ(other.At(imported.location)->name, u"Y");
    EXPECT_EQ(other.At(imported.location)->macro.identifier, 0u);
}

}  // namespace
}  // namespace ostrel
