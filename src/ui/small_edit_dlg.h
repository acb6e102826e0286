#pragma once

#include <string>

#include "ui/edit_box.h"
#include "ui/small_dlg.h"

namespace ostrel::ui {

// A small dialog whose body is one edit box: the box has the focus while the dialog is active and
// takes the keys it edits with, the typed characters and its caret timer; Enter still confirms
// and Escape is still swallowed. Assistive technology can set the box's text. UI thread only.
class CSmallEditDlg : public CSmallDlg {
public:
    static constexpr int kIdEditBox = 2100;

    CSmallEditDlg(std::u16string framePicture, WindowHandle parent);

    // The box, once CreateBodyControls made it; null before.
    CEditBox* EditBox() const { return m_edit; }

    void OnKeyDown(const KeyEvent& key) override;
    void OnActivate(bool active) override;
    void OnTimer(unsigned id) override;
    bool SetAccessibleText(const AccessibleKey& key, const std::u16string& text) override;

protected:
    // Makes the box (one per dialog) in `rect` with `initial` as its text, named `name` for
    // assistive technology, and returns it.
    CEditBox* AddEditBox(const Rect& rect, size_t maxLength, EditFilter filter,
                         const std::u16string& initial, std::u16string name);

private:
    CEditBox* m_edit = nullptr;
};

}  // namespace ostrel::ui
