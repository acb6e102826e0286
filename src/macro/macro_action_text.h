#pragma once

#include <string>

#include "model/macro_record.h"

namespace ostrel {

// How the action list shows an action: a text and, for key and button events, whether it is a
// press or a release.
enum class ActionMark { None, Press, Release };
struct ActionText {
    std::u16string text;
    ActionMark mark = ActionMark::None;

    bool operator==(const ActionText&) const = default;
};
ActionText DescribeAction(const MacroAction& action);

}  // namespace ostrel
