#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/main_window_layout.h"
#include "ui/control_base.h"
#include "ui/host_types.h"

namespace ostrel::ui {
class CDlgBase;
}

namespace ostrel::app {

// The control a layout entry describes, for the window `parent`: its class, its place times the
// UI scale, its skins loaded from the program folder (a missing skin leaves that picture out)
// and its first text. A drop-down whose entry has a tag (the nine function drop-downs share one
// id) takes the tag as its own id.
std::unique_ptr<ui::CControlBase> MakeControl(const ControlPlace& place, ui::WindowHandle parent);

// The controls made from a layout, each with the entry it was made from.
class LayoutControls {
public:
    // Makes every control of `places` into the collections of `dialog`, in order.
    static LayoutControls Create(ui::CDlgBase& dialog, std::span<const ControlPlace> places);

    // The control of the entry with `id` and `tag`, or null when there is none or it is not a
    // `Control`.
    template <class Control>
    Control* Find(int id, int tag = 0) const {
        return dynamic_cast<Control*>(FindAny(id, tag));
    }
    ui::CControlBase* FindAny(int id, int tag = 0) const;

    const std::vector<std::pair<const ControlPlace*, ui::CControlBase*>>& All() const {
        return m_controls;
    }

private:
    std::vector<std::pair<const ControlPlace*, ui::CControlBase*>> m_controls;
};

}  // namespace ostrel::app
