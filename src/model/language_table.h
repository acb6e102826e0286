#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/language_entries.h"

namespace ostrel {

inline constexpr size_t kLanguageEntryCount = 500;
// The first line of the language selection file.
inline constexpr std::u16string_view kLanguageSelectionHeader = u"[ChangeLanguage]";

// The font of every skinned control, chosen by the language.
struct UiFont {
    std::u16string face = u"宋体";
    int height = 12;
    int charset = 134;

    bool operator==(const UiFont&) const = default;
};

// The numbered texts the user sees, filled once at start-up.
struct LanguageTable {
    std::array<std::u16string, kLanguageEntryCount> entries;
    UiFont font;

    // Entry n, or an empty text for a number outside the table.
    const std::u16string& Text(size_t n) const;
};

// The language code that the selection file's lines name (empty when there are none).
std::u16string LanguageCodeFromLines(const std::vector<std::u16string>& lines);

// Applies a language file's lines to `table` and chooses the font for `uiScale`. Returns false,
// with the font left as it was, when line 1 is not "[Setting]" or a line is malformed (the
// entries before that line stay). Entry numbers outside the table are ignored.
bool ApplyLanguageLines(const std::vector<std::u16string>& lines, double uiScale,
                        LanguageTable& table);

}  // namespace ostrel
