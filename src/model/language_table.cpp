/*
 * Parses language files, given as lines, into the numbered text table and reads the language code
 * from the selection file. Both cut "key=value" lines at the first "=" through SplitEntryLine.
 * ApplyLanguageLines also picks the UI font from entry 0 after all lines are applied, scaled by
 * uiScale.
 */
#include "model/language_table.h"

#include "base/number_text.h"

namespace ostrel {
namespace {

constexpr std::u16string_view kLanguageHeader = u"[Setting]";
constexpr std::u16string_view kChineseName = u"中文";

// A "key=value" line with at least one character on each side of the first "=".
bool SplitEntryLine(std::u16string_view line, std::u16string_view& key,
                    std::u16string_view& value) {
    // Further "=" signs stay in the value; an empty key or an empty value rejects the line.
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos || equals == 0 || equals + 1 == line.size()) {
        return false;
    }
    key = line.substr(0, equals);
    value = line.substr(equals + 1);
    return true;
}

}  // namespace

const std::u16string& LanguageTable::Text(size_t n) const {
    static const std::u16string kEmpty;
    // A function-local static, so the returned reference stays valid after the call.
    return n < entries.size() ? entries[n] : kEmpty;
}

std::u16string LanguageCodeFromLines(const std::vector<std::u16string>& lines) {
    if (lines.empty())
        return {};
    // Without the selection header, the first line itself is taken as the code; with it, the
    // second line's value is used, or the whole line when it does not split.
    if (lines[0] != kLanguageSelectionHeader)
        return lines[0];
    if (lines.size() < 2)
        return {};
    std::u16string_view key;
    std::u16string_view value;
    if (SplitEntryLine(lines[1], key, value))
        return std::u16string(value);
    return lines[1];
}

bool ApplyLanguageLines(const std::vector<std::u16string>& lines, double uiScale,
                        LanguageTable& table) {
    if (lines.empty() || lines[0] != kLanguageHeader)
        return false;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::u16string_view key;
        std::u16string_view value;
        if (!SplitEntryLine(lines[i], key, value))
            return false;
        // Negative or too-large numbers skip the line rather than failing the file.
        const int32_t entry = ParseDecimal(key);
        if (entry < 0 || static_cast<size_t>(entry) >= table.entries.size())
            continue;
        table.entries[static_cast<size_t>(entry)] = std::u16string(value);
    }
    // Checked after all lines are applied; uiScale 1.5, for example, gives a height of 18 for this
    // font and 24 for the other.
    if (table.entries[0] == kChineseName) {
        table.font = UiFont{u"宋体", static_cast<int>(12 * uiScale), 134};
    } else {
        table.font = UiFont{u"Tahoma", static_cast<int>(16 * uiScale), 1};
    }
    return true;
}

}  // namespace ostrel
