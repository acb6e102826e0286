#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.h"
#include "base/text_file.h"
#include "model/dpi_step_table.h"
#include "model/profile_record.h"
#include "model/settings_table.h"

namespace ostrel {

class SaveReporter;
struct LanguageTable;

// Suffix of the copy a file keeps before the program overwrites it with defaults.
inline constexpr const char* kBadCopySuffix = ".bad";

// The program-wide configuration: the application settings table, the five profiles, the sensor
// and its DPI step table, with the files that hold them in the data folder. UI thread only.
//
// Saves of the data folder's files return what became of each file and hand the same outcome to
// the save reporter, where one is set. A save that fails changes nothing in memory, so the next
// save writes the same changes again.
class ConfigStore {
public:
    // `dataFolder` is the per-user data folder (its "config" folder holds the files);
    // `language` supplies the default names and must outlive the store.
    ConfigStore(std::filesystem::path dataFolder, const LanguageTable& language);

    // Every later save of the data folder's files is reported to `reporter` (null: to none); it
    // must outlive the store or be replaced first.
    void ReportSavesTo(SaveReporter* reporter) { m_reporter = reporter; }

    // Start-up: loads "config/config.ini" (a missing or bad file is kept beside itself and
    // replaced by defaults, and then every profile is reset and written; one that exists but
    // cannot be read is reported and left alone, with defaults in memory), sets the sensor from
    // `Sensor`, loads the five profiles and runs the sensor check. The files it writes are
    // reported as one save.
    void LoadSettingsFile();
    Status SaveSettingsFile();
    // Stores the program's current profile index into `CurrentProfile` and saves.
    Status SaveCurrentProfileSetting();

    // Writes profile `index` to `path` (an export as well as a slot's own file); not reported.
    Status SaveProfileFile(size_t index, const std::filesystem::path& path);
    // Loads profile `index` from `path`. On failure the profile is reset, the slot's own file is
    // kept beside itself and rewritten with the defaults, and false is returned; a file that
    // exists but cannot be read is reported instead and left as it is.
    bool LoadProfileFile(size_t index, const std::filesystem::path& path);
    // Writes the five profiles to their slots' files, each whatever became of the others.
    SaveStatus SaveAllProfiles();
    // The configuration with the current profile index, then the five profiles: the delayed
    // save. One save for the reporter.
    SaveStatus SaveAll();
    // Whether the last save of some file of the store failed and no complete SaveAll followed.
    bool UnsavedChanges() const { return m_unsaved; }

    void ResetProfileToDefaults(size_t slot);
    void ApplySensorDpiDefaults(ProfileRecord& record) const;
    // Rebuilds the step table for the sensor. An unknown sensor changes nothing, except that an
    // empty table (start-up) gets the default sensor's steps, so the DPI page always has steps.
    void BuildDpiStepTable();
    // The mouse reports `sensorId`: when it differs, store it, reset every profile's DPI defaults,
    // save everything (SaveAll) and rebuild the step table. Returns whether it differed; whether
    // the files were written shows in UnsavedChanges.
    bool ChangeSensor(uint16_t sensorId);

    // Accessors of the settings. Numbers that index something are range-checked here: an
    // out-of-range `CurrentProfile` reads as 0, `ProfileShowCount` is clamped to 1..5 and an
    // out-of-range show-list entry n reads as n.
    size_t CurrentProfile() const;
    void SetCurrentProfile(size_t slot);
    size_t ProfileShowCount() const;
    void SetProfileShowCount(size_t count);
    size_t ProfileShowList(size_t n) const;
    // Puts `slot` at position `n` (0-4) of the show list; a position outside it changes nothing.
    void SetProfileShowList(size_t n, size_t slot);
    void SetPreST(uint16_t value);
    std::u16string AppKey(size_t n) const;
    std::u16string AppValue(size_t n) const;
    const AppSettingsTable& AppSettings() const { return m_appSettings; }
    // Replaces the whole table in memory (tools and tests that start without a file).
    void SetAppSettings(AppSettingsTable settings) { m_appSettings = std::move(settings); }
    const std::u16string& Setting(AppSetting setting) const {
        return At(m_appSettings, setting).value;
    }
    void SetSetting(AppSetting setting, std::u16string value) {
        At(m_appSettings, setting).value = std::move(value);
    }
    // The file of `slot`: its `ProfileSlotNURL`, or the default path when that is empty or not an
    // absolute path (a setting that would make every save of the slot fail).
    std::filesystem::path ProfileSlotPath(size_t slot) const;

    // The profile of `slot`, which must be below kProfileCount.
    ProfileRecord& Profile(size_t slot);
    const ProfileRecord& Profile(size_t slot) const;
    ProfileRecord& CurrentRecord() { return Profile(CurrentProfile()); }

    uint16_t SensorId() const { return m_sensorId; }
    // Sets the sensor the DPI defaults and steps are for, without saving (tools and tests; the
    // mouse's report goes through ChangeSensor).
    void SetSensorId(uint16_t sensorId) { m_sensorId = sensorId; }
    const DpiStepTable& StepTable() const { return m_stepTable; }

    // The profile the views show; the main window re-reads it from `CurrentProfile` on refresh.
    size_t CurrentProfileIndex() const { return m_currentProfileIndex; }
    void SetCurrentProfileIndex(size_t slot) { m_currentProfileIndex = slot; }

    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    std::filesystem::path ConfigFilePath() const;

private:
    // Read (the settings are in place), Unreadable (reported) or anything else: a bad file.
    ReadOutcome ReadSettingsFile();
    void ReportUnreadable(const std::filesystem::path& path, const Status& failure);
    Status WriteSettingsFile();
    SaveStatus WriteAllProfiles();
    // LoadProfileFile without the report: what it writes goes into `written`.
    bool LoadProfileInto(size_t index, const std::filesystem::path& path, SaveStatus& written);
    Status ResetAndWriteProfile(size_t slot);
    SaveStatus SensorCheck();
    // Hands a save's outcome to the reporter and notes whether something stayed unsaved.
    void Report(const SaveStatus& outcome);
    uint16_t SettingHex16(AppSetting setting) const;

    std::filesystem::path m_dataFolder;
    const LanguageTable& m_language;
    SaveReporter* m_reporter = nullptr;
    AppSettingsTable m_appSettings;
    std::array<ProfileRecord, kProfileCount> m_profiles;
    uint16_t m_sensorId = kDefaultSensorId;
    DpiStepTable m_stepTable;
    size_t m_currentProfileIndex = 0;
    bool m_unsaved = false;
};

}  // namespace ostrel
