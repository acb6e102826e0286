#pragma once

#include <string>
#include <string_view>

#include "model/dpi_step_table.h"
#include "model/language_entries.h"
#include "ui/small_edit_dlg.h"

namespace ostrel::ui {
class CSliderControl;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

inline constexpr int kIdDpiValueSlider = 2021;
inline constexpr int kIdDpiValueText = 2013;

// The step a typed DPI selects: the first step whose DPI reaches the number, the last step when
// none does; text that is not a number selects the first step. Valid only for a table with
// steps.
int StepForTypedDpi(std::u16string_view typed, const DpiStepTable& steps);

// Picks the DPI of one level: a slider over the sensor's steps, the step's DPI as text and in a
// one-line box where a value may be typed (digits only). The arrows move the slider, so the box
// keeps Backspace, Delete, Home and End; the first character typed replaces the shown value.
// Enter snaps the typed value to a step and stays open; OK does the same and ends with the step
// chosen.
class CDPIValueSettingDlg : public ui::CSmallEditDlg {
public:
    // The table must outlive the dialog and have at least one step.
    CDPIValueSettingDlg(const DpiStepTable& steps, int step, ui::WindowHandle parent);

    int Step() const { return m_step; }
    const std::u16string& Typed() const { return m_typed; }

    void OnOK() override;
    void OnKeyDown(const ui::KeyEvent& key) override;

protected:
    void CreateBodyControls(const ui::Rect& client) override;

private:
    // The slider, the text and the box show `step`.
    void ShowStep(int step);
    void TakeTyped();

    const DpiStepTable& m_steps;
    int m_step = 0;
    std::u16string m_typed;
    // Whether the box holds typed text rather than the shown step's DPI.
    bool m_typedFresh = false;
    ui::CSliderControl* m_slider = nullptr;
    ui::CStaticText* m_text = nullptr;
};

}  // namespace ostrel::pages
