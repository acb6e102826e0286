/*
 * Checks the tables and rules that turn a chosen button function into the name and three-byte code
 * a key slot stores. They cover the main menu and its submenus, which button ids may be changed,
 * keeping at least one left button, copying a bound macro into the slot, capturing a key
 * combination, and checking the two fire key fields. Names come from a lookup of numbered language
 * entries. The tests supply one that echoes the entry number, so each expected name records which
 * entries built it.
 */
#include "assign/button_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assign/fire_key_values.h"
#include "assign/key_combination.h"

namespace ostrel {
namespace {

// Language string n reads "<n>", so a stored name shows which strings built it.
std::u16string NumberText(size_t entry) {
    // The digits are ASCII, so widening each char to char16_t gives the same text in UTF-16.
    const std::string digits = "<" + std::to_string(entry) + ">";
    return {digits.begin(), digits.end()};
}

const TextLookup kText = NumberText;

struct Expected {
    std::u16string name;
    ButtonCode code;
};

// Builds every row of a submenu in its table order, so the order is checked along with each row.
std::vector<Expected> SubMenuResults(SubMenu menu) {
    std::vector<Expected> results;
    for (const SubMenuEntry& entry : SubMenuEntries(menu)) {
        const ButtonSelection selection = SubMenuSelection(menu, entry, kText);
        results.push_back({selection.name, selection.code});
    }
    return results;
}

void ExpectResults(const std::vector<Expected>& actual, const std::vector<Expected>& expected) {
    // The sizes are asserted first, so the loop never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].code, expected[i].code);
    }
}

TEST(ButtonFunctionsTest, MainMenuRowsYieldTheirCodesOrOpenSomething) {
    struct Row {
        size_t text;
        FunctionAction action;
        ButtonCode code;
        SubMenu subMenu;
    };
    // Rows are in menu order, and entry 36 stands before entry 34. Only code rows give a
    // selection; the others open a submenu or a dialog. The last row, entry 34, gives the all-zero
    // code.
    const Row rows[] = {
        {20, FunctionAction::Code, {0x10, 0x01, 0x00}, SubMenu::None},
        {21, FunctionAction::Code, {0x10, 0x02, 0x00}, SubMenu::None},
        {22, FunctionAction::Code, {0x10, 0x04, 0x00}, SubMenu::None},
        {23, FunctionAction::Code, {0x10, 0x10, 0x00}, SubMenu::None},
        {24, FunctionAction::Code, {0x10, 0x08, 0x00}, SubMenu::None},
        {25, FunctionAction::OpenSubMenu, {}, SubMenu::Dpi},
        {26, FunctionAction::FireKeyDialog, {}, SubMenu::None},
        {27, FunctionAction::Code, {0x30, 0x32, 0x03}, SubMenu::None},
        {28, FunctionAction::MacroDialog, {}, SubMenu::None},
        {29, FunctionAction::ShortcutDialog, {}, SubMenu::None},
        {30, FunctionAction::OpenSubMenu, {}, SubMenu::Multimedia},
        {31, FunctionAction::OpenSubMenu, {}, SubMenu::Office},
        {32, FunctionAction::OpenSubMenu, {}, SubMenu::Desktop},
        {33, FunctionAction::Code, {0x60, 0x04, 0x00}, SubMenu::None},
        {36, FunctionAction::OpenSubMenu, {}, SubMenu::DpiLock},
        {34, FunctionAction::Code, {0x00, 0x00, 0x00}, SubMenu::None},
    };
    const auto entries = FunctionMenuEntries();
    ASSERT_EQ(entries.size(), std::size(rows));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(entries[i].text, rows[i].text);
        EXPECT_EQ(entries[i].action, rows[i].action);
        const auto selection = FunctionSelection(entries[i], kText);
        if (rows[i].action == FunctionAction::Code) {
            // A code row must give a selection named by its own entry alone, with nothing
            // appended.
            ASSERT_TRUE(selection);
            EXPECT_EQ(selection->name, NumberText(rows[i].text));
            EXPECT_EQ(selection->code, rows[i].code);
        } else {
            // A row that opens something gives no selection. The button keeps its function until
            // the submenu or dialog gives one.
            EXPECT_FALSE(selection);
        }
        if (rows[i].action == FunctionAction::OpenSubMenu) {
            EXPECT_EQ(entries[i].subMenu, rows[i].subMenu);
        }
    }
}

