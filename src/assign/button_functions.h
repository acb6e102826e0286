#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "model/language_entries.h"
#include "model/language_table.h"
#include "model/macro_record.h"
#include "model/profile_record.h"

namespace ostrel {

// The function combos of the main window send their ids as wParam; the first seven are the
// mouse's buttons 0-6, selections for the others are ignored.
inline constexpr int kFirstFunctionControl = 2013;
inline constexpr int kLastButtonFunctionControl = 2019;
inline constexpr int kLastFunctionControl = 2026;

// Button code byte 0 of each function type.
inline constexpr uint8_t kCodeDisabled = 0x00;
inline constexpr uint8_t kCodeMouseButton = 0x10;
inline constexpr uint8_t kCodeFireKey = 0x30;
inline constexpr uint8_t kCodeDpiFunction = 0x40;
inline constexpr uint8_t kCodeDpiLock = 0x50;
inline constexpr uint8_t kCodeKeyCombination = 0x70;
inline constexpr uint8_t kCodeConsumer = 0x80;

inline constexpr ButtonCode kLeftButtonCode{kCodeMouseButton, 0x01, 0x00};

// What a button gets: the name its combo shows and stores, and the code the mouse receives.
struct ButtonSelection {
    std::u16string name;
    ButtonCode code{};

    bool operator==(const ButtonSelection&) const = default;
};

enum class SubMenu { None, Dpi, Multimedia, Office, Desktop, DpiLock };
enum class FunctionAction { Code, OpenSubMenu, FireKeyDialog, MacroDialog, ShortcutDialog };

// One row of the function menu. `code` counts only for FunctionAction::Code, `subMenu` only for
// OpenSubMenu.
struct FunctionEntry {
    size_t text;
    FunctionAction action;
    ButtonCode code{};
    SubMenu subMenu = SubMenu::None;
};

// One row of a sub-menu; a DPI lock row has no language string (text 0) and shows its value.
struct SubMenuEntry {
    size_t text;
    ButtonCode code{};
};

using TextLookup = std::function<std::u16string(size_t entry)>;

// The sixteen rows of the function menu, top to bottom.
std::span<const FunctionEntry> FunctionMenuEntries();
// The rows of a sub-menu, top to bottom; empty for SubMenu::None.
std::span<const SubMenuEntry> SubMenuEntries(SubMenu menu);

// The text a sub-menu row shows: its language string, or the DPI value of a DPI lock row.
std::u16string SubMenuRowText(const SubMenuEntry& entry, const TextLookup& text);
// The selection a row yields: a DPI lock stores "<36>-<value>", every other row its own text.
ButtonSelection SubMenuSelection(SubMenu menu, const SubMenuEntry& entry, const TextLookup& text);
// The selection of a main row that yields a code directly; none for rows that open something.
std::optional<ButtonSelection> FunctionSelection(const FunctionEntry& entry,
                                                 const TextLookup& text);

// The button (0-6) a function combo stands for; none for the ignored ids.
std::optional<size_t> ButtonOfControl(int controlId);

// Stores `selection` in the button of `controlId` and replaces its copy of a bound macro: with
// `macro` the slot takes a copy and its identifier, without it the copy is emptied and the
// identifier kept. False, with nothing changed, for an id that is not a button.
bool ApplyButtonFunction(ProfileRecord& record, int controlId, const ButtonSelection& selection,
                         const MacroRecord* macro);

size_t CountLeftButtons(const ProfileRecord& record);
// After an assignment to `controlId`: when no button is left on the left button, that button gets
// it back (named `leftClickName`) and true is returned; the caller then shows the notice instead
// of writing to the mouse.
bool RestoreLeftButton(ProfileRecord& record, int controlId, const std::u16string& leftClickName);

// The binding of a library macro: "<190><name>" with code 90 00 00 (the device slot is filled in
// when the buttons are sent), or the disabled function when the macro is no longer there.
ButtonSelection MacroSelection(const MacroRecord* libraryMacro, const TextLookup& text);

}  // namespace ostrel
