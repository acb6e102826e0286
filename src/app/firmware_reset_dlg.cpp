/*
 * Supplies the body of the factory-reset confirmation, a small dialog on the common frame: one
 * centred grey question text, set in the dialog's font height and the UI font's face.
 */
#include "app/firmware_reset_dlg.h"

#include <memory>

#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::app {
namespace {

constexpr ui::ColorRef kQuestionColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr unsigned kQuestionFlags = 0x2015;  // centred, vertically centred, word break, edit

}  // namespace

CFirmwareResetDlg::CFirmwareResetDlg(ui::WindowHandle parent)
    : CSmallDlg(u"skins\\Frame_common.bmp", parent) {}

void CFirmwareResetDlg::CreateBodyControls(const ui::Rect& client) {
    // The question's design rectangle, mapped through Design against the client area.
    const ui::Rect rect = Design(client, 0, 60, 429, 108);
    auto question = std::make_unique<ui::CStaticText>(
        Handle(), kIdFirmwareResetText, rect.left, rect.top, rect.right, rect.bottom,
        kQuestionColor, kQuestionFlags, ui::LanguageText(kTextFirmwareResetQuestion));
    // Keeps the dialog's height but takes the face from the UI font setting.
    question->SetFont(DialogFont().Height(), ui::UiFontSetting().face);
    AddControl(0, std::move(question));
}

}  // namespace ostrel::app
