#include "app/failure_notice.h"

#include "base/utf.h"
#include "device/device_discovery.h"
#include "model/language_table.h"
#include "ui/attention_dlg.h"

namespace ostrel::app {
namespace {

// Language files from before the entry existed stay in the data folder: they get this.
constexpr std::u16string_view kNotSavedFallback = u"Not saved:";

}  // namespace

std::u16string SaveFailureNoticeText(const LanguageTable& language,
                                     const std::filesystem::path& file, const Status& failure) {
    std::u16string text = language.Text(kTextNotSaved);
    if (text.empty())
        text = kNotSavedFallback;
    const std::string reason =
        failure.systemError() ? failure.systemError().message() : failure.reason();
    text += u" ";
    text += TextFromPath(file.filename());
    text += u" (";
    text += Utf8ToUtf16(reason);
    text += u")";
    return text;
}

void ShowSaveFailureNotice(const LanguageTable& language, ui::WindowHandle owner,
                           const std::filesystem::path& file, const Status& failure) {
    ui::CAttentionDlg::ShowNotice(language.Text(kTextAttentionTitle),
                                  SaveFailureNoticeText(language, file, failure), owner);
}

}  // namespace ostrel::app
