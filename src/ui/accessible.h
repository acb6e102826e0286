#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ostrel::ui {

// What assistive technology is told of a window and its parts, in terms of no particular desktop:
// the host turns it into the desktop's accessibility interfaces (Qt's, and so AT-SPI on Linux).

enum class AccessibleRole {
    Frame,   // the main window
    Dialog,  // every other dialog
    PopupMenu,
    PushButton,
    CheckBox,
    RadioButton,
    PageTab,
    ComboBox,
    Link,
    Slider,
    Dial,
    ScrollBar,
    // A gauge that only shows a value.
    ProgressBar,
    Label,
    Picture,
    List,
    ListItem,
    MenuItem,
    Separator,
    // A one-line field the user types into; its text is the part's value text.
    EditableText,
};

// State bits of a part.
inline constexpr unsigned kAccessibleCheckable = 1u << 0;
inline constexpr unsigned kAccessibleChecked = 1u << 1;
inline constexpr unsigned kAccessibleSelectable = 1u << 2;
inline constexpr unsigned kAccessibleSelected = 1u << 3;
inline constexpr unsigned kAccessibleDisabled = 1u << 4;
inline constexpr unsigned kAccessibleExpandable = 1u << 5;
inline constexpr unsigned kAccessibleExpanded = 1u << 6;
inline constexpr unsigned kAccessibleHasPopup = 1u << 7;

// What the default action of a part is called; each is a left click at the part's action point.
enum class AccessibleAction {
    None,
    Press,
    Toggle,
    ShowMenu,
};

// Which part of a window a node stands for, stable while the part lives: the object that draws it
// (a control, a popup) and an index within it (-1 for the object itself, else a row or an item).
struct AccessibleKey {
    const void* owner = nullptr;
    int index = -1;

    bool operator==(const AccessibleKey&) const = default;
    bool operator<(const AccessibleKey& other) const {
        return owner != other.owner ? owner < other.owner : index < other.index;
    }
};

// The value of a slider or a gauge, in its own steps.
struct AccessibleValue {
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    // The user can change it (with a pointer gesture, AccessibleValueGesture).
    bool settable = false;

    bool operator==(const AccessibleValue&) const = default;
};

// One part of a window as assistive technology sees it.
struct AccessibleNode {
    AccessibleKey key;
    AccessibleRole role = AccessibleRole::PushButton;
    // The visible text, or the name the application gave a picture.
    std::u16string name;
    // What the part shows besides its name: a combo's chosen value, a colour.
    std::u16string valueText;
    unsigned states = 0;
    // Client coordinates of the window.
    Rect rect;
    std::optional<AccessibleValue> value;
    AccessibleAction action = AccessibleAction::None;
    // Where the default action clicks, in client coordinates.
    Point actionPoint;
    // The rows of a list, in order.
    std::vector<AccessibleNode> children;
};

struct AccessibleWindow {
    AccessibleRole role = AccessibleRole::Dialog;
    // The parts in drawing order, the topmost last; hidden parts are left out.
    std::vector<AccessibleNode> children;
};

// What a user's pointer does to set a value: it moves to `press`, presses the left button, moves
// to `release` with the button held and lets go there. Client coordinates.
struct PointerGesture {
    Point press;
    Point release;

    bool operator==(const PointerGesture&) const = default;
};

}  // namespace ostrel::ui
