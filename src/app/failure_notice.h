#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "base/result.h"
#include "model/language_entries.h"
#include "ui/host_types.h"

namespace ostrel {
struct LanguageTable;
}

namespace ostrel::app {

// The one line the notice of a failed save shows: language string 400, the file's name and the
// system's reason, "Not saved: config.ini (Permission denied)". A failure the system gave no
// error for shows its whole reason. The full path is in the log.
std::u16string SaveFailureNoticeText(const LanguageTable& language,
                                     const std::filesystem::path& file, const Status& failure);

// Shows that line in the modeless topmost attention box over `owner`; nothing waits for it and
// it goes by itself.
void ShowSaveFailureNotice(const LanguageTable& language, ui::WindowHandle owner,
                           const std::filesystem::path& file, const Status& failure);

// The same for a file that was left unread: "Not read: config.ini (Permission denied)".
std::u16string ReadFailureNoticeText(const LanguageTable& language,
                                     const std::filesystem::path& file, const Status& failure);
void ShowReadFailureNotice(const LanguageTable& language, ui::WindowHandle owner,
                           const std::filesystem::path& file, const Status& failure);

}  // namespace ostrel::app
