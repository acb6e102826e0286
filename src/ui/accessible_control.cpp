/*
 * Turns one toolkit control into the node that assistive technology reads, and works out the
 * pointer gesture that sets a control's value. DescribeControl starts from the control's bounds,
 * text and disabled flag. DescribeKnownClass then fills in role, states, value and shown text by
 * trying the known classes with dynamic_cast. After that, DescribeControl applies the
 * application's role and name, picks a default action from the role, and strips the action and the
 * settable flag from disabled or non-interactive controls. Lists get one child node per visible
 * row through AddVisibleRows. ValueGesture calls DescribeControl to learn the value range and
 * whether it is settable, then computes press and release points for each gesture-capable class.
 */
#include "ui/accessible_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf.h"
#include "macro/macro_action_text.h"
#include "model/dpi_step_table.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/control_base.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/edit_box.h"
#include "ui/edit_show_list.h"
#include "ui/gauge_control.h"
#include "ui/image_button.h"
#include "ui/image_show_list.h"
#include "ui/link_button.h"
#include "ui/power_dial_geometry.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/vertical_slider_control.h"
#include "ui/vscroll_bar.h"

namespace ostrel::ui {

namespace {

// What the combo button draws besides its text.
constexpr char16_t kComboDisableWord[] = u"Disable";

// Integer midpoint, so odd spans round down for non-negative coordinates; for example, left 10 and
// right 21 give x 15.
Point Centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// "#RRGGBB" is seven characters plus the terminator, so the eight-byte buffer fits exactly; for
// example, red 255, green 128 and blue 0 give "#FF8000".
std::u16string ColourText(ColorRef color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
    return Utf8ToUtf16(text);
}

// The action a part of `role` has when the class says nothing else.
AccessibleAction ActionOfRole(AccessibleRole role) {
    // Roles not listed here, such as Slider, Label or ScrollBar, get no default action.
    switch (role) {
        case AccessibleRole::PushButton:
        case AccessibleRole::PageTab:
        case AccessibleRole::Link:
        case AccessibleRole::Picture:
        case AccessibleRole::ListItem:
        case AccessibleRole::MenuItem:
            return AccessibleAction::Press;
        case AccessibleRole::CheckBox:
        case AccessibleRole::RadioButton:
            return AccessibleAction::Toggle;
        case AccessibleRole::ComboBox:
            return AccessibleAction::ShowMenu;
        default:
            return AccessibleAction::None;
    }
}

// Always marks the part checkable and only ever adds bits, so an unchecked part relies on the node
// starting without Checked.
void SetChecked(AccessibleNode& node, bool checked) {
    node.states |= kAccessibleCheckable;
    if (checked) {
        node.states |= kAccessibleChecked;
    }
}

// The rows of a list that are in view: `count` rows from `first`, as the list draws them.
template <class Row>
void AddVisibleRows(AccessibleNode& list, const CControlBase& control, int first, int fit,
                    int rowHeight, int count, int selected, Row describeRow) {
    // Row i is placed by its position in the view, not by its index; for example, with first 5, i
    // 2 and rowHeight 18, index 7 gets the band from bounds.top + 36 to bounds.top + 54.
    const Rect bounds = control.GetBounds();
    for (int i = 0; i < fit; ++i) {
        const int index = first + i;
        // Indices outside 0..count-1 are skipped, so a view that fits more rows than remain gets
        // fewer children.
        if (index < 0 || index >= count) {
            continue;
        }
        AccessibleNode row;
        row.key = {&control, index};
        row.role = AccessibleRole::ListItem;
        row.states = kAccessibleSelectable | (index == selected ? kAccessibleSelected : 0u);
        // Clipping to the bounds trims a partly shown last row; a row wholly outside becomes empty
        // and is dropped below.
        row.rect = Rect{bounds.left, bounds.top + i * rowHeight, bounds.right,
                        bounds.top + (i + 1) * rowHeight}
                       .Intersected(bounds);
        if (row.rect.IsEmpty()) {
            continue;
        }
        // Right of the middle: a press further left on a folder row opens or closes the folder.
        row.actionPoint = {row.rect.left + row.rect.Width() * 3 / 4,
                           (row.rect.top + row.rect.bottom) / 2};
        // Relies on DescribeControl having set the list's disabled bit before DescribeKnownClass
        // runs, so rows of a disabled list get no action.
        row.action = (list.states & kAccessibleDisabled) != 0 ? AccessibleAction::None
                                                              : AccessibleAction::Press;
        // Runs after the defaults so the caller can set the name and value text and add states to
        // the row.
        describeRow(index, row);
        list.children.push_back(std::move(row));
    }
}

void DescribeLibraryList(const CEditShowList& list, AccessibleNode& node) {
    node.role = AccessibleRole::List;
    // Without a library the list node is reported with no rows.
    if (list.Library() == nullptr) {
        return;
    }
    // The rows are built once and captured by reference; the lambda only runs inside
    // AddVisibleRows, while `rows` is still alive.
    const std::vector<LibraryRow> rows = LibraryRows(*list.Library());
    // The height is kept at least 1, so a scale that rounds to 0 does not give every row an empty
    // rect.
    AddVisibleRows(node, list, list.FirstVisibleRow(), list.RowsThatFit(),
                   std::max(1, Scaled(CEditShowList::kRowHeight)), static_cast<int>(rows.size()),
                   list.SelectedRow(), [&rows](int index, AccessibleNode& row) {
                       const LibraryRow& shown = rows[static_cast<size_t>(index)];
                       row.name = shown.name;
                       if (shown.isFolder) {
                           row.states |= kAccessibleExpandable;
                           if (shown.isOpen) {
                               row.states |= kAccessibleExpanded;
                           }
                       }
                   });
}

void DescribeActionList(const CImageShowList& list, AccessibleNode& node) {
    node.role = AccessibleRole::List;
    const MacroRecord* macro = list.Macro();
    if (macro == nullptr) {
        return;
    }
    // The row count is UsedActions, so a view that fits more rows than there are used actions
    // describes only the used ones.
    AddVisibleRows(
        node, list, list.FirstVisibleRow(), list.RowsThatFit(),
        std::max(1, Scaled(CImageShowList::kRowHeight)), static_cast<int>(UsedActions(*macro)),
        list.SelectedRow(), [macro](int index, AccessibleNode& row) {
            const ActionText shown = DescribeAction(macro->actions[static_cast<size_t>(index)]);
            row.name = shown.text;
            // The list tells press from release by an icon; a reader by this.
            if (shown.mark == ActionMark::Press) {
                row.valueText = u"press";
            } else if (shown.mark == ActionMark::Release) {
                row.valueText = u"release";
            }
        });
}

// Fills in role, states, value and the shown text of the toolkit's classes; false for a class
// it does not know.
bool DescribeKnownClass(const CControlBase& control, AccessibleNode& node, std::u16string& shown) {
    // The first cast that succeeds decides, so a class deriving from another listed class must be
    // tested before it.
    if (dynamic_cast<const CImageButton*>(&control) != nullptr) {
        node.role = AccessibleRole::PushButton;
    } else if (const auto* check = dynamic_cast<const CCheckButton*>(&control)) {
        node.role = AccessibleRole::CheckBox;
        SetChecked(node, check->Checked() != 0);
    } else if (const auto* radio = dynamic_cast<const CRadioButton*>(&control)) {
        node.role = AccessibleRole::RadioButton;
        SetChecked(node, radio->IsSelected());
    } else if (const auto* level = dynamic_cast<const CDPIRadioButton*>(&control)) {
        // Checked while its level is in use; a click puts the levels up to it in use, so the
        // action presses rather than toggles.
        node.role = AccessibleRole::CheckBox;
        node.action = AccessibleAction::Press;
        SetChecked(node, level->InUse());
        // The level's value, multiplied by kDpiUnit, becomes the shown text, which names the part
        // when it has no accessible name and no text.
        shown = Utf8ToUtf16(std::to_string(level->DpiValue() * static_cast<int>(kDpiUnit)));
    } else if (const auto* swatch = dynamic_cast<const CColorSelectButton*>(&control)) {
        node.role = AccessibleRole::PushButton;
        node.valueText = ColourText(swatch->Color());
    } else if (const auto* slot = dynamic_cast<const CColorSelectCheckButton*>(&control)) {
        node.role = AccessibleRole::CheckBox;
        SetChecked(node, slot->Checked() != 0);
        node.valueText = ColourText(slot->Color());
    } else if (const auto* combo = dynamic_cast<const CComboButton*>(&control)) {
        node.role = AccessibleRole::ComboBox;
        node.states |= kAccessibleHasPopup | kAccessibleExpandable;
        if (combo->Open() != 0) {
            node.states |= kAccessibleExpanded;
        }
        // An inactive combo reports no press or click.
        if (combo->Inactive() != 0) {
            node.states |= kAccessibleDisabled;
        }
        // The combo draws the Disable word in place of its value while ShowsDisable is set, and
        // the reader is told the same.
        node.valueText =
            combo->ShowsDisable() != 0 ? std::u16string(kComboDisableWord) : combo->ValueText();
        // An unnamed combo with no text is then read by the value it shows.
        shown = node.valueText;
    } else if (dynamic_cast<const CLinkButton*>(&control) != nullptr) {
        node.role = AccessibleRole::Link;
    } else if (const auto* dial = dynamic_cast<const CPowerManageButton*>(&control)) {
        node.role = AccessibleRole::Dial;
        // The range runs from kPowerDialFirstMinutes to kValueCount and starts settable;
        // DescribeControl clears that for a disabled or non-interactive dial.
        node.value = AccessibleValue{dial->SelectedValue(), kPowerDialFirstMinutes,
                                     CPowerManageButton::kValueCount, true};
    } else if (const auto* slider = dynamic_cast<const CSliderControl*>(&control)) {
        node.role = AccessibleRole::Slider;
        // For example, 5 steps give the range 0..4, which is settable; 0 or 1 step gives 0..0,
        // which is not, so ValueGesture refuses it.
        const int last = std::max(slider->StepCount() - 1, 0);
        node.value = AccessibleValue{slider->Value(), 0, last, last > 0};
    } else if (const auto* vertical = dynamic_cast<const CVerticalSliderControl*>(&control)) {
        node.role = AccessibleRole::Slider;
        const int last = std::max(vertical->ValueCount() - 1, 0);
        node.value = AccessibleValue{vertical->Value(), 0, last, last > 0};
    } else if (const auto* gauge = dynamic_cast<const CDPIValueShowControl*>(&control)) {
        // It only shows its value; its click opens the dialog's value editor.
        node.role = AccessibleRole::ProgressBar;
        node.action = AccessibleAction::Press;
        // `settable` stays false, so ValueGesture never returns a gesture for this gauge.
        node.value = AccessibleValue{gauge->Value(), 0, std::max(gauge->ValueCount() - 1, 0)};
    } else if (const auto* bar = dynamic_cast<const CVScrollBar*>(&control)) {
        node.role = AccessibleRole::ScrollBar;
        // The scroll range is total minus page; for example, total 100 and page 20 give 0..80, and
        // a position of 90 is reported as 80.
        const int last = std::max(bar->Total() - bar->Page(), 0);
        node.value = AccessibleValue{std::clamp(bar->Position(), 0, last), 0, last, last > 0};
    } else if (const auto* battery = dynamic_cast<const CBattery*>(&control)) {
        node.role = AccessibleRole::ProgressBar;
        // The level is read as a percentage from 0 to 100 and cannot be set.
        node.value = AccessibleValue{battery->Level(), 0, 100};
    } else if (dynamic_cast<const CStaticImage*>(&control) != nullptr) {
        node.role = AccessibleRole::Picture;
    } else if (dynamic_cast<const CStaticText*>(&control) != nullptr) {
        node.role = AccessibleRole::Label;
        // A field named by the label beside it: what it holds is its value.
        if (!control.AccessibleName().empty()) {
            // An unnamed label is instead named by its own text in DescribeControl, so the text is
            // not read twice.
            node.valueText = control.GetText();
        }
    } else if (const auto* page = dynamic_cast<const CTabControl*>(&control)) {
        node.role = AccessibleRole::PageTab;
        node.states |= kAccessibleSelectable;
        // The tab counts as selected only when it has a group and that group reports its member
        // selected.
        if (page->Group() != nullptr && page->Group()->IsSelected(page->Member())) {
            node.states |= kAccessibleSelected;
        }
    } else if (const auto* field = dynamic_cast<const CEditBox*>(&control)) {
        // Named by its label; what the user typed is its value.
        node.role = AccessibleRole::EditableText;
        node.valueText = field->GetText();
    } else if (const auto* library = dynamic_cast<const CEditShowList*>(&control)) {
        DescribeLibraryList(*library, node);
    } else if (const auto* actions = dynamic_cast<const CImageShowList*>(&control)) {
        DescribeActionList(*actions, node);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<AccessibleNode> DescribeControl(const CControlBase& control) {
    AccessibleNode node;
    node.key = {&control, -1};
    node.rect = control.GetBounds();
    // By default the action clicks the middle of the control; only list rows choose another point.
    node.actionPoint = Centre(node.rect);
    node.action = AccessibleAction::None;
    // Starts as the control's text; a class may replace it, and it is the last fallback for the
    // name.
    std::u16string shown = control.GetText();
    // A control's own disabled flag; texts and the battery carry it only to stay out of the
    // mouse's way, which a reader need not hear.
    const bool showsDisabled = dynamic_cast<const CStaticText*>(&control) == nullptr &&
                               dynamic_cast<const CBattery*>(&control) == nullptr;
    if (control.Disabled() != 0 && showsDisabled) {
        node.states |= kAccessibleDisabled;
    }
    // A class no branch recognises is reported as a push button.
    if (!DescribeKnownClass(control, node, shown)) {
        node.role = AccessibleRole::PushButton;
    }
    // The application's role is applied after the class's, so it also decides the default action
    // and the checks below.
    if (const std::optional<AccessibleRole> role = control.AccessibleRoleOverride()) {
        node.role = *role;
    }
    // Labels are never reported disabled, whether the role came from the class or from the
    // override.
    if (node.role == AccessibleRole::Label) {
        node.states &= ~kAccessibleDisabled;
    }
    // The action a class leaves open comes from its role.
    if (node.action == AccessibleAction::None) {
        node.action = ActionOfRole(node.role);
    }
    // Taking away the action and the settable flag is what makes ValueGesture refuse disabled or
    // non-interactive controls.
    if ((node.states & kAccessibleDisabled) != 0 || control.Interactive() == 0) {
        node.action = AccessibleAction::None;
        if (node.value) {
            node.value->settable = false;
        }
    }
    // The accessible name wins over the control's text, and the text wins over the shown text.
    node.name = !control.AccessibleName().empty() ? control.AccessibleName()
                : !control.GetText().empty()      ? control.GetText()
                                                  : shown;
    // An edit field's text is already its value text, so only the accessible name may name it.
    if (node.role == AccessibleRole::EditableText) {
        node.name = control.AccessibleName();
    }
    // A text or a picture without a name only decorates: nothing to read.
    if ((node.role == AccessibleRole::Label || node.role == AccessibleRole::Picture) &&
        node.name.empty()) {
        return std::nullopt;
    }
    return node;
}

std::optional<PointerGesture> ValueGesture(const CControlBase& control, int value) {
    const std::optional<AccessibleNode> node = DescribeControl(control);
    // No gesture for a dropped part, a part without a value, or a value that cannot be set, which
    // covers disabled controls and display-only gauges.
    if (!node || !node->value || !node->value->settable) {
        return std::nullopt;
    }
    // For example, a slider with range 0..4 asked for 9 targets 4.
    const int target = std::clamp(value, node->value->minimum, node->value->maximum);
    const Rect bounds = control.GetBounds();
    const int middleY = (bounds.top + bounds.bottom) / 2;
    if (const auto* slider = dynamic_cast<const CSliderControl*>(&control)) {
        // The press lands on the thumb's centre; the release lands at the target step's x on the
        // control's middle row.
        const int x = slider->StepPositions()[static_cast<size_t>(target)];
        return PointerGesture{Centre(slider->ThumbRect()), {x, middleY}};
    }
    if (const auto* vertical = dynamic_cast<const CVerticalSliderControl*>(&control)) {
        // The middle of the heights that give the value, or of the nearest value's heights
        // where the gauge has more values than pixels.
        int bestDistance = -1;
        int first = 0;
        int last = 0;
        // Scans every pixel row; for example, if target 3 is the closest value for y 10 to 14,
        // then first is 10, last is 14 and the point's y is 12.
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            const int distance = std::abs(vertical->ValueForY(y) - target);
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                first = last = y;
            } else if (distance == bestDistance) {
                last = y;
            }
        }
        const Point point{(bounds.left + bounds.right) / 2, (first + last) / 2};
        // Press and release at the same point amount to a click on the gauge.
        return PointerGesture{point, point};
    }
    if (const auto* bar = dynamic_cast<const CVScrollBar*>(&control)) {
        const Rect thumb = bar->ThumbRect();
        const int length = bar->TrackEnd() - bar->TrackTop();
        // Without a thumb or a track of positive length no position can be reached.
        if (thumb.IsEmpty() || length <= 0) {
            return std::nullopt;
        }
        // The thumb's top where a drag reports the position, as the bar computes it.
        const Point grab = Centre(thumb);
        int bestTop = bar->TrackTop();
        int bestDistance = -1;
        for (int top = bar->TrackTop();
             top <= std::max(bar->TrackEnd() - thumb.Height(), bar->TrackTop()); ++top) {
            // The position is computed in 64 bits so the product cannot overflow; for example, a
            // 200-pixel track, total 100 and an offset of 50 give 25.
            const long long position =
                static_cast<long long>(top - bar->TrackTop()) * bar->Total() / length;
            const long long distance = std::llabs(position - target);
            // The strict comparison keeps the topmost top among equally close ones.
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = static_cast<int>(distance);
                bestTop = top;
            }
        }
        // The release keeps the grab point's offset within the thumb, so the thumb's top lands on
        // bestTop.
        return PointerGesture{grab, {grab.x, bestTop + (grab.y - thumb.top)}};
    }
    if (const auto* dial = dynamic_cast<const CPowerManageButton*>(&control)) {
        // The middle of the value's segment of the half disc.
        const CPowerManageButton::Segment segment = dial->SegmentAt(target - 1);
        // The average of the segment's two edge points and its centre lies inside its wedge.
        const Point point{(segment.first.x + segment.second.x + segment.centre.x) / 3,
                          (segment.first.y + segment.second.y + segment.centre.y) / 3};
        // The point is hit-tested back; if it falls on another value, no gesture is given.
        if (dial->ValueAt(point) != target) {
            return std::nullopt;
        }
        return PointerGesture{point, point};
    }
    return std::nullopt;
}

}  // namespace ostrel::ui
