// The main window's rules that need no window: which sections stay open after a tab click, the
// hidden support sequence, and the texts its layout asks of the installed language files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/main_window_layout.h"
#include "app/product_config.h"
#include "app/section_tabs.h"
#include "app/support_sequence.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "model/language_table.h"
#include "profile/language.h"
#include "ui/host_types.h"

namespace ostrel::app {
namespace {

// Checked turns a set of tab ids into the state that SectionTabsAfterClick takes and returns, with
// each listed id's slot set. It dereferences SectionTabIndex without a check, so every id passed
// in must be a tab. That is why the "no tab" case uses 3007 only as the clicked id and never
// inside a set.
SectionTabState Checked(std::set<int> ids) {
    SectionTabState state{};
    for (int id : ids)
        state[*SectionTabIndex(id)] = true;
    return state;
}

// Read off the cases: the clicked tab stays, and of the other open tabs at most one is kept, the
// first open one in the clicked tab's priority list. For example, clicking 3004 with 3002, 3001
// and 3011 open keeps 3001 ahead of 3002 and closes 3011.
TEST(SectionTabs, AClickKeepsAtMostTheFirstOpenTabOfItsPriorityList) {
    struct Case {
        const char* name;
        // A clicked id that is missing from this set counts as an uncheck, as with 3004 in the
        // "unchecking" case, and the other tabs stay as they are.
        std::set<int> before;  // the clicked tab already toggled
        int clicked;
        std::set<int> after;
    };
    const Case cases[] = {
        {"DPI beside lighting and pointer keeps lighting", {3001, 3002, 3003}, 3001, {3001, 3002}},
        {"DPI with only polling open keeps polling", {3001, 3004, 3012}, 3001, {3001, 3004}},
        {"lighting prefers DPI", {3002, 3001, 3004}, 3002, {3002, 3001}},
        {"polling prefers DPI over lighting", {3004, 3002, 3001, 3011}, 3004, {3004, 3001}},
        {"pointer keeps lighting when DPI is closed", {3003, 3002, 3011}, 3003, {3003, 3002}},
        {"lift-off keeps polling", {3011, 3004, 3012, 3003}, 3011, {3011, 3004}},
        {"debounce with nothing of its list open changes nothing",
         {3012, 3003, 3011},
         3012,
         {3012, 3003, 3011}},
        {"a tab alone stays alone", {3002}, 3002, {3002}},
        {"unchecking changes no other tab", {3001, 3002, 3003}, 3004, {3001, 3002, 3003}},
        {"an id that is no tab changes nothing", {3001, 3002, 3003}, 3007, {3001, 3002, 3003}},
    };
    // The case name is streamed into each failure, so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(SectionTabsAfterClick(c.clicked, Checked(c.before)), Checked(c.after)) << c.name;
}

// `type` adds up what OnKeyDown returns for each key, so `shown` counts how often the line
// appeared. Count is how many letters of the ten are matched so far.
TEST(SupportSequence, TenLettersTypedInOrderShowTheLine) {
    const std::string letters = kSupportLetters;
    // The cases cut `twice` at 9, 6, 4, 3 and 2, so they rely on exactly five letters.
    ASSERT_EQ(letters.size(), 5u);
    const std::string twice = letters + letters;
    auto type = [](SupportSequence& sequence, const std::string& keys) {
        int shown = 0;
        for (char key : keys)
            shown += sequence.OnKeyDown(key);
        return shown;
    };
    struct Case {
        const char* name;
        std::string keys;
        int shown;
        int countAfter;
    };
    // In "the first letter restarts at one", three letters, then letters[0], then the nine letters
    // after the first make a fresh full ten. A mismatch that equals the first letter therefore
    // leaves the count at 1 rather than 0. After a show the count goes back to 0, so 20 keys show
    // the line twice.
    const Case cases[] = {
        {"the whole sequence", twice, 1, 0},
        {"nine letters", twice.substr(0, 9), 0, 9},
        {"a wrong key starts over", twice.substr(0, 6) + "#" + twice.substr(0, 4), 0, 4},
        {"the first letter restarts at one", twice.substr(0, 3) + letters[0] + twice.substr(1), 1,
         0},
        {"Enter starts over", twice.substr(0, 8) + char(ui::kVkReturn) + twice.substr(0, 2), 0, 2},
        {"twice in a row", twice + twice, 2, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh sequence, so a count left by one case never carries into the
        // next.
        SupportSequence sequence(kSupportLetters);
        EXPECT_EQ(type(sequence, c.keys), c.shown) << c.name;
        EXPECT_EQ(sequence.Count(), c.countAfter) << c.name;
    }
}

// Every caption and every name the layout gives by entry number is in both installed language
// files, below the table's size (an entry past it would be dropped at load and show as nothing).
TEST(MainWindowTexts, EveryEntryTheLayoutNamesIsInBothLanguages) {
    for (const char* file : {kChineseLanguageFile, kEnglishLanguageFile}) {
        const auto lines =
            ReadTextFile(std::filesystem::path(OSTREL_LANG_DIR) / file, FileAccess::ReadOnly);
        ASSERT_TRUE(lines) << file;
        for (size_t n = 1; n < lines->size(); ++n) {
            const std::string line = Utf16ToUtf8((*lines)[n]);
            EXPECT_LT(std::stoul(line), kLanguageEntryCount) << file << ": " << line;
        }
        LanguageTable table;
        // Loading has to succeed before the lookups below mean anything.
        ASSERT_TRUE(ApplyLanguageLines(*lines, 1.0, table)) << file;
        // Entry 0 is taken as "no text", so only non-zero caption and name entries are checked. An
        // empty Text result means the entry is absent or was dropped at load.
        for (const ControlPlace& place : MainWindowControls()) {
            for (const size_t entry : {place.textEntry, place.nameEntry}) {
                if (entry != 0) {
                    EXPECT_FALSE(table.Text(entry).empty())
                        << file << ": control " << place.id << " entry " << entry;
                }
            }
        }
    }
}

}  // namespace
}  // namespace ostrel::app
