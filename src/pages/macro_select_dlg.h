#pragma once

#include <cstddef>
#include <functional>

#include "model/language_entries.h"
#include "model/macro_library.h"
#include "ui/dlg_base.h"

namespace ostrel::ui {
class CEditShowList;
class CVScrollBar;
}  // namespace ostrel::ui

namespace ostrel::pages {

inline constexpr int kIdMacroSelectList = 2015;
inline constexpr int kIdMacroSelectScroll = 2021;

// Shows the macro library to pick a macro for a button. The list selects in the library itself,
// so the selection is the one the macro manager shows too. OK with a macro selected reports
// onBind and ends the dialog; OK with nothing or a folder selected says so and stays. Closing
// changes nothing.
class CMacroSelectDlg : public ui::CDlgBase {
public:
    static constexpr int kDesignWidth = 320;
    static constexpr int kDesignHeight = 380;

    // The library must outlive the dialog.
    CMacroSelectDlg(MacroLibrary& library, ui::WindowHandle parent);

    // OK with a macro selected, before the dialog ends: the opener binds the macro at the
    // library's selection.
    std::function<void()> onBind;

    bool OnInitDialog() override;
    void CreateControls(ui::Rect client) override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;
    void OnOK() override;
    void OnMouseWheel(unsigned flags, int delta, int x, int y) override;

    // Scrolls the list so that `firstRow` is its top row (kept within the rows).
    void ScrollTo(int firstRow);
    const ui::CEditShowList* List() const { return m_list; }

private:
    void Refresh();
    void SyncScrollBar();
    void OnScrollPress(int part);

    MacroLibrary& m_library;
    ui::CEditShowList* m_list = nullptr;
    ui::CVScrollBar* m_scroll = nullptr;
};

}  // namespace ostrel::pages
