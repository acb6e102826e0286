#pragma once

#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/radio_group.h"

namespace ostrel::ui {
class CCheckButton;
class CImageButton;
class CRadioButton;
class CSliderControl;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The pointer preferences the profile keeps (the program shows them but does not apply them to
// the desktop): pointer, double-click and wheel speed, acceleration and the wheel mode, and the
// button that opens the desktop's own mouse settings.
class PointerPage : public MainWindowPage {
public:
    // Wheel mode radio members.
    static constexpr int kWheelLines = 0;
    static constexpr int kWheelPages = 1;

    struct Controls {
        ui::CSliderControl* pointerSpeed = nullptr;
        ui::CStaticText* pointerSpeedText = nullptr;
        ui::CSliderControl* doubleClickSpeed = nullptr;
        ui::CStaticText* doubleClickText = nullptr;
        ui::CSliderControl* wheelSpeed = nullptr;
        ui::CStaticText* wheelSpeedText = nullptr;
        ui::CRadioButton* wheelLines = nullptr;
        ui::CRadioButton* wheelPages = nullptr;
        ui::CCheckButton* acceleration = nullptr;
        ui::CImageButton* systemSettings = nullptr;
    };

    // The controls must outlive the page.
    PointerPage(PageHost& host, const Controls& controls);

    // The sliders (their text shows the position + 1, also while dragging), the wheel mode
    // (page mode disables the wheel speed) and acceleration apply and start the flush timer,
    // whose save keeps them. The desktop's settings button is not bound here.
    void BindControls() override;
    // Each slider at its setting with the value + 1 beside it, the wheel speed disabled in page
    // mode, the wheel mode and acceleration.
    void RefreshView() override;
    // ScrollWheelPageEnable, the three speeds (TiltSpeed takes the wheel speed, having no control
    // of its own) and AccelerationEnable from the controls.
    void ApplyToProfile() override;

    // The window's own mouse move at `x`: a speed slider being dragged follows it also outside
    // the slider (its text shows the new position + 1).
    void FollowDrag(int x);

    const ui::RadioGroup& WheelMode() const { return m_wheelMode; }

private:
    void Keep();

    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_wheelMode{kWheelLines};
};

}  // namespace ostrel::pages
