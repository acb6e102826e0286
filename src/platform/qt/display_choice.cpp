#include "platform/qt/display_choice.h"

namespace ostrel::platform {

std::optional<std::string> ChooseQtPlatform(const DisplaySession& session) {
    const bool chosen = session.platformArgument ||
                        (session.qpaPlatform.has_value() && !session.qpaPlatform->empty());
    if (chosen)
        return std::nullopt;
    if (session.sessionType == "wayland" || session.waylandDisplay)
        return "xcb;wayland";
    // An empty variable left in place would still be empty: take it away so Qt's default holds.
    if (session.qpaPlatform.has_value())
        return "";
    return std::nullopt;
}

}  // namespace ostrel::platform
