#pragma once

#include <string_view>

namespace ostrel::app {

// What the program calls itself where the desktop shows it: the title of every window (the task
// switcher) and the tray icon's tooltip.
inline constexpr std::u16string_view kProductTitle = u"Tessel-12 Gaming mouse";

}  // namespace ostrel::app
