#pragma once

#include "model/macro_library.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

// The value of the item a popup of the manager reports (carried in code byte 0).
int PopupValue(const ui::PopupSelection& selection);

// The library menu: its entries depend on what is selected (nothing, a macro or a folder).
class CMacroListPopup : public ui::CWndPopup {
public:
    // `selected`: the selected item, null for nothing. Only read while the items are built.
    explicit CMacroListPopup(const MacroItem* selected);

    void BuildItems() override;

private:
    bool m_macro = false;
    bool m_folder = false;
};

// The insert list: left, right and middle click, delay and key.
class CComboActionInsertPopup : public ui::CWndPopup {
public:
    CComboActionInsertPopup();

    void BuildItems() override;
};

}  // namespace ostrel::pages
