#pragma once

#include <optional>

#include "ui/accessible.h"

namespace ostrel::ui {

class CControlBase;

// What assistive technology sees of one control. The toolkit's control classes are known here, in
// one place, with the role, states, value and default action each has; a class it does not know
// is a push button. A role the application set (SetAccessibleRole) replaces the class's, a name it
// set (SetAccessibleName) the text the control shows. A disabled control has no action. Hidden
// controls are the dialog's to leave out. None for a text control without text.
std::optional<AccessibleNode> DescribeControl(const CControlBase& control);

// The gesture that moves a slider, a vertical slider, a scroll bar or the power dial to `value`
// as the user's pointer would: press on the thumb (or the value's place) and let go where the
// value lies. A value beyond the control's ends is taken as the nearest end; none for other
// controls and for disabled ones.
std::optional<PointerGesture> ValueGesture(const CControlBase& control, int value);

}  // namespace ostrel::ui
