#include "pages/performance_page.h"

#include "base/number_text.h"
#include "pages/profile_fields.h"
#include "ui/combo_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {

// LiftDetectionHeight: "1" is the low distance; anything else reads (and is sent) as 2.
constexpr int kLiftLowValue = 1;
constexpr int kLiftHighValue = 2;
// KeyDebounce holds even milliseconds; the slider steps by two.
constexpr int kDebounceStepMs = 2;

}  // namespace

PerformancePage::PerformancePage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    for (size_t i = 0; i < kRateCount; ++i) {
        m_controls.rates[i]->SetGroup(&m_rates, static_cast<int>(i));
    }
    m_controls.liftLow->SetGroup(&m_liftOff, kLiftLow);
    m_controls.liftHigh->SetGroup(&m_liftOff, kLiftHigh);
}

void PerformancePage::MapNotifications(ui::NotificationMap& /*map*/) {}

void PerformancePage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    m_controls.pollingRate->SetValueText(record.PollingRateName);
    // Codes beyond the four rates show the fastest.
    const size_t rate =
        record.PollingRateValue[0] < kRateCount ? record.PollingRateValue[0] : kRateCount - 1;
    m_rates.Select(static_cast<int>(rate));
    for (size_t i = 0; i < kRateCount; ++i) {
        m_controls.rateMarks[i]->SetShown(i == rate ? 1 : 0);
    }
    const bool low = SettingNumber(record, ProfileSetting::LiftDetectionHeight) == kLiftLowValue;
    m_liftOff.Select(low ? kLiftLow : kLiftHigh);
    m_controls.debounce->SetValue(SettingNumber(record, ProfileSetting::KeyDebounce) /
                                  kDebounceStepMs);
    m_controls.debounceText->SetText(FormatDecimal(m_controls.debounce->Value() * kDebounceStepMs) +
                                     u"ms");
}

void PerformancePage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    SetSettingNumber(record, ProfileSetting::LiftDetectionHeight,
                     m_liftOff.IsSelected(kLiftLow) ? kLiftLowValue : kLiftHighValue);
    SetSettingNumber(record, ProfileSetting::KeyDebounce,
                     m_controls.debounce->Value() * kDebounceStepMs);
}

}  // namespace ostrel::pages
