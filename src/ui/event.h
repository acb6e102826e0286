#pragma once

#include <functional>
#include <utility>

namespace ostrel::ui {

// Calls the event callback `event` with `args`, or nothing when it is empty. A copy is called,
// so that the handler may replace the callback, or end what holds it, while it runs.
template <class... Params, class... Args>
void FireEvent(const std::function<void(Params...)>& event, Args&&... args) {
    if (event) {
        const std::function<void(Params...)> handler = event;
        handler(std::forward<Args>(args)...);
    }
}

}  // namespace ostrel::ui
