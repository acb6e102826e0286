#pragma once

#include <string>

#include "model/language_entries.h"
#include "ui/dlg_base.h"

namespace ostrel::ui {

// The 429 × 140 dialogs that ask one thing: a frame picture, a close button in the corner and OK
// and Cancel along the bottom, plus what the subclass adds. Enter confirms; Escape is swallowed,
// so that a key meant for the program behind never cancels by accident. OK, Cancel and close end
// the modal run with kIdOk or kIdCancel.
class CSmallDlg : public CDlgBase {
public:
    static constexpr int kDesignWidth = 429;
    static constexpr int kDesignHeight = 140;

    // `framePicture` as the system names it ("skins\\Frame_common.bmp").
    CSmallDlg(std::u16string framePicture, WindowHandle parent);

    // Listed among the open dialogs, so that the program's exit ends its modal run.
    bool OnInitDialog() override;
    void CreateControls(Rect client) final;
    void DrawContent(SkinPainter& painter, const Rect& client) override;
    void OnKeyDown(const KeyEvent& key) override;

protected:
    // The subclass's own controls, after the three buttons.
    virtual void CreateBodyControls(const Rect& client) = 0;
    // The OK button's click: frees the images and confirms (OnOkControl). A dialog that checks
    // what was entered before it ends calls OnOK here instead, which frees them only then.
    virtual void OnOkButton();

private:
    std::u16string m_framePicture;
};

}  // namespace ostrel::ui
