/*
 * Coordinate helpers built on each host's GetWindowRect, plus access to the toolkit context's
 * current host. Because the client area is the whole window, client coordinates are offsets from
 * the window's top-left corner.
 */
#include "ui/host.h"

#include <cassert>

#include "ui/toolkit_context.h"

namespace ostrel::ui {

Point Host::ScreenToClient(WindowHandle window, Point screen) const {
    const Rect r = GetWindowRect(window);
    // A window at (100, 50) turns the screen point (130, 70) into the client point (30, 20).
    return {screen.x - r.left, screen.y - r.top};
}

Point Host::ClientToScreen(WindowHandle window, Point client) const {
    const Rect r = GetWindowRect(window);
    return {client.x + r.left, client.y + r.top};
}

Rect Host::GetClientRect(WindowHandle window) const {
    const Rect r = GetWindowRect(window);
    return {0, 0, r.Width(), r.Height()};
}

Host& CurrentHost() {
    Host* host = Toolkit().GetHost();
    assert(host != nullptr && "no host set: ToolkitContext::SetHost before making windows");
    return *host;
}

bool HasCurrentHost() {
    return Toolkit().GetHost() != nullptr;
}

}  // namespace ostrel::ui
