/*
 * Tests how ConfigStore loads, repairs and saves the application configuration and the profile
 * slot files it lists, each test in its own temporary folder. The fixture creates that folder and
 * its "config" subfolder, fills the language entries that default profile names come from, and
 * offers helpers that write a configuration or a custom slot file. A test builds a ConfigStore
 * over the folder, usually calls LoadSettingsFile first, then checks the settings and profiles in
 * memory against what lies on disk. It also checks the ".bad" copies kept of rejected files, the
 * inodes of files that must not be replaced, and what a SaveReporter and the log were told.
 */
#include "profile/config_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "base/save_reporter.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "log_capture.h"
#include "model/profile_defaults.h"
#include "profile/language.h"
#include "profile/profile_file.h"
#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// The contents of the newest ".bad" copy of `path`; empty when there is none.
std::string NewestBadCopy(const fs::path& path) {
    // The last copy listed is taken as the newest, so tests that keep several copies beside one
    // file compare against the most recent one.
    const std::vector<fs::path> copies = CopiesBeside(path, kBadCopySuffix);
    return copies.empty() ? std::string() : ReadBytes(copies.back());
}

// Returns 0 when stat fails, so two missing files compare equal. Equal inodes across two loads
// show the file was not replaced by a new one.
ino_t Inode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ConfigStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps separate runs apart, though a collision is not checked for.
        m_folder =
            fs::temp_directory_path() / ("ostrel-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder / "config");
        // Entries 85 onward give each slot its default name: slot n gets the digit u'1' + n, so
        // slot 2 is named "Profil 3". A single char16_t holds only one digit.
        for (size_t n = 0; n < kProfileCount; ++n) {
            m_language.entries[85 + n] = u"Profil " + std::u16string(1, char16_t(u'1' + n));
        }
        m_language.entries[100] = u"Welle";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Config() const { return m_folder / "config" / "config.ini"; }
    fs::path Slot(size_t n) const {
        return m_folder / "config" / ("default" + std::to_string(n) + ".psf");
    }

    // A configuration file of the default entries with some values replaced, or lines appended.
    void WriteConfig(const std::vector<std::pair<AppSetting, std::u16string>>& changes,
                     const std::vector<std::u16string>& extraLines = {}) {
        // Starts from the default table, so only the listed settings differ from what a first
        // start would write.
        AppSettingsTable table = DefaultAppSettings(m_folder);
        for (const auto& [setting, value] : changes)
            At(table, setting).value = value;
        // The header comes first, then the entries as key=value in table order, then any extra
        // lines. This lets a case add an 18th entry or a line with no "=".
        std::vector<std::u16string> lines = {u"[Setting]"};
        for (const SettingEntry& entry : table)
            lines.push_back(entry.key + u"=" + entry.value);
        lines.insert(lines.end(), extraLines.begin(), extraLines.end());
        // An ASSERT inside a helper ends only the helper; the calling test goes on running.
        ASSERT_TRUE(WriteTextFile(Config(), lines));
    }

    // A slot file whose profile differs from the defaults in its DPI steps and name.
    std::string WriteCustomSlot(size_t n) {
        ProfileRecord record;
        ResetProfileToDefaults(record, n, kDefaultSensorId, m_language);
        // Eight DPI steps and a name (settings[0]) that no default profile has, so a reset or a
        // kept file can be told apart from defaults.
        record.XYSetting = {1, 2, 3, 4, 5, 6, 7, 8};
        record.settings[0].value = u"mein Profil";
        // The exact bytes are returned so tests can compare them with a later ".bad" copy.
        const std::string bytes = EncodeTextFile(FormatProfileFile(record));
        WriteBytes(Slot(n), bytes);
        return bytes;
    }

    ProfileRecord Defaults(size_t slot, uint16_t sensor = kDefaultSensorId) const {
        ProfileRecord record;
        ResetProfileToDefaults(record, slot, sensor, m_language);
        return record;
    }

    fs::path m_folder;
    LanguageTable m_language;
};

