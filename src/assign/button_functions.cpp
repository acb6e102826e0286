/*
 * Holds the function menu and its sub-menus as compile-time tables of language entries and
 * three-byte button codes. It turns a chosen row into a ButtonSelection, which ApplyButtonFunction
 * writes into one of the profile's key slots. A selection comes from FunctionSelection for a main
 * row, SubMenuSelection for a sub-menu row or MacroSelection for a library macro; rows that open a
 * dialog yield none and are left to the caller. After an assignment, RestoreLeftButton puts the
 * left click back on the changed button when no slot holds it any more.
 */
#include "assign/button_functions.h"

#include <array>

namespace ostrel {
namespace {

constexpr ButtonCode Code(uint8_t type, uint8_t data1, uint8_t data2) {
    return {type, data1, data2};
}

// Array order is menu order, so the row with text entry 36 sits above the one with 34.
constexpr std::array<FunctionEntry, 16> kFunctionMenu = {{
    {20, FunctionAction::Code, Code(kCodeMouseButton, 0x01, 0x00)},
    {21, FunctionAction::Code, Code(kCodeMouseButton, 0x02, 0x00)},
    {22, FunctionAction::Code, Code(kCodeMouseButton, 0x04, 0x00)},
    {23, FunctionAction::Code, Code(kCodeMouseButton, 0x10, 0x00)},
    {24, FunctionAction::Code, Code(kCodeMouseButton, 0x08, 0x00)},
    {25, FunctionAction::OpenSubMenu, {}, SubMenu::Dpi},
    {26, FunctionAction::FireKeyDialog},
    {27, FunctionAction::Code, Code(kCodeFireKey, 50, 3)},
    {28, FunctionAction::MacroDialog},
    {29, FunctionAction::ShortcutDialog},
    {30, FunctionAction::OpenSubMenu, {}, SubMenu::Multimedia},
    {31, FunctionAction::OpenSubMenu, {}, SubMenu::Office},
    {32, FunctionAction::OpenSubMenu, {}, SubMenu::Desktop},
    {33, FunctionAction::Code, Code(0x60, 0x04, 0x00)},
    {36, FunctionAction::OpenSubMenu, {}, SubMenu::DpiLock},
    {34, FunctionAction::Code, Code(kCodeDisabled, 0x00, 0x00)},
}};

constexpr std::array<SubMenuEntry, 3> kDpiMenu = {{
    {40, Code(kCodeDpiFunction, 0x02, 0x00)},
    {41, Code(kCodeDpiFunction, 0x03, 0x00)},
    {42, Code(kCodeDpiFunction, 0x01, 0x00)},
}};

// Consumer usages, low byte first.
constexpr std::array<SubMenuEntry, 10> kMultimediaMenu = {{
    {45, Code(kCodeConsumer, 0x83, 0x01)},
    {46, Code(kCodeConsumer, 0xB6, 0x00)},
    {47, Code(kCodeConsumer, 0xB5, 0x00)},
    {48, Code(kCodeConsumer, 0xB7, 0x00)},
    {49, Code(kCodeConsumer, 0xCD, 0x00)},
    {50, Code(kCodeConsumer, 0xE2, 0x00)},
    {51, Code(kCodeConsumer, 0xE9, 0x00)},
    {52, Code(kCodeConsumer, 0xEA, 0x00)},
    {53, Code(kCodeConsumer, 0x8A, 0x01)},
    {54, Code(kCodeConsumer, 0x92, 0x01)},
}};

constexpr std::array<SubMenuEntry, 9> kOfficeMenu = {{
    {60, Code(kCodeKeyCombination, 0x01, 0x06)},
    {61, Code(kCodeKeyCombination, 0x01, 0x19)},
    {62, Code(kCodeKeyCombination, 0x01, 0x1B)},
    {63, Code(kCodeKeyCombination, 0x01, 0x04)},
    {64, Code(kCodeKeyCombination, 0x01, 0x11)},
    {65, Code(kCodeKeyCombination, 0x01, 0x16)},
    {66, Code(kCodeKeyCombination, 0x01, 0x13)},
    {67, Code(kCodeKeyCombination, 0x08, 0x08)},
    {68, Code(kCodeKeyCombination, 0x01, 0x1D)},
}};

// The mouse sends these codes whatever the desktop; the names say what a Linux desktop does with
// them (the Win bit is the Super key there).
constexpr std::array<SubMenuEntry, 6> kDesktopMenu = {{
    {460, Code(kCodeConsumer, 0x94, 0x01)},
    {461, Code(kCodeKeyCombination, 0x04, 0x3D)},
    {462, Code(kCodeKeyCombination, 0x08, 0x07)},
    {463, Code(kCodeKeyCombination, 0x08, 0x15)},
    {464, Code(kCodeKeyCombination, 0x08, 0x51)},
    {465, Code(kCodeKeyCombination, 0x08, 0x52)},
}};

// Built by a lambda at compile time: row k holds value number k + 1 as its second byte and text 0,
// so the rows show 200 to 1200 through DpiLockValueText.
constexpr std::array<SubMenuEntry, 11> kDpiLockMenu = [] {
    std::array<SubMenuEntry, 11> rows{};
    for (uint8_t n = 1; n <= rows.size(); ++n) {
        rows[n - 1] = {0, Code(kCodeDpiLock, n, 0x00)};
    }
    return rows;
}();

// 200 to 1200 in steps of 100 for the value numbers 1 to 11.
std::u16string DpiLockValueText(uint8_t valueNumber) {
    // Value number 3 gives 400. The digits are ASCII, so widening each char to char16_t yields the
    // same text.
    const std::string digits = std::to_string(100 + 100 * static_cast<unsigned>(valueNumber));
    return {digits.begin(), digits.end()};
}

}  // namespace

std::span<const FunctionEntry> FunctionMenuEntries() {
    return kFunctionMenu;
}

std::span<const SubMenuEntry> SubMenuEntries(SubMenu menu) {
    // Each case returns a span over a static table, which stays valid for the whole run.
    switch (menu) {
        case SubMenu::Dpi:
            return kDpiMenu;
        case SubMenu::Multimedia:
            return kMultimediaMenu;
        case SubMenu::Office:
            return kOfficeMenu;
        case SubMenu::Desktop:
            return kDesktopMenu;
        case SubMenu::DpiLock:
            return kDpiLockMenu;
        case SubMenu::None:
            break;
    }
    return {};
}

std::u16string SubMenuRowText(const SubMenuEntry& entry, const TextLookup& text) {
    // A DPI lock row is recognised by the first byte of its code, not by the menu it came from.
    if (entry.code[0] == kCodeDpiLock) {
        return DpiLockValueText(entry.code[1]);
    }
    return text(entry.text);
}

ButtonSelection SubMenuSelection(SubMenu menu, const SubMenuEntry& entry, const TextLookup& text) {
    if (menu == SubMenu::DpiLock) {
        // For value number 4 this stores the DPI lock text, a dash and 500.
        return {text(kTextDpiLock) + u"-" + DpiLockValueText(entry.code[1]), entry.code};
    }
    return {text(entry.text), entry.code};
}

std::optional<ButtonSelection> FunctionSelection(const FunctionEntry& entry,
                                                 const TextLookup& text) {
    if (entry.action != FunctionAction::Code) {
        return std::nullopt;
    }
    return ButtonSelection{text(entry.text), entry.code};
}

std::optional<size_t> ButtonOfControl(int controlId) {
    // 2013 maps to button 0 and 2019 to button 6. Ids 2020 to 2026 are function combos too, but
    // they stand for no button.
    if (controlId < kFirstFunctionControl || controlId > kLastButtonFunctionControl) {
        return std::nullopt;
    }
    return static_cast<size_t>(controlId - kFirstFunctionControl);
}

bool ApplyButtonFunction(ProfileRecord& record, int controlId, const ButtonSelection& selection,
                         const MacroRecord* macro) {
    const std::optional<size_t> button = ButtonOfControl(controlId);
    // The size check keeps a record with fewer key slots from being indexed past its end.
    if (!button || *button >= record.keys.size()) {
        return false;
    }
    KeySlot& slot = record.keys[*button];
    slot.name = selection.name;
    slot.code = selection.code;
    // Emptying the copy first means the slot carries no actions of an earlier macro when the new
    // function is not a macro.
    slot.macro.actionCount = 0;
    if (macro != nullptr) {
        CopyMacro(slot.macro, *macro);
        slot.MacroKeyIndex = macro->identifier;
    }
    return true;
}

size_t CountLeftButtons(const ProfileRecord& record) {
    size_t count = 0;
    for (const KeySlot& slot : record.keys) {
        // Only the type byte and the first data byte are compared, so any third byte still counts
        // as the left click.
        if (slot.code[0] == kLeftButtonCode[0] && slot.code[1] == kLeftButtonCode[1]) {
            ++count;
        }
    }
    return count;
}

bool RestoreLeftButton(ProfileRecord& record, int controlId, const std::u16string& leftClickName) {
    // Nothing changes while some slot still holds the left click, or when the id is not a button.
    if (CountLeftButtons(record) > 0 || !ButtonOfControl(controlId)) {
        return false;
    }
    ApplyButtonFunction(record, controlId, {leftClickName, kLeftButtonCode}, nullptr);
    return true;
}

ButtonSelection MacroSelection(const MacroRecord* libraryMacro, const TextLookup& text) {
    if (libraryMacro == nullptr) {
        return {text(kTextDisable), Code(kCodeDisabled, 0x00, 0x00)};
    }
    // The data bytes stay zero here, and the prefix text and the macro's name are joined into the
    // stored name.
    return {text(kTextMacroPrefix) + libraryMacro->name, Code(kCodeMacro, 0x00, 0x00)};
}

}  // namespace ostrel
