#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/language_entries.h"
#include "ui/host_types.h"

namespace ostrel {
struct LanguageTable;
}

namespace ostrel::app {

// The notice of a mouse whose device node this user may not open: kTextMouseAccessOpening, the
// node and the system's reason, then the fix (kTextMouseAccessFix). "… device node: /dev/hidraw3
// (Permission denied). Install the udev rule …"
std::u16string MouseAccessNoticeText(const LanguageTable& language, std::string_view devnode,
                                     std::string_view error);

// Shows it in the modeless topmost attention box over `owner`; nothing waits for it. Returns the
// box's window (kNoWindow when it could not be made).
ui::WindowHandle ShowMouseAccessNotice(const LanguageTable& language, ui::WindowHandle owner,
                                       std::string_view devnode, std::string_view error);

}  // namespace ostrel::app