TEST_F(ConfigStoreTest, FirstStartWritesDefaultsForEverything) {
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();

    EXPECT_EQ(store.AppSettings(), DefaultAppSettings(m_folder));
    auto config = ReadTextFile(Config());
    ASSERT_TRUE(config);
    // 18 lines are the header plus 17 entries; AppKey(16) is the last key, as the range test
    // shows.
    EXPECT_EQ(config->size(), 18u);
    EXPECT_EQ((*config)[13], u"ProfileSlot0URL=" + TextFromPath(Slot(0)));
    for (size_t n = 0; n < kProfileCount; ++n) {
        EXPECT_EQ(store.Profile(n), Defaults(n)) << "slot " << n;
        auto lines = ReadTextFile(Slot(n));
        ASSERT_TRUE(lines);
        EXPECT_TRUE(ParseProfileFile(*lines));
    }
    EXPECT_EQ(store.Profile(2).settings[0].value, u"Profil 3");
    // Nothing existed, so nothing was kept.
    for (const auto& entry : fs::directory_iterator(m_folder / "config")) {
        EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
    }
}

// The second load finds the files the first load wrote. Unchanged inodes show it accepted them
// without writing new ones.
TEST_F(ConfigStoreTest, DefaultStartRewritesNothing) {
    ConfigStore(m_folder, m_language).LoadSettingsFile();
    const ino_t config = Inode(Config());
    const ino_t slot = Inode(Slot(4));

    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    EXPECT_EQ(Inode(Config()), config);
    EXPECT_EQ(Inode(Slot(4)), slot);
}

struct BadConfig {
    const char* behaviour;
    std::vector<std::pair<AppSetting, std::u16string>> changes;
    std::vector<std::u16string> extraLines;
};

TEST_F(ConfigStoreTest, BadConfigurationIsKeptAndEverythingReset) {
    // Each case makes the whole configuration invalid: one entry too many, an empty current
    // profile, and a malformed line.
    const BadConfig cases[] = {
        {"an 18th entry", {}, {u"Extra=1"}},
        {"empty CurrentProfile value", {{AppSetting::CurrentProfile, u""}}, {}},
        {"a line without =", {}, {u"garbage"}},
    };
    // The cases reuse one folder. Each iteration rewrites both files, so the newest bad copy
    // belongs to this iteration.
    for (const BadConfig& bad : cases) {
        WriteConfig(bad.changes, bad.extraLines);
        const std::string oldConfig = ReadBytes(Config());
        // Slot 1 holds a valid custom profile, yet a rejected configuration resets it too and
        // keeps its old bytes as a ".bad" copy.
        const std::string oldSlot = WriteCustomSlot(1);

        ConfigStore store(m_folder, m_language);
        store.LoadSettingsFile();

        EXPECT_EQ(store.AppSettings(), DefaultAppSettings(m_folder)) << bad.behaviour;
        EXPECT_EQ(NewestBadCopy(m_folder / "config" / "config.ini"), oldConfig) << bad.behaviour;
        EXPECT_EQ(NewestBadCopy(m_folder / "config" / "default1.psf"), oldSlot) << bad.behaviour;
        EXPECT_EQ(store.Profile(1), Defaults(1)) << bad.behaviour;
        EXPECT_EQ(ReadBytes(Slot(1)), EncodeTextFile(FormatProfileFile(Defaults(1))))
            << bad.behaviour;
    }
}

TEST_F(ConfigStoreTest, HeaderOnlyConfigurationLoadsAndKeepsTheSlotFiles) {
    const std::string custom = WriteCustomSlot(2);
    ASSERT_TRUE(WriteTextFile(Config(), {u"[Setting]"}));

    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();

    // A header with no entries is accepted, so no bad copy is made.
    EXPECT_TRUE(CopiesBeside(Config(), kBadCopySuffix).empty());
    // Entries the file lacks take their defaults, so the slot files are found at their paths.
    EXPECT_EQ(store.AppSettings(), DefaultAppSettings(m_folder));
    EXPECT_EQ(store.Profile(2).settings[0].value, u"mein Profil");
    EXPECT_EQ(ReadBytes(Slot(2)), custom);
    // The configuration written back loads on the next start.
    ASSERT_TRUE(store.SaveSettingsFile());
    auto lines = ReadTextFile(Config());
    ASSERT_TRUE(lines);
    EXPECT_TRUE(ParseSettingsFile(*lines));
}

