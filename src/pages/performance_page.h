#pragma once

#include <array>
#include <cstddef>

#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/radio_group.h"

namespace ostrel::ui {
class CComboButton;
class CRadioButton;
class CSliderControl;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

// What the mouse does with its reports: the polling rate (a drop-down and four rate buttons with
// a mark under the chosen one), the lift-off distance and the button debounce.
class PerformancePage : public MainWindowPage {
public:
    static constexpr size_t kRateCount = 4;  // 125, 250, 500 and 1000 Hz
    // Lift-off radio members.
    static constexpr int kLiftLow = 0;
    static constexpr int kLiftHigh = 1;

    struct Controls {
        ui::CComboButton* pollingRate = nullptr;
        std::array<ui::CRadioButton*, kRateCount> rates{};
        std::array<ui::CStaticText*, kRateCount> rateMarks{};
        ui::CRadioButton* liftLow = nullptr;
        ui::CRadioButton* liftHigh = nullptr;
        ui::CSliderControl* debounce = nullptr;
        ui::CStaticText* debounceText = nullptr;
    };

    // The controls must outlive the page.
    PerformancePage(PageHost& host, const Controls& controls);

    // The polling rate, lift-off and debounce handlers are not built yet: nothing is bound, so
    // their notifications reach no handler.
    void MapNotifications(ui::NotificationMap& map) override;
    // The rate's name in the drop-down, its button selected and only its mark shown; the
    // lift-off distance; the debounce slider at half the milliseconds, with "%dms" beside it.
    void RefreshView() override;
    // LiftDetectionHeight ("1" or "2") and KeyDebounce (twice the slider's position).
    void ApplyToProfile() override;

    const ui::RadioGroup& Rates() const { return m_rates; }
    const ui::RadioGroup& LiftOff() const { return m_liftOff; }

private:
    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_rates{static_cast<int>(kRateCount) - 1};
    ui::RadioGroup m_liftOff{kLiftHigh};
};

}  // namespace ostrel::pages
