#pragma once

#include <string>

#include "ui/small_edit_dlg.h"

namespace ostrel::pages {

// The dialog that asks for a profile's name: a label and one edit box, OK and Cancel. OK (or
// Enter) with an empty box shows the empty-name message and keeps the dialog open; with a name
// it ends with kIdOk and the name. UI thread only.
class CProfileNameDlg : public ui::CSmallEditDlg {
public:
    // The longest name the box takes. The profile file takes any one-line text, and the mouse
    // never receives the name, so this only keeps the name readable on its tab and in the list.
    static constexpr size_t kMaxNameLength = 32;

    // `label` is a language string; the box starts with `initial`. A stored name longer than the
    // limit is shown whole: opening the dialog never cuts a name by itself.
    CProfileNameDlg(size_t label, std::u16string initial, ui::WindowHandle parent);

    // The name confirmed with OK; empty before.
    const std::u16string& Name() const { return m_name; }

    void OnOK() override;

protected:
    void CreateBodyControls(const ui::Rect& client) override;
    void OnOkButton() override;

private:
    size_t m_label;
    std::u16string m_initial;
    std::u16string m_name;
};

// The add dialog starts empty under the add label.
class CAddProfileDlg : public CProfileNameDlg {
public:
    explicit CAddProfileDlg(ui::WindowHandle parent);
};

// The rename dialog starts with the profile's present name.
class CEditProfileDlg : public CProfileNameDlg {
public:
    CEditProfileDlg(std::u16string current, ui::WindowHandle parent);
};

}  // namespace ostrel::pages