TEST_F(ConfigStoreTest, UnusableSlotPathFallsBackToTheDefaultPath) {
    // An empty path, a relative one and a Windows-style one each fall back to the default slot
    // path.
    for (const std::u16string& stored : {std::u16string(), std::u16string(u"config/default3.psf"),
                                         std::u16string(u"C:\\Users\\x\\default3.psf")}) {
        ConfigStore store(m_folder, m_language);
        // Setting the full default table first leaves only the slot 0 path different.
        store.SetAppSettings(DefaultAppSettings(m_folder));
        store.SetSetting(AppSetting::ProfileSlot0URL, stored);
        EXPECT_EQ(store.ProfileSlotPath(0), Slot(0));
    }
    ConfigStore store(m_folder, m_language);
    store.SetAppSettings(DefaultAppSettings(m_folder));
    store.SetSetting(AppSetting::ProfileSlot0URL, u"/elsewhere/mine.psf");
    EXPECT_EQ(store.ProfileSlotPath(0), fs::path("/elsewhere/mine.psf"));
}

TEST_F(ConfigStoreTest, PreparedSensorMismatchResetsDpiAndStoresProfileZero) {
    // The stored PreST disagrees with the configured sensor's, and the current profile is 3.
    WriteConfig({{AppSetting::PreST, u"0x1234"}, {AppSetting::CurrentProfile, u"3"}});
    WriteCustomSlot(0);
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();

    // Loading rewrites PreST, sets the current profile to 0, resets only profile 0's DPI steps and
    // saves that slot file.
    EXPECT_EQ(store.Setting(AppSetting::PreST), u"0xCCDA");
    EXPECT_EQ(store.Setting(AppSetting::CurrentProfile), u"0");
    EXPECT_EQ(store.Profile(0).XYSetting, Defaults(0).XYSetting);
    EXPECT_EQ(store.Profile(0).settings[0].value, u"mein Profil");  // only DPI fields reset
    auto saved = ReadTextFile(Slot(0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(ParseProfileFile(*saved)->XYSetting, Defaults(0).XYSetting);
}

TEST_F(ConfigStoreTest, ProfilesResetWhileLoadingGetTheConfiguredSensor) {
    // Only the configuration is written, so every profile is created during loading and must use
    // the configured sensor's DPI steps.
    WriteConfig({{AppSetting::Sensor, u"0x3389"}, {AppSetting::PreST, u"0xCC76"}});
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    EXPECT_EQ(store.SensorId(), 0x3389);
    EXPECT_EQ(store.Profile(4).XYSetting, (std::array<uint16_t, 8>{3, 7, 15, 31, 49, 59, 59, 59}));
}

TEST_F(ConfigStoreTest, UnknownSensorStillGetsDpiSteps) {
    // 0x1234 is a sensor the step table builder does not know.
    WriteConfig({{AppSetting::Sensor, u"0x1234"}, {AppSetting::PreST, u"0xEDCB"}});
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    store.BuildDpiStepTable();
    DpiStepTable expected;
    // With no table built yet, an unknown sensor gets the default sensor's table.
    ASSERT_TRUE(ostrel::BuildDpiStepTable(kDefaultSensorId, expected));
    EXPECT_EQ(store.StepTable(), expected);

    // Once a table exists an unknown sensor changes nothing.
    store.SetSensorId(0x3389);
    store.BuildDpiStepTable();
    const DpiStepTable built = store.StepTable();
    store.SetSensorId(0x1234);
    store.BuildDpiStepTable();
    EXPECT_EQ(store.StepTable(), built);
}

TEST_F(ConfigStoreTest, BadSlotFileIsKeptAndReplacedWithDefaults) {
    ConfigStore(m_folder, m_language).LoadSettingsFile();
    // Cut to its first 2000 bytes, the custom slot file no longer loads.
    std::string truncated = WriteCustomSlot(1).substr(0, 2000);
    WriteBytes(Slot(1), truncated);

    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    EXPECT_EQ(store.Profile(1), Defaults(1));
    EXPECT_EQ(NewestBadCopy(m_folder / "config" / "default1.psf"), truncated);
    EXPECT_EQ(ReadBytes(Slot(1)), EncodeTextFile(FormatProfileFile(Defaults(1))));

    // A newer bad file is kept beside the older copy.
    WriteBytes(Slot(1), "\xFF\xFE");
    EXPECT_FALSE(store.LoadProfileFile(1, Slot(1)));
    EXPECT_EQ(NewestBadCopy(m_folder / "config" / "default1.psf"), "\xFF\xFE");
}

// A configuration that exists but cannot be read is the user's: three starts leave it, the
// profiles and their older copies as they were, run on defaults in memory and tell once each.
TEST_F(ConfigStoreTest, UnreadableConfigurationIsLeftAloneAcrossStarts) {
    ConfigStore(m_folder, m_language).LoadSettingsFile();
    const std::string custom = WriteCustomSlot(1);
    // An older copy the user already has must survive untouched.
    WriteBytes(Slot(3).string() + ".bad", "an older copy of the user's");
    fs::rename(Config(), m_folder / "config" / "config.ini.real");
    // config.ini and config.ini.loop point at each other, so opening the configuration fails with
    // ELOOP while the path still exists.
    fs::create_symlink("config.ini.loop", Config());
    fs::create_symlink("config.ini", m_folder / "config" / "config.ini.loop");
    // Only regular files are recorded; the looped links fail is_regular_file, and that error is
    // ignored.
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::directory_iterator(m_folder / "config"))
        if (std::error_code ignored; entry.is_regular_file(ignored))
            before[entry.path()] = ReadBytes(entry.path());

    for (int start = 0; start < 3; ++start) {
        // A fresh reporter for each start shows that every start tells once.
        SaveReporter reporter;
        std::vector<std::string> told;
        reporter.SetNotifyUnreadable([&told](const fs::path& file, const Status& failure) {
            told.push_back(file.filename().string() + ": " + failure.reason());
        });
        ConfigStore store(m_folder, m_language);
        store.ReportSavesTo(&reporter);
        store.LoadSettingsFile();
        EXPECT_EQ(store.AppSettings(), DefaultAppSettings(m_folder));
        // Slot paths fall back to their defaults, so the custom slot 1 still loads.
        EXPECT_EQ(store.Profile(1).settings[0].value, u"mein Profil");
        ASSERT_EQ(told.size(), 1u) << "start " << start;
        EXPECT_NE(told[0].find("Too many levels of symbolic links"), std::string::npos) << told[0];
        // An unreadable file is told through the unreadable notice, not counted as a failing save.
        EXPECT_FALSE(reporter.AnyFailing());
    }
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::directory_iterator(m_folder / "config"))
        if (std::error_code ignored; entry.is_regular_file(ignored))
            after[entry.path()] = ReadBytes(entry.path());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Config())));
}

