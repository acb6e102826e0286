#include "profile/config_store.h"

#include <algorithm>
#include <cassert>

#include "base/log.h"
#include "base/number_text.h"
#include "base/save_reporter.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "model/profile_defaults.h"
#include "profile/profile_file.h"

namespace ostrel {
namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view kSectionHeader = u"[Setting]";

size_t Index(AppSetting setting) {
    return static_cast<size_t>(setting);
}

// A file that exists but cannot be read whole is the user's, not a bad one: it is never
// replaced, and one too large to read could not even be kept beside itself.
bool LeftAlone(ReadOutcome outcome) {
    return outcome == ReadOutcome::Unreadable || outcome == ReadOutcome::TooLarge;
}

AppSetting Offset(AppSetting first, size_t n) {
    return static_cast<AppSetting>(Index(first) + n);
}

}  // namespace

ConfigStore::ConfigStore(fs::path dataFolder, const LanguageTable& language)
    : m_dataFolder(std::move(dataFolder)), m_language(language) {}

fs::path ConfigStore::ConfigFilePath() const {
    return m_dataFolder / kConfigFolderName / kConfigFileName;
}

ReadOutcome ConfigStore::ReadSettingsFile() {
    TextFileRead read = ReadTextFileLines(ConfigFilePath());
    if (LeftAlone(read.outcome)) {
        ReportUnreadable(ConfigFilePath(), read.status);
        return ReadOutcome::Unreadable;
    }
    if (read.outcome != ReadOutcome::Read)
        return read.outcome;
    auto entries = ParseSettingsFile(read.lines);
    if (!entries)
        return ReadOutcome::Missing;
    // Entries that a short file lacks take their defaults: left empty they would be written back
    // as lines that the next start refuses, which would reset every profile.
    AppSettingsTable settings = DefaultAppSettings(m_dataFolder);
    std::copy(entries->begin(), entries->end(), settings.begin());
    m_appSettings = std::move(settings);
    return ReadOutcome::Read;
}

void ConfigStore::LoadSettingsFile() {
    SaveStatus written;
    const ReadOutcome read = ReadSettingsFile();
    if (read == ReadOutcome::Unreadable) {
        // The user's file is still there, and so are the profiles it names: defaults in memory
        // only, and nothing is reset or written until a save asks for it.
        m_appSettings = DefaultAppSettings(m_dataFolder);
    } else if (read != ReadOutcome::Read) {
        // The copy is best effort: when it fails, so does the write over the original.
        (void)KeepCopyBeside(ConfigFilePath(), kBadCopySuffix);
        m_appSettings = DefaultAppSettings(m_dataFolder);
        written.Add(ConfigFilePath(), WriteSettingsFile());
        m_sensorId = SettingHex16(AppSetting::Sensor);
        for (size_t slot = 0; slot < kProfileCount; ++slot)
            written.Add(ProfileSlotPath(slot), ResetAndWriteProfile(slot));
    }
    // The sensor is known before the profiles load, so a profile reset while loading gets the
    // DPI defaults of this sensor.
    m_sensorId = SettingHex16(AppSetting::Sensor);
    for (size_t slot = 0; slot < kProfileCount; ++slot)
        LoadProfileInto(slot, ProfileSlotPath(slot), written);
    written.Add(SensorCheck());
    Report(written);
}

Status ConfigStore::WriteSettingsFile() {
    std::vector<std::u16string> lines;
    lines.emplace_back(kSectionHeader);
    for (const SettingEntry& entry : m_appSettings)
        lines.push_back(entry.key + u"=" + entry.value);
    // A folder that cannot be made fails the write below, which names the reason.
    std::error_code error;
    fs::create_directories(ConfigFilePath().parent_path(), error);
    return WriteTextFile(ConfigFilePath(), lines);
}

Status ConfigStore::SaveSettingsFile() {
    const Status written = WriteSettingsFile();
    Report(SaveStatus(ConfigFilePath(), written));
    return written;
}

