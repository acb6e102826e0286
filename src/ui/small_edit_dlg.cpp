/*
 * Puts one edit box in a small dialog and routes typed characters, keys, activation, timer ticks
 * and accessible text to it. Each route checks m_edit, so any of them called before AddEditBox
 * does nothing. m_edit does not own the box; AddControl takes it.
 */
#include "ui/small_edit_dlg.h"

#include <memory>
#include <utility>

namespace ostrel::ui {

CSmallEditDlg::CSmallEditDlg(std::u16string framePicture, WindowHandle parent)
    : CSmallDlg(std::move(framePicture), parent) {
    // Characters that arrive before the box exists are dropped; the message always returns 0.
    MapMessage(kMsgChar, [this](std::uintptr_t unit, std::intptr_t) -> std::intptr_t {
        if (m_edit != nullptr) {
            m_edit->OnChar(static_cast<char16_t>(unit));
        }
        return 0;
    });
}

CEditBox* CSmallEditDlg::AddEditBox(const Rect& rect, size_t maxLength, EditFilter filter,
                                    const std::u16string& initial, std::u16string name) {
    auto made = std::make_unique<CEditBox>(Handle(), kIdEditBox, rect.left, rect.top, rect.right,
                                           rect.bottom, maxLength, filter);
    made->SetText(initial);
    made->SetAccessibleName(std::move(name));
    // A second call would point m_edit at the new box, and the earlier one would no longer get
    // keys, characters or focus.
    m_edit = static_cast<CEditBox*>(AddControl(0, std::move(made)));
    return m_edit;
}

void CSmallEditDlg::OnKeyDown(const KeyEvent& key) {
    // The box sees each key first; only keys it does not handle reach the Enter handling in
    // CSmallDlg.
    if (m_edit != nullptr && m_edit->OnKeyDown(key)) {
        return;
    }
    CSmallDlg::OnKeyDown(key);
}

void CSmallEditDlg::OnActivate(bool active) {
    if (m_edit != nullptr) {
        m_edit->SetFocus(active);
    }
}

// Passed on whatever the id, so the box decides which timers are its own.
void CSmallEditDlg::OnTimer(unsigned id) {
    if (m_edit != nullptr) {
        m_edit->OnTimer(id);
    }
}

bool CSmallEditDlg::SetAccessibleText(const AccessibleKey& key, const std::u16string& text) {
    // Only the dialog's own enabled box accepts the text; anything else returns false so that the
    // caller knows nothing was set.
    if (m_edit == nullptr || key.owner != m_edit || m_edit->Disabled() != 0) {
        return false;
    }
    // Typed over the whole text, so that the box's rules and its change notice apply.
    m_edit->SetText(u"");
    m_edit->Insert(text);
    return true;
}

}  // namespace ostrel::ui
