#pragma once

#include "model/language_entries.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"

namespace ostrel::ui {
class CCheckButton;
class CPowerManageButton;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The mouse's power: the power-down dial (3 to 10 minutes) with its text, the moving-light mode
// and motion wake-up.
class PowerPage : public MainWindowPage {
public:
    struct Controls {
        ui::CPowerManageButton* dial = nullptr;
        ui::CStaticText* dialText = nullptr;
        ui::CCheckButton* movementLighting = nullptr;
        ui::CCheckButton* motionWakeup = nullptr;
    };

    // The controls must outlive the page.
    PowerPage(PageHost& host, const Controls& controls);

    // The dial and the moving-light switch store their setting and send the power settings;
    // motion wake-up sends itself.
    void BindControls() override;
    // The dial at PowerDownTime with the minutes in its text; the two switches.
    void RefreshView() override;
    // MoveLightingOnOffMode, MotionWakeup and PowerDownTime from the controls.
    void ApplyToProfile() override;

private:
    PageHost& m_host;
    Controls m_controls;
};

}  // namespace ostrel::pages
