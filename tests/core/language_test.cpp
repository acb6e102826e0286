/*
 * Tests how language tables are loaded. A selection file in the config folder picks the English or
 * Chinese language file, ApplyLanguageLines parses its [Setting] lines into numbered entries, and
 * entry 0 together with the scale chooses the UI font. LanguageFolderTest gives each test its own
 * temporary folder and can fill an installed folder with both files. Other tests check that texts
 * missing from a user file come from a built-in folder without rewriting that file. They also
 * check that ProvisionLanguageFiles copies only missing files and writes a selection based on the
 * locale.
 */
#include "profile/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text_file.h"
#include "base/utf.h"
#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

using Lines = std::vector<std::u16string>;

// A default-constructed font, the value a table keeps whenever a load fails.
const UiFont kStartFont;

// A fresh folder per test, removed with everything in it at the end.
class LanguageFolderTest : public ::testing::Test {
protected:
    const fs::path& Folder() const { return m_folder.Path(); }

    // A folder that holds both language files, as the program folder does.
    fs::path InstalledFolder() {
        // Entry 0 differs between the two files, so Text(0) after a load shows which file was
        // read.
        const fs::path installed = Folder() / "installed";
        fs::create_directories(installed);
        Write(installed / kChineseLanguageFile, {u"[Setting]", u"0=中文", u"1=显示窗口"});
        Write(installed / kEnglishLanguageFile, {u"[Setting]", u"0=English", u"1=Show Window"});
        return installed;
    }

    // A failed ASSERT in a void helper only returns from the helper; the failure is still
    // recorded, but the calling test goes on.
    static void Write(const fs::path& path, const Lines& lines) {
        const Status status = WriteTextFile(path, lines);
        ASSERT_TRUE(status.ok()) << status.reason();
    }

private:
    testing_support::TempFolder m_folder{"ostrel-language"};
};

TEST_F(LanguageFolderTest, SelectionFileChoosesTheLanguageFile) {
    struct Case {
        const char* name;
        std::optional<Lines> selection;  // no value: no selection file
        std::u16string_view loaded;      // entry 0 of the file that was loaded
    };
    const Case cases[] = {
        {"no selection file", std::nullopt, u"中文"},
        {"empty selection file", Lines{}, u"中文"},
        {"code EN after the key", Lines{u"[ChangeLanguage]", u"Language=EN"}, u"English"},
        {"the key is not examined", Lines{u"[ChangeLanguage]", u"x=EN"}, u"English"},
        {"line 2 is only EN", Lines{u"[ChangeLanguage]", u"EN"}, u"English"},
        {"line 1 is EN", Lines{u"EN"}, u"English"},
        {"line 1 is EN, line 2 ignored", Lines{u"EN", u"Language=CN"}, u"English"},
        {"lower-case en", Lines{u"[ChangeLanguage]", u"Language=en"}, u"中文"},
        {"another code", Lines{u"[ChangeLanguage]", u"Language=CN"}, u"中文"},
        {"header only", Lines{u"[ChangeLanguage]"}, u"中文"},
        {"nothing before the = makes the whole line the code", Lines{u"[ChangeLanguage]", u"=EN"},
         u"中文"},
        {"nothing after the = makes the whole line the code", Lines{u"[ChangeLanguage]", u"EN="},
         u"中文"},
        {"a carriage return is part of the code", Lines{u"[ChangeLanguage]", u"Language=EN\r"},
         u"中文"},
        {"a header in another case is line 1 as the code",
         Lines{u"[changelanguage]", u"Language=EN"}, u"中文"},
        {"everything after the first = is the code", Lines{u"[ChangeLanguage]", u"a=EN=1"},
         u"中文"},
    };
    // The installed files are made once and copied into a recreated config folder for each case,
    // so one case's selection file cannot leak into the next.
    const fs::path installed = InstalledFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path config = Folder() / "config";
        fs::remove_all(config);
        fs::create_directory(config);
        fs::copy_file(installed / kChineseLanguageFile, config / kChineseLanguageFile);
        fs::copy_file(installed / kEnglishLanguageFile, config / kEnglishLanguageFile);
        if (c.selection)
            Write(config / kLanguageSelectionFile, *c.selection);

        LanguageTable table;
        // Every case loads, because both files are present; only which one was read changes.
        EXPECT_TRUE(LoadLanguage(config, 1.0, table));
        EXPECT_EQ(table.Text(0), c.loaded);
    }
}

