#pragma once

namespace ostrel::ui {

// Which one of a set of buttons is selected: the radio buttons of one choice, or the tabs of one
// row. The dialog or page that shows the choice owns the group and hands it to its buttons, each
// with its member number; two groups never share a selection. The owner also selects a member
// itself to show its model, and then repaints. UI thread only.
class RadioGroup {
public:
    static constexpr int kNone = -1;

    explicit RadioGroup(int selected = kNone) : m_selected(selected) {}

    // The selected member, or kNone.
    int Selected() const { return m_selected; }
    bool IsSelected(int member) const { return member != kNone && member == m_selected; }
    // Selects `member` (kNone selects nothing) and returns whether the selection changed.
    bool Select(int member);

private:
    int m_selected;
};

}  // namespace ostrel::ui
