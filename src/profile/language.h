#pragma once

#include <filesystem>
#include <string_view>

#include "model/language_table.h"

namespace ostrel {

inline constexpr const char* kLanguageSelectionFile = "LanSetting.ini";
inline constexpr const char* kChineseLanguageFile = "Lan.txt";
inline constexpr const char* kEnglishLanguageFile = "Lan_EN.txt";

// Reads the selection file and the language file it names from `configFolder` into `table`;
// false when that file is missing or malformed. With a `builtInFolder`, the installed file of
// the same language is applied first, so texts that a user's older file lacks still show (the
// user's file is not changed).
bool LoadLanguage(const std::filesystem::path& configFolder, double uiScale, LanguageTable& table,
                  const std::filesystem::path& builtInFolder = {});

// First-start provisioning, as an installer would do it: copies the language files from
// `installedFolder` into `configFolder` where they are missing, and writes the selection file
// once when it is missing: English unless `systemLocale` (as in LANG, "zh_CN.UTF-8") is Chinese.
// Returns false when something that was missing could not be written.
bool ProvisionLanguageFiles(const std::filesystem::path& installedFolder,
                            const std::filesystem::path& configFolder,
                            std::string_view systemLocale);

}  // namespace ostrel
