// The factory reset's confirmation.
#include <gtest/gtest.h>

#include <functional>

#include "app/firmware_reset_dlg.h"
#include "ui/control_base.h"
#include "ui_test_fixture.h"

namespace ostrel::app {
namespace {

using testing::HeadlessHost;

class FirmwareResetDlgTest : public testing::UiTest {};

// Clicks the centre of the control's bounds, so the click lands inside the control whatever its
// size; id must name a control the dialog holds, as FindControl's result is used without a check.
void ClickControl(HeadlessHost& host, ui::WindowHandle window, const ui::CDlgBase& dialog, int id) {
    const ui::Rect bounds = dialog.FindControl(id)->GetBounds();
    host.Click(window, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

TEST_F(FirmwareResetDlgTest, OnlyOkOrEnterConfirmsAndEscapeIsSwallowed) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&, ui::WindowHandle, const ui::CDlgBase&)> act;
        int result;
    };
    // Only the OK button and Enter end the dialog with kIdOk; Cancel, the title bar's close button
    // and the program's exit all end it with kIdCancel.
    const Case cases[] = {
        {"OK", [](auto& h, auto w, auto& d) { ClickControl(h, w, d, ui::kIdOkButton); }, ui::kIdOk},
        {"Cancel", [](auto& h, auto w, auto& d) { ClickControl(h, w, d, ui::kIdCancelButton); },
         ui::kIdCancel},
        {"close", [](auto& h, auto w, auto& d) { ClickControl(h, w, d, ui::kIdCloseButton); },
         ui::kIdCancel},
        {"Escape does nothing, then Enter",
         [](auto& h, auto w, auto& d) {
             // Escape must leave the same window running: it is still visible and is still the
             // dialog's handle, so the Enter that follows confirms.
             h.KeyDown(ui::kVkEscape);
             EXPECT_TRUE(h.IsVisible(w)) << "Escape ended the dialog";
             EXPECT_EQ(d.Handle(), w);
             h.KeyDown(ui::kVkReturn);
         },
         ui::kIdOk},
        // As every small dialog, it is on the open-dialog list that the program's exit closes.
        {"the program's exit",
         [](auto& h, auto, auto&) { ui::Toolkit().OpenDialogs().CloseAll(h); }, ui::kIdCancel},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, since every action ends its modal run.
        CFirmwareResetDlg dialog(ui::kNoWindow);
        m_host.SetModalHandler([&](HeadlessHost& h, ui::WindowHandle w) { c.act(h, w, dialog); });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(dialog.DesignSize(), (ui::Size{429, 140})) << c.name;
    }
}

}  // namespace
}  // namespace ostrel::app
