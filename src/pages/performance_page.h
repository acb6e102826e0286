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

    // The rate buttons and the drop-down's list set the rate and send it; lift-off and the
    // debounce release apply and send; dragging the debounce slider only shows and stores it.
    void BindControls() override;
    // The rate's name in the drop-down, its button selected and only its mark shown; the
    // lift-off distance; the debounce slider at half the milliseconds, with "%dms" beside it.
    void RefreshView() override;
    // LiftDetectionHeight ("1" or "2") and KeyDebounce (twice the slider's position).
    void ApplyToProfile() override;

    // Rate `index` (0-3) chosen with its button: stored under its upper-case name, sent and
    // shown.
    void ChooseRate(size_t index);
    // Row `row` (0-3) of the drop-down's list chosen: stored under the row's own text, sent and
    // shown as the buttons do.
    void ChooseListedRate(size_t row);
    // Opens the drop-down's list under it.
    void OpenRateList();

    const ui::RadioGroup& Rates() const { return m_rates; }
    const ui::RadioGroup& LiftOff() const { return m_liftOff; }

private:
    void StoreRate(size_t index, const std::u16string& name);
    void ShowDebounce();

    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_rates{static_cast<int>(kRateCount) - 1};
    ui::RadioGroup m_liftOff{kLiftHigh};
};

}  // namespace ostrel::pages