TEST_F(LanguageFolderTest, MissingLanguageFileLoadsNothing) {
    // English is selected but only the Chinese file exists: there is no fallback to it.
    Write(Folder() / kLanguageSelectionFile, {u"[ChangeLanguage]", u"Language=EN"});
    Write(Folder() / kChineseLanguageFile, {u"[Setting]", u"0=中文"});

    LanguageTable table;
    // A failed load leaves entry 0 empty and the font unchanged, and a folder that does not exist
    // fails in the same way.
    EXPECT_FALSE(LoadLanguage(Folder(), 2.0, table));
    EXPECT_EQ(table.Text(0), u"");
    EXPECT_EQ(table.font, kStartFont);
    EXPECT_FALSE(LoadLanguage(Folder() / "missing", 2.0, table));
}

TEST_F(LanguageFolderTest, TextsMissingFromAnOlderUserFileComeFromTheBuiltInFile) {
    const fs::path config = Folder() / "config";
    const fs::path builtIn = Folder() / "lang";
    fs::create_directories(config);
    fs::create_directories(builtIn);
    Write(config / kLanguageSelectionFile, {u"[ChangeLanguage]", u"Language=EN"});
    Write(config / kEnglishLanguageFile, {u"[Setting]", u"0=English", u"4=Fine"});
    Write(builtIn / kEnglishLanguageFile, {u"[Setting]", u"0=English", u"4=OK", u"5=Cancel"});
    // The size is recorded to show that the merge happens only in memory and the user file is
    // never rewritten.
    const auto userFileBefore = fs::file_size(config / kEnglishLanguageFile);

    LanguageTable table;
    // The fourth argument is the built-in folder: entries in the user file win, and only absent
    // ones, such as 5, are filled from it.
    EXPECT_TRUE(LoadLanguage(config, 1.0, table, builtIn));
    EXPECT_EQ(table.Text(4), u"Fine") << "the user's own text wins";
    EXPECT_EQ(table.Text(5), u"Cancel") << "the newer text reaches the old data folder";
    // Tahoma follows from entry 0 being English, as the font test below shows.
    EXPECT_EQ(table.font.face, u"Tahoma");
    EXPECT_EQ(fs::file_size(config / kEnglishLanguageFile), userFileBefore);
}

