/*
 * Selects a group member, treating any negative member as kNone: Select(-5) stores -1.
 */
#include "ui/radio_group.h"

namespace ostrel::ui {

bool RadioGroup::Select(int member) {
    const int selected = member < 0 ? kNone : member;
    const bool changed = selected != m_selected;
    m_selected = selected;
    return changed;
}

}  // namespace ostrel::ui
