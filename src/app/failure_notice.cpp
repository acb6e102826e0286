/*
 * Builds the one-line notices for a file that could not be saved or read, and shows them in the
 * attention box. Both kinds share FileNoticeText, differing only in the language entry and the
 * fallback opening, and each Show function titles the box with the language's notice text.
 */
#include "app/failure_notice.h"

#include "base/utf.h"
#include "device/device_discovery.h"
#include "model/language_table.h"
#include "ui/attention_dlg.h"

namespace ostrel::app {
namespace {

// Language files from before the entry existed stay in the data folder: they get this.
constexpr std::u16string_view kNotSavedFallback = u"Not saved:";
constexpr std::u16string_view kNotReadFallback = u"Not read:";

// Yields the opening, a space, the bare file name and the reason in brackets, e.g. "Not read:
// config.ini (Permission denied)".
std::u16string FileNoticeText(const LanguageTable& language, size_t opening,
                              std::u16string_view fallback, const std::filesystem::path& file,
                              const Status& failure) {
    std::u16string text = language.Text(opening);
    // An empty language entry, as from an older language file, falls back to the English opening.
    if (text.empty())
        text = fallback;
    // The system error's message is preferred. Only a failure without one shows its own reason
    // text.
    const std::string reason =
        failure.systemError() ? failure.systemError().message() : failure.reason();
    text += u" ";
    // Only the file name goes into the notice, never the folders above it.
    text += TextFromPath(file.filename());
    text += u" (";
    text += Utf8ToUtf16(reason);
    text += u")";
    return text;
}

}  // namespace

std::u16string SaveFailureNoticeText(const LanguageTable& language,
                                     const std::filesystem::path& file, const Status& failure) {
    return FileNoticeText(language, kTextNotSaved, kNotSavedFallback, file, failure);
}

std::u16string ReadFailureNoticeText(const LanguageTable& language,
                                     const std::filesystem::path& file, const Status& failure) {
    return FileNoticeText(language, kTextNotRead, kNotReadFallback, file, failure);
}

void ShowSaveFailureNotice(const LanguageTable& language, ui::WindowHandle owner,
                           const std::filesystem::path& file, const Status& failure) {
    // The box is titled with the language's notice entry; the body is the line built above.
    ui::CAttentionDlg::ShowNotice(language.Text(kTextNotice),
                                  SaveFailureNoticeText(language, file, failure), owner);
}

void ShowReadFailureNotice(const LanguageTable& language, ui::WindowHandle owner,
                           const std::filesystem::path& file, const Status& failure) {
    ui::CAttentionDlg::ShowNotice(language.Text(kTextNotice),
                                  ReadFailureNoticeText(language, file, failure), owner);
}

}  // namespace ostrel::app
