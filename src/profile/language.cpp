/*
 * Chooses the interface language and fills a LanguageTable from the config folder, and on first
 * start seeds that folder. LoadLanguage applies the installed file of the chosen language before
 * the user's copy, so the user's lines win; ProvisionLanguageFiles writes only what is missing and
 * never overwrites a file.
 */
#include "profile/language.h"

#include <system_error>

#include "base/text_file.h"

namespace ostrel {
namespace fs = std::filesystem;

bool LoadLanguage(const fs::path& configFolder, double uiScale, LanguageTable& table,
                  const fs::path& builtInFolder) {
    std::u16string code;
    if (auto selection = ReadTextFile(configFolder / kLanguageSelectionFile)) {
        code = LanguageCodeFromLines(*selection);
    }
    // Anything but a selection of exactly "EN" picks the Chinese file, including a missing or
    // unreadable selection file.
    const char* fileName = code == u"EN" ? kEnglishLanguageFile : kChineseLanguageFile;
    if (!builtInFolder.empty()) {
        if (auto builtIn = ReadTextFile(builtInFolder / fileName)) {
            ApplyLanguageLines(*builtIn, uiScale, table);
        }
    }
    auto lines = ReadTextFile(configFolder / fileName);
    if (!lines)
        return false;
    return ApplyLanguageLines(*lines, uiScale, table);
}

bool ProvisionLanguageFiles(const fs::path& installedFolder, const fs::path& configFolder,
                            std::string_view systemLocale) {
    bool complete = true;
    std::error_code error;
    fs::create_directories(configFolder, error);
    for (const char* name : {kChineseLanguageFile, kEnglishLanguageFile}) {
        const fs::path target = configFolder / name;
        if (fs::exists(target, error))
            continue;
        // The copy comes first in the expression so that an earlier failure does not skip it. An
        // existence check that fails reads as missing, and the copy is tried.
        complete = CopyFileAtomic(installedFolder / name, target).ok() && complete;
    }
    const fs::path selection = configFolder / kLanguageSelectionFile;
    if (!fs::exists(selection, error)) {
        const bool chinese = systemLocale.substr(0, 2) == "zh";
        const std::vector<std::u16string> lines = {std::u16string(kLanguageSelectionHeader),
                                                   chinese ? u"Language=CN" : u"Language=EN"};
        complete = WriteTextFile(selection, lines).ok() && complete;
    }
    return complete;
}

}  // namespace ostrel