TEST(ButtonFunctionsTest, SubMenuRowsStoreTheirNamesAndCodes) {
    ExpectResults(SubMenuResults(SubMenu::Dpi), {{u"<40>", {0x40, 0x02, 0x00}},
                                                 {u"<41>", {0x40, 0x03, 0x00}},
                                                 {u"<42>", {0x40, 0x01, 0x00}}});
    ExpectResults(SubMenuResults(SubMenu::Multimedia), {{u"<45>", {0x80, 0x83, 0x01}},
                                                        {u"<46>", {0x80, 0xB6, 0x00}},
                                                        {u"<47>", {0x80, 0xB5, 0x00}},
                                                        {u"<48>", {0x80, 0xB7, 0x00}},
                                                        {u"<49>", {0x80, 0xCD, 0x00}},
                                                        {u"<50>", {0x80, 0xE2, 0x00}},
                                                        {u"<51>", {0x80, 0xE9, 0x00}},
                                                        {u"<52>", {0x80, 0xEA, 0x00}},
                                                        {u"<53>", {0x80, 0x8A, 0x01}},
                                                        {u"<54>", {0x80, 0x92, 0x01}}});
    ExpectResults(SubMenuResults(SubMenu::Office), {{u"<60>", {0x70, 0x01, 0x06}},
                                                    {u"<61>", {0x70, 0x01, 0x19}},
                                                    {u"<62>", {0x70, 0x01, 0x1B}},
                                                    {u"<63>", {0x70, 0x01, 0x04}},
                                                    {u"<64>", {0x70, 0x01, 0x11}},
                                                    {u"<65>", {0x70, 0x01, 0x16}},
                                                    {u"<66>", {0x70, 0x01, 0x13}},
                                                    {u"<67>", {0x70, 0x08, 0x08}},
                                                    {u"<68>", {0x70, 0x01, 0x1D}}});
    // The desktop rows name what a Linux desktop does; the codes are the mouse's.
    ExpectResults(SubMenuResults(SubMenu::Desktop), {{u"<460>", {0x80, 0x94, 0x01}},
                                                     {u"<461>", {0x70, 0x04, 0x3D}},
                                                     {u"<462>", {0x70, 0x08, 0x07}},
                                                     {u"<463>", {0x70, 0x08, 0x15}},
                                                     {u"<464>", {0x70, 0x08, 0x51}},
                                                     {u"<465>", {0x70, 0x08, 0x52}}});
    std::vector<Expected> dpiLock;
    // Row n of the DPI lock menu locks 100 + 100 × n. For n = 3 that is 400, so its name is
    // "<36>-400" and its code is {0x50, 3, 0x00}.
    for (uint8_t n = 1; n <= 11; ++n) {
        const std::string value = std::to_string(100 + 100 * n);
        dpiLock.push_back({u"<36>-" + std::u16string(value.begin(), value.end()), {0x50, n, 0x00}});
    }
    ExpectResults(SubMenuResults(SubMenu::DpiLock), dpiLock);
    EXPECT_EQ(dpiLock[2].name, u"<36>-400");
    // A DPI lock row shows the bare value, 1200 for the eleventh row. Its stored name adds the
    // menu's entry in front, while an office row shows the same text it stores.
    EXPECT_EQ(SubMenuRowText(SubMenuEntries(SubMenu::DpiLock)[10], kText), u"1200");
    EXPECT_EQ(SubMenuRowText(SubMenuEntries(SubMenu::Office)[0], kText), u"<60>");
    EXPECT_TRUE(SubMenuEntries(SubMenu::None).empty());
}

// Gives every slot the function of entry 21 with code {0x10, 0x02, 0x00}. Only the listed slots
// get the left button, so each test starts from a known number of left buttons.
ProfileRecord LeftOnButtons(std::initializer_list<size_t> leftButtons) {
    ProfileRecord record;
    for (KeySlot& slot : record.keys) {
        slot.name = u"<21>";
        slot.code = {0x10, 0x02, 0x00};
    }
    for (const size_t button : leftButtons) {
        record.keys[button].name = u"<20>";
        record.keys[button].code = kLeftButtonCode;
    }
    return record;
}

TEST(ButtonFunctionsTest, OnlyTheButtonsOfTheFirstSevenIdsAreStored) {
    ProfileRecord record = LeftOnButtons({0});
    const ProfileRecord before = record;
    // Ids outside 2013 to 2019 are refused and leave the record unchanged. 2019 is the seventh id,
    // keys[6].
    for (const int id : {2012, 2020, 2021, 2026}) {
        EXPECT_FALSE(ApplyButtonFunction(record, id, {u"x", {0x70, 0x01, 0x06}}, nullptr)) << id;
    }
    EXPECT_EQ(record, before);
    EXPECT_TRUE(ApplyButtonFunction(record, 2019, {u"x", {0x70, 0x01, 0x06}}, nullptr));
    EXPECT_EQ(record.keys[6].name, u"x");
    EXPECT_EQ(record.keys[6].code, (ButtonCode{0x70, 0x01, 0x06}));
}

