/*
 * Chooses one of the sensor's DPI steps, by dragging the slider, by Left or Right, or by typing a
 * DPI. m_step is the chosen step and m_typed the edit box text; ShowStep sets both and refreshes
 * the slider, the shown value and the box. Typed text becomes a step only through TakeTyped, on
 * Enter or OK, and m_typedFresh tells whether the box holds user typing or ShowStep's value.
 */
#include "pages/dpi_value_setting_dlg.h"

#include <memory>

#include "base/number_text.h"
#include "ui/control_base.h"
#include "ui/edit_box.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

constexpr ui::ColorRef kTextColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr int kSliderPad = 8;
// Five digits reach past every sensor's highest DPI.
constexpr size_t kTypedMax = 6;

}  // namespace

int StepForTypedDpi(std::u16string_view typed, const DpiStepTable& steps) {
    const int wanted = ParseDecimal(typed);
    // Zero or a negative number goes in as 0.
    return static_cast<int>(steps.StepAtOrAbove(wanted > 0 ? static_cast<uint32_t>(wanted) : 0));
}

CDPIValueSettingDlg::CDPIValueSettingDlg(const DpiStepTable& steps, int step,
                                         ui::WindowHandle parent)
    : CSmallEditDlg(u"skins\\Frame_DPI.bmp", parent),
      m_steps(steps),
      m_step(static_cast<int>(steps.ClampStep(static_cast<std::uint32_t>(step < 0 ? 0 : step)))) {
    // The shown value goes at the first character, as a selected text would.
    MapMessage(ui::kMsgChar, [this](std::uintptr_t unit, std::intptr_t) -> std::intptr_t {
        if (EditBox() != nullptr) {
            // While the box shows ShowStep's value, the first typed character clears it; after
            // that, onChange marks the text fresh and characters append.
            if (!m_typedFresh) {
                EditBox()->SetText(u"");
            }
            EditBox()->OnChar(static_cast<char16_t>(unit));
        }
        return 0;
    });
}

void CDPIValueSettingDlg::CreateBodyControls(const ui::Rect& client) {
    const ui::WindowHandle window = Handle();
    const auto& font = ui::UiFontSetting();
    const std::u16string& face = ui::UiFontSetting().face;

    const ui::Rect label = Design(client, 20, 40, 409, 58);
    auto caption = std::make_unique<ui::CStaticText>(
        window, 0, label.left, label.top, label.right, label.bottom, kTextColor,
        ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine, ui::LanguageText(kTextDpiValueLabel));
    caption->SetFont(font.height, face);
    AddControl(0, std::move(caption));

    const ui::Rect bar = Design(client, 20, 66, 300, 86);
    auto track = std::make_unique<ui::CStaticImage>(window, 0, bar.left, bar.top, bar.right,
                                                    bar.bottom, u"");
    track->LoadImage(ui::ProgramFile(u"skins\\Slider_bar.png"));
    AddControl(0, std::move(track));
    // The thumb's travel is inset by the same pad at both ends.
    const int pad = ui::Scaled(kSliderPad);
    auto slider = std::make_unique<ui::CSliderControl>(
        window, kIdDpiValueSlider, bar.left, bar.top, bar.right, bar.bottom,
        static_cast<int>(m_steps.count), pad, pad, u"");
    slider->LoadThumbImage(ui::ProgramFile(u"skins\\Slider_Circle.png"));
    slider->SetAccessibleName(ui::LanguageText(kTextDpiValueLabel));
    // Dragging and the slider's click both move m_step and rewrite the box, dropping typed text.
    slider->onChange = [this](int step) { ShowStep(step); };
    m_slider = static_cast<ui::CSliderControl*>(AddControl(0, std::move(slider)));
    m_slider->onClick = [this] { ShowStep(m_slider->Value()); };

    const ui::Rect shown = Design(client, 310, 66, 360, 86);
    auto text = std::make_unique<ui::CStaticText>(
        window, kIdDpiValueText, shown.left, shown.top, shown.right, shown.bottom, kTextColor,
        ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine, u"");
    text->SetFont(font.height, face);
    m_text = static_cast<ui::CStaticText*>(AddControl(0, std::move(text)));

    ui::CEditBox* box =
        AddEditBox(Design(client, 365, 66, 419, 86), kTypedMax, ui::EditFilter::Digits, u"",
                   ui::LanguageText(kTextDpiValueLabel));
    box->SetFont(font.height, face);
    box->onChange = [this] {
        m_typed = EditBox()->GetText();
        m_typedFresh = true;
    };
    ShowStep(m_step);
}

void CDPIValueSettingDlg::ShowStep(int step) {
    const int last = static_cast<int>(m_steps.count) - 1;
    // Clamps to 0 through count - 1; with 10 steps, 12 becomes 9 and -1 becomes 0.
    m_step = step < 0 ? 0 : (step > last ? last : step);
    m_typed = FormatDecimal(static_cast<int64_t>(m_steps.DpiOfStep(static_cast<uint32_t>(m_step))));
    m_typedFresh = false;
    // The controls exist only after CreateBodyControls; before that, only m_step and m_typed
    // change.
    if (m_slider != nullptr) {
        m_slider->SetValue(m_step);
        m_text->SetText(m_typed);
        EditBox()->SetText(m_typed);
        InvalidateWindow();
    }
}

void CDPIValueSettingDlg::TakeTyped() {
    // The box then shows the step's own DPI, not the typed number.
    ShowStep(StepForTypedDpi(m_typed, m_steps));
}

void CDPIValueSettingDlg::OnOK() {
    // Text typed without Enter still counts when OK closes the dialog.
    TakeTyped();
    CSmallDlg::OnOK();
}

void CDPIValueSettingDlg::OnKeyDown(const ui::KeyEvent& key) {
    const int vk = key.virtualKey;
    if (vk == ui::kVkReturn) {
        // Enter takes the typed value but leaves the dialog open.
        TakeTyped();
    } else if (vk == ui::kVkLeft) {
        if (m_step > 0) {
            ShowStep(m_step - 1);
        }
    } else if (vk == ui::kVkRight) {
        if (m_step < static_cast<int>(m_steps.count) - 1) {
            ShowStep(m_step + 1);
        }
    } else if (EditBox() != nullptr) {
        // Other keys reach the edit box as they are; only character messages clear the shown value
        // first.
        EditBox()->OnKeyDown(key);
    }
}

}  // namespace ostrel::pages
