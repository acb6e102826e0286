#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace ostrel::ui {

class CControlBase;

// One event of a control as a follower of every event sees it: the control, the event's name as
// its callback is named without "on" ("Click", "Change", "RightClick", ...) and its arguments
// as numbers (a point is x and y).
struct ObservedEvent {
    const CControlBase* control = nullptr;
    std::string_view name;
    std::vector<int> args;
};

// Has `observer` hear every event `control` sends, those of its class included, right before
// the handler bound to it until now (if any) runs as before. For the gallery's report of what a
// dialog hears and for tests; handlers bound later replace the observed ones. UI thread only.
void ObserveControlEvents(CControlBase& control,
                          const std::function<void(const ObservedEvent&)>& observer);

}  // namespace ostrel::ui