TEST(ButtonFunctionsTest, TheOnlyLeftButtonComesBackWhileTwoMayChangeFreely) {
    const ButtonSelection disabled{u"<34>", {0x00, 0x00, 0x00}};
    {
        ProfileRecord record = LeftOnButtons({2});
        // keys[2] holds the record's only left button. Disabling it is undone by
        // RestoreLeftButton, which returns true and puts back both the name and kLeftButtonCode.
        ApplyButtonFunction(record, 2015, disabled, nullptr);
        EXPECT_TRUE(RestoreLeftButton(record, 2015, u"<20>"));
        EXPECT_EQ(record.keys[2].name, u"<20>");
        EXPECT_EQ(record.keys[2].code, kLeftButtonCode);
    }
    for (const int id : {2013, 2014}) {
        // With two left buttons, disabling one is kept. RestoreLeftButton returns false and one
        // left button remains.
        ProfileRecord record = LeftOnButtons({0, 1});
        ApplyButtonFunction(record, id, disabled, nullptr);
        EXPECT_FALSE(RestoreLeftButton(record, id, u"<20>"));
        EXPECT_EQ(record.keys[static_cast<size_t>(id - 2013)].code, disabled.code);
        EXPECT_EQ(CountLeftButtons(record), 1u);
    }
    // Any second byte but 01 is not the left button; the third byte does not matter.
    ProfileRecord record = LeftOnButtons({});
    // A slot with 0x10 and 0x01 as its first two bytes counts as a left button, even with 0x07 as
    // its third.
    record.keys[4].code = {0x10, 0x01, 0x07};
    EXPECT_EQ(CountLeftButtons(record), 1u);
}

MacroRecord LibraryMacro(uint32_t identifier, std::u16string name, size_t actions) {
    MacroRecord macro;
    macro.name = std::move(name);
    macro.identifier = identifier;
    for (size_t i = 0; i < actions; ++i) {
        // Each action alternates: even indices pass false and odd ones pass true. The loop values
        // are set only to check that they are copied.
        InsertAction(macro, i, MakeKeyAction(0x41, i % 2 == 1));
    }
    macro.loopMode = 2;
    macro.loopCount = 3;
    return macro;
}

TEST(ButtonFunctionsTest, BindingAMacroCopiesItAndOtherFunctionsEmptyTheCopy) {
    ProfileRecord record = LeftOnButtons({0});
    const MacroRecord macro = LibraryMacro(17, u"Jump", 4);
    const ButtonSelection binding = MacroSelection(&macro, kText);
    // The name is entry 190 followed by the macro's own name. The code is {0x90, 0x00, 0x00},
    // whatever macro is bound.
    EXPECT_EQ(binding.name, u"<190>Jump");
    EXPECT_EQ(binding.code, (ButtonCode{0x90, 0x00, 0x00}));
    ASSERT_TRUE(ApplyButtonFunction(record, 2015, binding, &macro));
    ASSERT_TRUE(ApplyButtonFunction(record, 2016, binding, &macro));
    // Ids 2015 and 2016 are keys[2] and keys[3]. Each holds its own copy of the macro, with the
    // identifier, the name, the actions and the loop count.
    for (const size_t button : {2u, 3u}) {
        EXPECT_EQ(record.keys[button].MacroKeyIndex, 17u);
        EXPECT_EQ(record.keys[button].macro.name, u"Jump");
        EXPECT_EQ(record.keys[button].macro.actionCount, 4u);
        EXPECT_EQ(record.keys[button].macro.loopCount, 3u);
    }
    ApplyButtonFunction(record, 2015, {u"<21>", {0x10, 0x02, 0x00}}, nullptr);
    // Binding a function that is not a macro empties the copied actions.
    EXPECT_EQ(record.keys[2].macro.actionCount, 0u);
    EXPECT_EQ(record.keys[2].MacroKeyIndex, 17u);  // kept until another macro is bound

    // With no macro, the selection is the disabled function: entry 34 with the all-zero code, the
    // same as the main menu's last row.
    const ButtonSelection gone = MacroSelection(nullptr, kText);
    EXPECT_EQ(gone.name, u"<34>");
    EXPECT_EQ(gone.code, (ButtonCode{0x00, 0x00, 0x00}));
}

