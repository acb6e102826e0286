#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/wnd_popup.h"

namespace ostrel::gallery {

// A popup of the gallery: the given items ("-" for a separator, a trailing ">" for an item with
// a sub-menu). In a function menu, the pointer coming to rest on an item tells the owner to open
// the sub-menu (an item with one) or to close it (any other item), as the function menu does.
class CGalleryPopup : public ui::CWndPopup {
public:
    CGalleryPopup(const ui::PopupKindInfo& kind, std::vector<std::u16string> items,
                  std::function<void(bool opens)> onItemHover = {});

    void BuildItems() override;
    bool OnItemHover(int x, int y) override;

private:
    std::vector<std::u16string> m_texts;
    std::function<void(bool opens)> m_onItemHover;
};

}  // namespace ostrel::gallery