TEST_F(ConfigStoreTest, UnreadableSlotFileServesDefaultsAndIsNotReplaced) {
    ConfigStore(m_folder, m_language).LoadSettingsFile();
    fs::remove(Slot(2));
    // A directory at the slot path exists but cannot be read as a file.
    fs::create_directory(Slot(2));  // exists, but no file can be read there

    SaveReporter reporter;
    int told = 0;
    reporter.SetNotifyUnreadable([&told](const fs::path&, const Status&) { ++told; });
    ConfigStore store(m_folder, m_language);
    store.ReportSavesTo(&reporter);
    store.LoadSettingsFile();
    EXPECT_EQ(store.Profile(2), Defaults(2));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(fs::is_directory(Slot(2)));
    // An unreadable slot is neither copied aside nor replaced.
    EXPECT_TRUE(CopiesBeside(Slot(2), kBadCopySuffix).empty());
    // The same file again tells nobody again.
    EXPECT_FALSE(store.LoadProfileFile(2, Slot(2)));
    EXPECT_EQ(told, 1);
}

TEST_F(ConfigStoreTest, FailedImportResetsTheSlotButTouchesNotTheImportedFile) {
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    const std::string slotBefore = WriteCustomSlot(2);
    // The store holds the custom slot 2 before the import.
    ASSERT_TRUE(store.LoadProfileFile(2, Slot(2)));

    const fs::path imported = m_folder / "import.psf";
    WriteBytes(imported, "\xFF\xFE[\0S\0" + std::string("x", 1));
    const std::string importedBytes = ReadBytes(imported);
    // The failed import resets slot 2 and saves its defaults. The slot's previous file becomes its
    // ".bad" copy, while the imported file keeps its bytes.
    EXPECT_FALSE(store.LoadProfileFile(2, imported));
    EXPECT_EQ(store.Profile(2), Defaults(2));
    EXPECT_EQ(ReadBytes(imported), importedBytes);
    EXPECT_EQ(ReadBytes(Slot(2)), EncodeTextFile(FormatProfileFile(Defaults(2))));
    EXPECT_EQ(NewestBadCopy(m_folder / "config" / "default2.psf"), slotBefore);
}