TEST(KeyCombinationTest, CapturedKeyAndTickedBoxesMakeNameAndCode) {
    struct Case {
        const char* what;
        std::vector<uint32_t> keys;
        ModifierChoice boxes;
        std::optional<Expected> result;
    };
    // Key codes go into the third byte. The cases fix the modifier bits in the second: Ctrl 0x01,
    // Shift 0x02, Alt 0x04, Win 0x08. Ctrl+Alt gives 0x05 and all four give 0x0F.
    const Case cases[] = {
        {"Ctrl+Alt+Del",
         {0x2E, 0x8000002E},
         {.ctrl = true, .alt = true},
         Expected{u"Ctrl+Alt+Del", {0x70, 0x05, 0x4C}}},
        {"Shift alone", {}, {.shift = true}, Expected{u"Shift", {0x70, 0x02, 0x00}}},
        {"nothing", {}, {}, std::nullopt},
        {"plain key ignores Ctrl",
         {0x41},
         {.ctrl = true, .plainKey = true},
         Expected{u"A", {0x70, 0x00, 0x04}}},
        {"F13 has no device code", {0x7C}, {}, Expected{u"F13", {0x70, 0x00, 0x00}}},
        {"modifier keys are ignored",
         {0x41, 0xA0, 0xA3, 0x5B, 0x5C, 0xA5},
         {.win = true},
         Expected{u"Win+A", {0x70, 0x08, 0x04}}},
        {"all four in order",
         {0x1B},
         {.ctrl = true, .shift = true, .alt = true, .win = true},
         Expected{u"Ctrl+Shift+Alt+Win+Esc", {0x70, 0x0F, 0x29}}},
        {"last key wins", {0x41, 0x42}, {}, Expected{u"B", {0x70, 0x00, 0x05}}},
        {"only modifier keys pressed", {0xA2}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyCombination combination;
        for (const uint32_t key : c.keys) {
            // Keys are fed in order. A later non-modifier key replaces an earlier one, and
            // captured modifier keys do not count as the key.
            combination.OnKey(key);
        }
        // The boxes supply the modifiers. With plainKey set they are ignored, and with no key and
        // no box ticked there is no selection.
        const auto selection = combination.Finish(c.boxes);
        ASSERT_EQ(selection.has_value(), c.result.has_value());
        if (selection) {
            EXPECT_EQ(selection->name, c.result->name);
            EXPECT_EQ(selection->code, c.result->code);
        }
    }
}

TEST(FireKeyValuesTest, OkTakesFiveTo255AndAnEmptySecondAsZero) {
    struct Case {
        std::u16string first;
        std::u16string second;
        size_t refusal;
        ButtonCode code;
    };
    // The first field must be 5 to 255, and an empty field is refused as well. The second may be
    // empty, which stands for 0, but must not exceed 255. The refusal number tells which field
    // failed.
    const Case cases[] = {
        {u"4", u"3", 174, {}},
        {u"5", u"3", 0, {0x30, 5, 3}},
        {u"", u"", 174, {}},
        {u"255", u"255", 0, {0x30, 255, 255}},
        {u"50", u"", 0, {0x30, 50, 0}},
        // Before the timer has clamped them, big values are refused, not cut to a low byte.
        {u"300", u"1", 174, {}},
        {u"10", u"300", 176, {}},
        {u"99999999999999999999", u"1", 174, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first.begin(), c.first.end()) + "/" +
                     std::string(c.second.begin(), c.second.end()));
        const FireKeyOutcome outcome = FinishFireKey(c.first, c.second, kText);
        EXPECT_EQ(outcome.refusal, c.refusal);
        // A selection exists exactly when there is no refusal. Its name is entry 26, the fire key
        // row of the main menu, and its code is {0x30, first, second}.
        ASSERT_EQ(outcome.selection.has_value(), c.refusal == 0);
        if (outcome.selection) {
            EXPECT_EQ(outcome.selection->name, u"<26>");
            EXPECT_EQ(outcome.selection->code, c.code);
        }
    }
}

TEST(FireKeyValuesTest, FieldsAcceptDigitsAndAreClampedTo255) {
    // ClampedFireField returns the text that should replace the field, "255", only for a value
    // over 255. For 255 itself and for an empty field it returns nothing.
    EXPECT_EQ(ClampedFireField(u"300"), std::u16string(u"255"));
    EXPECT_EQ(ClampedFireField(u"256"), std::u16string(u"255"));
    EXPECT_EQ(ClampedFireField(u"255"), std::nullopt);
    EXPECT_EQ(ClampedFireField(u""), std::nullopt);
    EXPECT_EQ(FireFieldNumber(u"0042"), 42u);
    // Digits and backspace may be typed into a field. Signs, spaces, letters, dots, carriage
    // return and escape are refused.
    for (const char16_t c : std::u16string(u"0123456789\b")) {
        EXPECT_TRUE(IsFireFieldCharacter(c)) << static_cast<int>(c);
    }
    for (const char16_t c : std::u16string(u"-+ a.\r\x1b")) {
        EXPECT_FALSE(IsFireFieldCharacter(c)) << static_cast<int>(c);
    }
}

}  // namespace
}  // namespace ostrel
