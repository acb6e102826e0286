/*
 * Finds a popup kind's width and row height in kPopupKinds by its kind number.
 */
#include "pages/popup_kinds.h"

namespace ostrel::pages {

std::optional<ui::PopupKindInfo> PopupKindOf(int kind) {
    for (const ui::PopupKindInfo& info : kPopupKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return std::nullopt;
}

}  // namespace ostrel::pages
