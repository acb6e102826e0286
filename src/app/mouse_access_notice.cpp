/*
 * Builds the notice text for a mouse whose device node cannot be opened, then shows it in the
 * attention box. Entries that a language table gives empty are replaced with the built-in English
 * texts.
 */
#include "app/mouse_access_notice.h"

#include "base/utf.h"
#include "model/language_table.h"
#include "ui/attention_dlg.h"

namespace ostrel::app {
namespace {

// Language files from before the entries existed stay in the data folder: they get these.
constexpr std::u16string_view kOpeningFallback = u"The mouse's device node cannot be opened:";
constexpr std::u16string_view kFixFallback =
    u"Install the udev rule that comes with ostrel (70-ostrel-mouse.rules), then plug the mouse "
    u"in again.";

}  // namespace

std::u16string MouseAccessNoticeText(const LanguageTable& language, std::string_view devnode,
                                     std::string_view error) {
    std::u16string opening = language.Text(kTextMouseAccessOpening);
    std::u16string fix = language.Text(kTextMouseAccessFix);
    if (opening.empty())
        opening = kOpeningFallback;
    if (fix.empty())
        fix = kFixFallback;
    // Node and error arrive as UTF-8 and are converted to UTF-16. The reason goes in parentheses,
    // so an empty error still yields "node (). " before the fix.
    return opening + u" " + Utf8ToUtf16(devnode) + u" (" + Utf8ToUtf16(error) + u"). " + fix;
}

ui::WindowHandle ShowMouseAccessNotice(const LanguageTable& language, ui::WindowHandle owner,
                                       std::string_view devnode, std::string_view error) {
    // Only the body has fallbacks; the title is kTextNotice exactly as the language table gives
    // it.
    return ui::CAttentionDlg::ShowNotice(language.Text(kTextNotice),
                                         MouseAccessNoticeText(language, devnode, error), owner);
}

}  // namespace ostrel::app