TEST_F(ConfigStoreTest, IndexingSettingsAreRangeChecked) {
    ConfigStore store(m_folder, m_language);
    store.SetAppSettings(DefaultAppSettings(m_folder));
    struct Case {
        std::u16string text;
        size_t current;
        size_t showCount;
        size_t showList3;
    };
    // Traced per getter: "3" gives 3 everywhere. "7" gives current 0, count 5 and list 3. "-1"
    // gives 0, 1 and 3. "abc" gives 0, 1 and 0. "4x" reads as 4.
    const Case cases[] = {
        {u"3", 3, 3, 3}, {u"7", 0, 5, 3}, {u"-1", 0, 1, 3}, {u"abc", 0, 1, 0}, {u"4x", 4, 4, 4},
    };
    for (const Case& c : cases) {
        store.SetSetting(AppSetting::CurrentProfile, c.text);
        store.SetSetting(AppSetting::ProfileShowCount, c.text);
        store.SetSetting(
            static_cast<AppSetting>(static_cast<size_t>(AppSetting::ProfileShowList0) + 3), c.text);
        EXPECT_EQ(store.CurrentProfile(), c.current) << Utf16ToUtf8(c.text);
        EXPECT_EQ(store.ProfileShowCount(), c.showCount) << Utf16ToUtf8(c.text);
        EXPECT_EQ(store.ProfileShowList(3), c.showList3) << Utf16ToUtf8(c.text);
    }
    // Index 16 is the last key; 17 and 99 lie outside the table and give empty text.
    EXPECT_EQ(store.AppKey(16), u"ProfileSlot4URL");
    EXPECT_EQ(store.AppKey(17), u"");
    EXPECT_EQ(store.AppValue(99), u"");
    store.SetPreST(0x12);
    // 0x12 is written as "0x" followed by the hex digits right-aligned in four places, padded with
    // spaces.
    EXPECT_EQ(store.Setting(AppSetting::PreST), u"0x  12");
}

TEST_F(ConfigStoreTest, ReportedSensorResetsDpiDefaultsAndSavesEverything) {
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    store.BuildDpiStepTable();
    // Set before the change so the saved configuration shows that the in-memory index is written.
    store.SetCurrentProfileIndex(2);
    // The sensor already in use is no change and returns false.
    EXPECT_FALSE(store.ChangeSensor(kDefaultSensorId));

    ASSERT_TRUE(store.ChangeSensor(0x3389));
    EXPECT_EQ(store.StepTable().count, 160u);
    auto config = ReadTextFile(Config());
    ASSERT_TRUE(config);
    auto entries = ParseSettingsFile(*config);
    ASSERT_TRUE(entries);
    // Entry 1 is the sensor, entry 2 PreST and entry 5 the current profile index.
    EXPECT_EQ((*entries)[1].value, u"0x3389");
    EXPECT_EQ((*entries)[2].value, u"0xCC76");
    EXPECT_EQ((*entries)[5].value, u"2");
    for (size_t n = 0; n < kProfileCount; ++n) {
        auto lines = ReadTextFile(Slot(n));
        ASSERT_TRUE(lines);
        EXPECT_EQ(ParseProfileFile(*lines)->XYSetting, Defaults(n, 0x3389).XYSetting);
    }
}