Status ConfigStore::SaveCurrentProfileSetting() {
    SetCurrentProfile(m_currentProfileIndex);
    return SaveSettingsFile();
}

Status ConfigStore::SaveProfileFile(size_t index, const fs::path& path) {
    if (index >= kProfileCount)
        return Status::Failure("profile " + std::to_string(index) + " does not exist");
    // As for the configuration: the write names a folder that cannot be made.
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    return WriteTextFile(path, FormatProfileFile(m_profiles[index]));
}

bool ConfigStore::LoadProfileFile(size_t index, const fs::path& path) {
    if (index >= kProfileCount)
        return false;
    SaveStatus written;
    const bool loaded = LoadProfileInto(index, path, written);
    Report(written);
    return loaded;
}

bool ConfigStore::LoadProfileInto(size_t index, const fs::path& path, SaveStatus& written) {
    TextFileRead read = ReadTextFileLines(path);
    if (read.outcome == ReadOutcome::Read) {
        if (auto parsed = ParseProfileFile(read.lines)) {
            m_profiles[index] = std::move(*parsed);
            return true;
        }
    }
    if (LeftAlone(read.outcome)) {
        // Not a bad file: the defaults serve in memory and the file stays as it is.
        ResetProfileToDefaults(index);
        ReportUnreadable(path, read.status);
        return false;
    }
    written.Add(ProfileSlotPath(index), ResetAndWriteProfile(index));
    return false;
}

SaveStatus ConfigStore::WriteAllProfiles() {
    SaveStatus written;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        const fs::path path = ProfileSlotPath(slot);
        written.Add(path, SaveProfileFile(slot, path));
    }
    return written;
}

SaveStatus ConfigStore::SaveAllProfiles() {
    SaveStatus written = WriteAllProfiles();
    Report(written);
    return written;
}

SaveStatus ConfigStore::SaveAll() {
    SetCurrentProfile(m_currentProfileIndex);
    SaveStatus written(ConfigFilePath(), WriteSettingsFile());
    written.Add(WriteAllProfiles());
    Report(written);
    if (written)
        m_unsaved = false;
    return written;
}

void ConfigStore::Report(const SaveStatus& outcome) {
    if (!outcome)
        m_unsaved = true;
    if (m_reporter != nullptr)
        m_reporter->Record(outcome);
}

void ConfigStore::ReportUnreadable(const fs::path& path, const Status& failure) {
    if (m_reporter != nullptr)
        m_reporter->RecordUnreadable(path, failure);
    else
        LogError("not read: " + failure.reason());
}

Status ConfigStore::ResetAndWriteProfile(size_t slot) {
    ResetProfileToDefaults(slot);
    const fs::path path = ProfileSlotPath(slot);
    // Best effort, as for the configuration file.
    (void)KeepCopyBeside(path, kBadCopySuffix);
    return SaveProfileFile(slot, path);
}

void ConfigStore::ResetProfileToDefaults(size_t slot) {
    if (slot >= kProfileCount)
        return;
    ostrel::ResetProfileToDefaults(m_profiles[slot], slot, m_sensorId, m_language);
}

void ConfigStore::ApplySensorDpiDefaults(ProfileRecord& record) const {
    ostrel::ApplySensorDpiDefaults(record, m_sensorId);
}

void ConfigStore::BuildDpiStepTable() {
    if (!ostrel::BuildDpiStepTable(m_sensorId, m_stepTable) && m_stepTable.count == 0) {
        ostrel::BuildDpiStepTable(kDefaultSensorId, m_stepTable);
    }
}

