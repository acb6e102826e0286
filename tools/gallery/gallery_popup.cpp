/*
 * Builds a gallery popup's items from plain strings and reports hover changes in the function menu
 * only. BuildItems turns "-" into a separator and strips a trailing ">" to mark an item with a
 * sub-menu. OnItemHover compares the hover index before and after the base class handles the move,
 * and calls the owner's callback when the pointer lands on a different item.
 */
#include "gallery_popup.h"

#include <utility>

#include "pages/popup_kinds.h"

namespace ostrel::gallery {

CGalleryPopup::CGalleryPopup(const ui::PopupKindInfo& kind, std::vector<std::u16string> items,
                             std::function<void(bool opens)> onItemHover)
    : CWndPopup(kind), m_texts(std::move(items)), m_onItemHover(std::move(onItemHover)) {}

void CGalleryPopup::BuildItems() {
    // Values count from 1 and skip separators: for {"Left", "-", "DPI>"} the two items get values
    // 1 and 2, and the second becomes "DPI" with sub-menu flag 1. The value also goes into the
    // item's byte triple, cast to std::uint8_t.
    int value = 1;
    for (const std::u16string& text : m_texts) {
        if (text == u"-") {
            AddSeparator();
            continue;
        }
        const bool subMenu = !text.empty() && text.back() == u'>';
        AddItem(value, subMenu ? text.substr(0, text.size() - 1) : text, subMenu ? 1 : 0,
                {0x10, static_cast<std::uint8_t>(value), 0x00});
        ++value;
    }
}

bool CGalleryPopup::OnItemHover(int x, int y) {
    const int before = HoverIndex();
    const bool changed = CWndPopup::OnItemHover(x, y);
    const int hovered = HoverIndex();
    // Only the function menu opens and closes sub-menus.
    if (Kind() == pages::kPopupKindFunctionMenu && hovered >= 0 && hovered != before) {
        Report(m_onItemHover, Items()[static_cast<size_t>(hovered)].subMenu != 0);
    }
    return changed;
}

}  // namespace ostrel::gallery
