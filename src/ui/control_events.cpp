/*
 * Wraps each event callback of a control so that an observer hears it first, as an ObservedEvent,
 * and the handler bound before then still runs. The base's three events are always wrapped.
 * Further events are wrapped by runtime type checks against the known control classes. Every call
 * wraps the callbacks again, so observing the same control twice makes the observer hear each
 * event twice. A handler assigned later replaces the wrapper and ends the observing.
 */
#include "ui/control_events.h"

#include <type_traits>
#include <utility>

#include "ui/combo_button.h"
#include "ui/control_base.h"
#include "ui/edit_box.h"
#include "ui/edit_show_list.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/slider_control.h"
#include "ui/tab_control.h"
#include "ui/vertical_slider_control.h"
#include "ui/vscroll_bar.h"

namespace ostrel::ui {
namespace {

using Observer = std::function<void(const ObservedEvent&)>;

// The callback `event` of `control`, replaced by one that tells `observer` first and then calls
// what was bound before.
template <class... Params>
void Chain(CControlBase& control, std::function<void(Params...)>& event, std::string_view name,
           const Observer& observer) {
    // The lambda keeps the control by reference, so it must not outlive the control. The old
    // handler is moved into the lambda, and the observer is copied into it.
    event = [&control, name, observer, before = std::move(event)](Params... args) {
        ObservedEvent observed{&control, name, {}};
        // A single Point argument is flattened into two numbers, x then y. Any other arguments are
        // each cast to int, in order.
        if constexpr (sizeof...(Params) == 1 && (std::is_same_v<Params, Point> && ...)) {
            const Point point{args...};
            observed.args = {point.x, point.y};
        } else {
            observed.args = {static_cast<int>(args)...};
        }
        observer(observed);
        // The previous handler gets the same arguments after the observer has returned; if it is
        // empty it is skipped.
        FireEvent(before, args...);
    };
}

}  // namespace

void ObserveControlEvents(CControlBase& control, const Observer& observer) {
    Chain(control, control.onPress, "Press", observer);
    Chain(control, control.onClick, "Click", observer);
    Chain(control, control.onDoubleClick, "DoubleClick", observer);
    // These checks are independent, so a control whose class derives from more than one listed
    // class has all of their events wrapped.
    if (auto* combo = dynamic_cast<CComboButton*>(&control)) {
        Chain(control, combo->onEnter, "Enter", observer);
        Chain(control, combo->onLeave, "Leave", observer);
    }
    if (auto* link = dynamic_cast<CLinkButton*>(&control)) {
        Chain(control, link->onEnter, "Enter", observer);
        Chain(control, link->onLeave, "Leave", observer);
    }
    if (auto* button = dynamic_cast<CImageButton*>(&control)) {
        Chain(control, button->onHoverMove, "HoverMove", observer);
    }
    if (auto* slider = dynamic_cast<CSliderControl*>(&control)) {
        Chain(control, slider->onChange, "Change", observer);
    }
    if (auto* slider = dynamic_cast<CVerticalSliderControl*>(&control)) {
        Chain(control, slider->onChange, "Change", observer);
    }
    if (auto* bar = dynamic_cast<CVScrollBar*>(&control)) {
        Chain(control, bar->onPartPress, "PartPress", observer);
        Chain(control, bar->onChange, "Change", observer);
    }
    if (auto* list = dynamic_cast<CEditShowList*>(&control)) {
        Chain(control, list->onRightClick, "RightClick", observer);
    }
    if (auto* tab = dynamic_cast<CTabControl*>(&control)) {
        Chain(control, tab->onRightClick, "RightClick", observer);
    }
    if (auto* box = dynamic_cast<CEditBox*>(&control)) {
        Chain(control, box->onChange, "Change", observer);
    }
}

}  // namespace ostrel::ui