TEST_F(ConfigStoreTest, FailedSavesKeepTheChangesAndReportEachFileOnce) {
    testing_support::LogCapture log;
    SaveReporter reporter;
    std::vector<fs::path> notices;
    reporter.SetNotify([&](const fs::path& file, const Status&) { notices.push_back(file); });
    ConfigStore store(m_folder, m_language);
    store.ReportSavesTo(&reporter);
    store.LoadSettingsFile();
    ASSERT_TRUE(store.SaveAll());
    // Drops the log lines from the successful save so that only the failing ones are counted.
    log.Take();

    // Profile returns a reference, so the edit changes the store itself and is what must survive
    // failed saves.
    store.Profile(1).settings[0].value = u"changed";
    store.SetCurrentProfileIndex(1);
    testing_support::BlockedFolder blocked(m_folder / "config");
    const SaveStatus failed = store.SaveAll();
    // The configuration comes first, then each slot in order, and every one fails with
    // not_a_directory.
    ASSERT_EQ(failed.Files().size(), 1 + kProfileCount);
    EXPECT_EQ(failed.Files()[0].path, Config());
    for (size_t n = 0; n < kProfileCount; ++n)
        EXPECT_EQ(failed.Files()[1 + n].path, Slot(n));
    for (const SaveStatus::File& file : failed.Files()) {
        EXPECT_FALSE(file.status) << file.path;
        EXPECT_EQ(file.status.systemError(), std::errc::not_a_directory) << file.status.reason();
    }
    EXPECT_TRUE(store.UnsavedChanges());
    // The user hears once per failing save, naming the configuration, while the log gets one line
    // per file.
    EXPECT_EQ(notices, std::vector<fs::path>{Config()});
    EXPECT_EQ(log.Take().size(), 1 + kProfileCount);
    EXPECT_EQ(store.Profile(1).settings[0].value, u"changed");

    // Tried again while it still fails: nothing new for the user or the log.
    EXPECT_FALSE(store.SaveAll());
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(log.Take().empty());

    blocked.Restore();
    // Once the folder is writable again, one SaveAll clears the failing state and writes the kept
    // edits.
    ASSERT_TRUE(store.SaveAll());
    EXPECT_FALSE(store.UnsavedChanges());
    EXPECT_FALSE(reporter.AnyFailing());
    auto saved = ReadTextFile(Slot(1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(ParseProfileFile(*saved)->settings[0].value, u"changed");
    EXPECT_EQ(store.CurrentProfile(), 1u);
    auto config = ReadTextFile(Config());
    ASSERT_TRUE(config);
    EXPECT_EQ((*ParseSettingsFile(*config))[5].value, u"1");
}

TEST_F(ConfigStoreTest, FirstStartWhereNothingCanBeWrittenRunsOnDefaultsWithOneNotice) {
    testing_support::LogCapture log;
    SaveReporter reporter;
    int notices = 0;
    reporter.SetNotify([&](const fs::path&, const Status&) { ++notices; });
    fs::remove_all(m_folder / "config");
    // A regular file where the config folder belongs makes every write fail.
    WriteBytes(m_folder / "config", "not a folder");

    ConfigStore store(m_folder, m_language);
    store.ReportSavesTo(&reporter);
    store.LoadSettingsFile();
    EXPECT_EQ(store.AppSettings(), DefaultAppSettings(m_folder));
    for (size_t n = 0; n < kProfileCount; ++n)
        EXPECT_EQ(store.Profile(n), Defaults(n)) << "slot " << n;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(store.UnsavedChanges());
    // The log still gets one line per file, while the user gets one notice.
    EXPECT_EQ(log.Take().size(), 1 + kProfileCount);
}

TEST_F(ConfigStoreTest, SensorChangeThatCannotBeSavedStaysUnsaved) {
    ConfigStore store(m_folder, m_language);
    store.LoadSettingsFile();
    store.BuildDpiStepTable();
    testing_support::BlockedFolder blocked(m_folder / "config");
    // ChangeSensor still returns true and applies the sensor and DPI defaults in memory, while the
    // failed save leaves them unsaved.
    ASSERT_TRUE(store.ChangeSensor(0x3389));
    EXPECT_EQ(store.SensorId(), 0x3389);
    EXPECT_EQ(store.Profile(4).XYSetting, Defaults(4, 0x3389).XYSetting);
    EXPECT_TRUE(store.UnsavedChanges());
    blocked.Restore();
    ASSERT_TRUE(store.SaveAll());
    EXPECT_FALSE(store.UnsavedChanges());
}

}  // namespace
}  // namespace ostrel
