#pragma once

#include "ui/small_dlg.h"

namespace ostrel::app {

inline constexpr int kIdFirmwareResetText = 3001;
inline constexpr size_t kTextFirmwareResetQuestion = 140;

// Asks before the mouse goes back to its factory settings; OK confirms.
class CFirmwareResetDlg : public ui::CSmallDlg {
public:
    explicit CFirmwareResetDlg(ui::WindowHandle parent);

protected:
    void CreateBodyControls(const ui::Rect& client) override;
};

}  // namespace ostrel::app