TEST(LanguageTest, LanguageFileLines) {
    struct Case {
        const char* name;
        Lines lines;
        bool loaded;
        std::vector<std::pair<size_t, std::u16string>> entries;  // every other entry stays empty
    };
    const Case cases[] = {
        {"valid file",
         {u"[Setting]", u"0=English", u"85=Profile 1"},
         true,
         {{0, u"English"}, {85, u"Profile 1"}}},
        {"header only", {u"[Setting]"}, true, {}},
        {"empty file", {}, false, {}},
        {"line 1 is not the header", {u"0=English", u"1=Show"}, false, {}},
        {"header with a carriage return", {u"[Setting]\r", u"0=English"}, false, {}},
        {"header in another case", {u"[setting]", u"0=English"}, false, {}},
        {"no text after the = stops the load",
         {u"[Setting]", u"0=English", u"5=Five", u"6=", u"7=Seven"},
         false,
         {{0, u"English"}, {5, u"Five"}}},
        {"a line without = stops the load",
         {u"[Setting]", u"0=English", u"junk", u"7=Seven"},
         false,
         {{0, u"English"}}},
        {"nothing before the = stops the load",
         {u"[Setting]", u"0=English", u"=text", u"7=x"},
         false,
         {{0, u"English"}}},
        {"a blank line stops the load",
         {u"[Setting]", u"0=English", u"", u"7=Seven"},
         false,
         {{0, u"English"}}},
        {"everything after the first = is the text",
         {u"[Setting]", u"40=a=b", u"41==="},
         true,
         {{40, u"a=b"}, {41, u"=="}}},
        {"a later line for the same entry wins",
         {u"[Setting]", u"40=first", u"40=second"},
         true,
         {{40, u"second"}}},
        {"the number is the leading digits",
         {u"[Setting]", u"12abc=x", u" 13=y"},
         true,
         {{12, u"x"}, {13, u"y"}}},
        {"a key without digits is entry 0",
         {u"[Setting]", u"Name=English"},
         true,
         {{0, u"English"}}},
        {"numbers outside 0 to 519 are ignored and loading goes on",
         {u"[Setting]", u"-1=a", u"520=b", u"2147483648=c", u"-2147483649=d", u"519=last",
          u"0=English"},
         true,
         {{519, u"last"}, {0, u"English"}}},
        {"a carriage return stays in the text", {u"[Setting]", u"3=OK\r"}, true, {{3, u"OK\r"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageTable table;
        EXPECT_EQ(ApplyLanguageLines(c.lines, 1.0, table), c.loaded);
        LanguageTable expected;
        for (const auto& [number, text] : c.entries)
            expected.entries[number] = text;
        // Every slot is compared, not just the listed ones, so a write to any other entry also
        // fails.
        for (size_t n = 0; n < kLanguageEntryCount; ++n) {
            EXPECT_EQ(table.entries[n], expected.entries[n]) << "entry " << n;
        }
        // Even when some entries were applied, a failed load must not set the font.
        if (!c.loaded) {
            EXPECT_EQ(table.font, kStartFont);
        }
    }
}

TEST(LanguageTest, FixtureFilesShowWhatTheirNamesSay) {
    const fs::path folder = fs::path(OSTREL_FIXTURES_DIR) / "language";
    const auto read = [&folder](const char* name) {
        // Reading through ReadTextFile means these checks cover the text reader and the line
        // parser together.
        auto lines = ReadTextFile(folder / name, FileAccess::ReadOnly);
        EXPECT_TRUE(lines.ok()) << lines.reason();
        // A failed read is reported and yields no lines, so the checks that follow fail instead of
        // using a missing value.
        return lines.ok() ? *lines : Lines{};
    };

    LanguageTable tiny;
    EXPECT_TRUE(ApplyLanguageLines(read("tiny_english.txt"), 1.0, tiny));
    EXPECT_EQ(tiny.Text(0), u"English");
    // The = inside this text survives, because only the first = on a line splits the key from the
    // text.
    EXPECT_EQ(tiny.Text(100), u"Breathing = slow");
    EXPECT_EQ(tiny.font, (UiFont{u"Tahoma", 16, 1}));

    LanguageTable malformed;
    EXPECT_FALSE(ApplyLanguageLines(read("malformed_line.txt"), 1.0, malformed));
    EXPECT_EQ(malformed.Text(1), u"Show Window");
    EXPECT_EQ(malformed.Text(3), u"");
    EXPECT_EQ(malformed.font, kStartFont);

    EXPECT_EQ(LanguageCodeFromLines(read("selection_english.txt")), u"EN");
}

TEST(LanguageTest, FontFollowsEntryZeroAndTheScale) {
    struct Case {
        std::u16string_view entry0;
        double scale;
        UiFont font;
    };
    // Size is the base size times the scale with the fraction dropped: 12 times 1.7 is 20.4, so
    // 20, and 16 times 1.7 is 27.2, so 27. Only an entry 0 of exactly 中文 picks 宋体; a trailing
    // space or a missing entry 0 gives Tahoma.
    const Case cases[] = {
        {u"中文", 1.0, {u"宋体", 12, 134}},
        {u"中文", 1.5, {u"宋体", 18, 134}},
        {u"中文", 2.0, {u"宋体", 24, 134}},
        {u"中文", 1.7, {u"宋体", 20, 134}},  // 20.4 truncated
        {u"English", 1.0, {u"Tahoma", 16, 1}},
        {u"English", 1.5, {u"Tahoma", 24, 1}},
        {u"English", 2.0, {u"Tahoma", 32, 1}},
        {u"English", 1.7, {u"Tahoma", 27, 1}},  // 27.2 truncated
        {u"中文 ", 1.0, {u"Tahoma", 16, 1}},
        {u"", 1.0, {u"Tahoma", 16, 1}},  // no entry 0 at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.entry0) + " at " + std::to_string(c.scale));
        Lines lines = {u"[Setting]", u"1=x"};
        if (!c.entry0.empty())
            lines.push_back(u"0=" + std::u16string(c.entry0));
        LanguageTable table;
        ASSERT_TRUE(ApplyLanguageLines(lines, c.scale, table));
        EXPECT_EQ(table.font, c.font);
    }
}

TEST(LanguageTest, TextOutsideTheTableIsEmpty) {
    LanguageTable table;
    // 519 is the last valid index, so 520 and the wrapped size_t of -1 must both give empty text
    // instead of reading outside the table.
    table.entries[519] = u"last";
    EXPECT_EQ(table.Text(519), u"last");
    EXPECT_EQ(table.Text(520), u"");
    EXPECT_EQ(table.Text(static_cast<size_t>(-1)), u"");
}

TEST_F(LanguageFolderTest, ProvisioningInstallsMissingFilesAndSelectsByLocale) {
    struct Case {
        const char* locale;
        bool english;
    };
    // In these cases only locales beginning with zh select Chinese; every other locale, the empty
    // one included, selects English.
    const Case cases[] = {
        {"en_US.UTF-8", true},  {"de_DE.UTF-8", true},  {"C", true},   {"", true}, {"z", true},
        {"zh_CN.UTF-8", false}, {"zh_TW.UTF-8", false}, {"zh", false},
    };
    const fs::path installed = InstalledFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const fs::path config = Folder() / "data" / "config";
        // The parent data folder is removed each round, so ProvisionLanguageFiles must create the
        // config folder itself.
        fs::remove_all(Folder() / "data");

        ASSERT_TRUE(ProvisionLanguageFiles(installed, config, c.locale));
        for (const char* name : {kChineseLanguageFile, kEnglishLanguageFile}) {
            // Files are compared byte for byte, so provisioning must copy them exactly rather than
            // rewrite their text.
            EXPECT_EQ(ReadBytes(config / name), ReadBytes(installed / name)) << name;
        }
        const auto selection = ReadTextFile(config / kLanguageSelectionFile);
        ASSERT_TRUE(selection.ok()) << selection.reason();
        EXPECT_EQ(LanguageCodeFromLines(*selection) == u"EN", c.english);

        LanguageTable table;
        EXPECT_TRUE(LoadLanguage(config, 1.0, table));
        EXPECT_EQ(table.Text(0), c.english ? u"English" : u"中文");
    }
}

TEST_F(LanguageFolderTest, ProvisioningKeepsWhatIsAlreadyThere) {
    const fs::path installed = InstalledFolder();
    const fs::path config = Folder() / "config";
    fs::create_directory(config);
    Write(config / kEnglishLanguageFile, {u"[Setting]", u"0=English", u"1=Edited by the user"});
    Write(config / kLanguageSelectionFile, {u"[ChangeLanguage]", u"Language=CN"});
    // Raw bytes are kept so that any rewrite is caught, even one that keeps the same lines.
    const std::string englishBefore = ReadBytes(config / kEnglishLanguageFile);
    const std::string selectionBefore = ReadBytes(config / kLanguageSelectionFile);

    ASSERT_TRUE(ProvisionLanguageFiles(installed, config, "en_US.UTF-8"));
    EXPECT_EQ(ReadBytes(config / kEnglishLanguageFile), englishBefore);
    EXPECT_EQ(ReadBytes(config / kLanguageSelectionFile), selectionBefore);
    // Only the missing Chinese file is copied in; the user's English file and Chinese selection
    // stay as they were.
    EXPECT_EQ(ReadBytes(config / kChineseLanguageFile),
              ReadBytes(installed / kChineseLanguageFile));

    // A second start provisions nothing new and still leaves the user's choice alone.
    ASSERT_TRUE(ProvisionLanguageFiles(installed, config, "en_US.UTF-8"));
    EXPECT_EQ(ReadBytes(config / kLanguageSelectionFile), selectionBefore);
}

TEST_F(LanguageFolderTest, ProvisioningReportsAFileItCouldNotInstall) {
    // The installed folder is empty, so installing the Chinese file fails, the call returns false
    // and no file is left in its place.
    const fs::path installed = Folder() / "installed";
    fs::create_directory(installed);
    const fs::path config = Folder() / "config";
    EXPECT_FALSE(ProvisionLanguageFiles(installed, config, "en_US.UTF-8"));
    EXPECT_FALSE(fs::exists(config / kChineseLanguageFile));
}

// The language files that the build installs beside the program.
TEST_F(LanguageFolderTest, BuiltLanguageFilesLoadWithEveryDefaultText) {
    struct Case {
        const char* locale;
        std::u16string_view name;
        UiFont font;
    };
    const Case cases[] = {
        {"en_US.UTF-8", u"English", {u"Tahoma", 16, 1}},
        {"zh_CN.UTF-8", u"中文", {u"宋体", 12, 134}},
    };
    // Entries that default texts use; every built language file must fill each of them.
    const size_t usedByDefaults[] = {20, 21, 22, 23, 24, 33, 42, 85, 86, 87, 88, 89, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each locale gets its own config folder, so one provisioning cannot see the other's
        // selection file.
        const fs::path config = Folder() / c.locale;
        ASSERT_TRUE(ProvisionLanguageFiles(OSTREL_LANG_DIR, config, c.locale));

        LanguageTable table;
        ASSERT_TRUE(LoadLanguage(config, 1.0, table));
        EXPECT_EQ(table.Text(0), c.name);
        EXPECT_EQ(table.font, c.font);
        for (size_t n : usedByDefaults)
            EXPECT_FALSE(table.Text(n).empty()) << "entry " << n;
    }
}

}  // namespace
}  // namespace ostrel