SaveStatus ConfigStore::SensorCheck() {
    m_sensorId = SettingHex16(AppSetting::Sensor);
    const uint16_t prepared = static_cast<uint16_t>(~SettingHex16(AppSetting::PreST));
    if (prepared == m_sensorId)
        return {};
    SetPreST(static_cast<uint16_t>(~m_sensorId));
    SetCurrentProfile(m_currentProfileIndex);
    SaveStatus written(ConfigFilePath(), WriteSettingsFile());
    for (ProfileRecord& record : m_profiles)
        ApplySensorDpiDefaults(record);
    written.Add(WriteAllProfiles());
    return written;
}

bool ConfigStore::ChangeSensor(uint16_t newSensorId) {
    if (newSensorId == m_sensorId)
        return false;
    m_sensorId = newSensorId;
    SetSetting(AppSetting::Sensor, FormatSensorHex(newSensorId));
    SetPreST(static_cast<uint16_t>(~newSensorId));
    for (ProfileRecord& record : m_profiles)
        ApplySensorDpiDefaults(record);
    // A failure reaches the user through the save reporter and stays for the next save.
    (void)SaveAll();
    BuildDpiStepTable();
    return true;
}

uint16_t ConfigStore::SettingHex16(AppSetting setting) const {
    return static_cast<uint16_t>(ParseHex(At(m_appSettings, setting).value));
}

size_t ConfigStore::CurrentProfile() const {
    const int32_t slot = ParseDecimal(At(m_appSettings, AppSetting::CurrentProfile).value);
    return slot >= 0 && static_cast<size_t>(slot) < kProfileCount ? static_cast<size_t>(slot) : 0;
}

void ConfigStore::SetCurrentProfile(size_t slot) {
    At(m_appSettings, AppSetting::CurrentProfile).value = FormatDecimal(static_cast<int64_t>(slot));
}

size_t ConfigStore::ProfileShowCount() const {
    const int32_t count = ParseDecimal(At(m_appSettings, AppSetting::ProfileShowCount).value);
    return static_cast<size_t>(std::clamp<int32_t>(count, 1, kProfileCount));
}

void ConfigStore::SetProfileShowCount(size_t count) {
    At(m_appSettings, AppSetting::ProfileShowCount).value =
        FormatDecimal(static_cast<int64_t>(count));
}

size_t ConfigStore::ProfileShowList(size_t n) const {
    if (n >= kProfileCount)
        return 0;
    const int32_t slot =
        ParseDecimal(At(m_appSettings, Offset(AppSetting::ProfileShowList0, n)).value);
    return slot >= 0 && static_cast<size_t>(slot) < kProfileCount ? static_cast<size_t>(slot) : n;
}

void ConfigStore::SetProfileShowList(size_t n, size_t slot) {
    if (n < kProfileCount)
        At(m_appSettings, Offset(AppSetting::ProfileShowList0, n)).value =
            FormatDecimal(static_cast<int64_t>(slot));
}

void ConfigStore::SetPreST(uint16_t value) {
    At(m_appSettings, AppSetting::PreST).value = FormatSensorHex(value);
}

std::u16string ConfigStore::AppKey(size_t n) const {
    return n < kAppSettingCount ? m_appSettings[n].key : std::u16string();
}

std::u16string ConfigStore::AppValue(size_t n) const {
    return n < kAppSettingCount ? m_appSettings[n].value : std::u16string();
}

ProfileRecord& ConfigStore::Profile(size_t slot) {
    assert(slot < kProfileCount);
    return m_profiles[slot];
}

const ProfileRecord& ConfigStore::Profile(size_t slot) const {
    assert(slot < kProfileCount);
    return m_profiles[slot];
}

fs::path ConfigStore::ProfileSlotPath(size_t slot) const {
    if (slot >= kProfileCount)
        return {};
    const fs::path stored =
        PathFromText(At(m_appSettings, Offset(AppSetting::ProfileSlot0URL, slot)).value);
    if (stored.empty() || !stored.is_absolute())
        return DefaultProfilePath(m_dataFolder, slot);
    return stored;
}

}  // namespace ostrel
