#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/host_types.h"

namespace ostrel {
struct LanguageTable;
}

namespace ostrel::app {

inline constexpr size_t kTextMouseAccessOpening = 491;
inline constexpr size_t kTextMouseAccessFix = 492;

// The notice of a mouse whose device node this user may not open: language string 491, the node
// and the system's reason, then the fix (492). "… device node: /dev/hidraw3 (Permission
// denied). Install the udev rule …"
std::u16string MouseAccessNoticeText(const LanguageTable& language, std::string_view devnode,
                                     std::string_view error);

// Shows it in the modeless topmost attention box over `owner`; nothing waits for it. Returns the
// box's window (kNoWindow when it could not be made).
ui::WindowHandle ShowMouseAccessNotice(const LanguageTable& language, ui::WindowHandle owner,
                                       std::string_view devnode, std::string_view error);

}  // namespace ostrel::app
