#include "pages/performance_page.h"

#include <memory>

#include "base/number_text.h"
#include "model/language_entries.h"
#include "pages/popup_kinds.h"
#include "pages/profile_fields.h"
#include "ui/combo_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

namespace {

// LiftDetectionHeight: "1" is the low distance; anything else reads (and is sent) as 2.
constexpr int kLiftLowValue = 1;
constexpr int kLiftHighValue = 2;
// KeyDebounce holds even milliseconds; the slider steps by two.
constexpr int kDebounceStepMs = 2;
// The popup slot the main window keeps its drop-down lists in.
constexpr int kListSlot = 0;

// The names the rate buttons store, and the rows of the drop-down's list, which store their own
// text as it is written.
constexpr const char16_t* kRateNames[PerformancePage::kRateCount] = {u"125HZ", u"250HZ", u"500HZ",
                                                                     u"1000HZ"};
constexpr const char16_t* kRateRows[PerformancePage::kRateCount] = {u"125Hz", u"250Hz", u"500Hz",
                                                                    u"1000Hz"};

// The drop-down's list: one row per rate; the chosen row's number (0-3) travels in code byte 0.
class CRateListPopup : public ui::CWndPopup {
public:
    explicit CRateListPopup(const ui::PopupKindInfo& kind) : ui::CWndPopup(kind) {}

    void BuildItems() override {
        for (size_t row = 0; row < PerformancePage::kRateCount; ++row) {
            AddItem(static_cast<int>(row) + 1, kRateRows[row], 0,
                    {static_cast<uint8_t>(row), 0, 0});
        }
    }
};

}  // namespace

PerformancePage::PerformancePage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    for (size_t i = 0; i < kRateCount; ++i) {
        m_controls.rates[i]->SetGroup(&m_rates, static_cast<int>(i));
    }
    m_controls.liftLow->SetGroup(&m_liftOff, kLiftLow);
    m_controls.liftHigh->SetGroup(&m_liftOff, kLiftHigh);
    // Names for assistive technology: these controls show only pictures.
    for (size_t i = 0; i < kRateCount; ++i) {
        std::u16string name = kRateNames[i];
        m_controls.rates[i]->SetAccessibleName(name.substr(0, name.size() - 2) + u" Hz");
    }
    m_controls.liftLow->SetAccessibleName(m_host.Text(kTextLiftLow));
    m_controls.liftHigh->SetAccessibleName(m_host.Text(kTextLiftHigh));
    m_controls.debounce->SetAccessibleName(m_host.Text(kTextDebounce));
}

void PerformancePage::BindControls() {
    for (size_t i = 0; i < kRateCount; ++i) {
        m_controls.rates[i]->onClick = [this, i] { ChooseRate(i); };
    }
    m_controls.pollingRate->onClick = [this] { OpenRateList(); };
    for (ui::CRadioButton* lift : {m_controls.liftLow, m_controls.liftHigh}) {
        lift->onClick = [this] {
            m_host.ApplyControls();
            m_host.RequestFlush(kChangeDeviceSettings);
        };
    }
    m_controls.debounce->onClick = [this] {
        ShowDebounce();
        m_host.ApplyControls();
        m_host.RequestFlush(kChangeDeviceSettings);
    };
    m_controls.debounce->onChange = [this](int value) {
        ShowDebounce();
        SetSettingNumber(m_host.CurrentRecord(), ProfileSetting::KeyDebounce,
                         value * kDebounceStepMs);
    };
}

void PerformancePage::StoreRate(size_t index, const std::u16string& name) {
    ProfileRecord& record = m_host.CurrentRecord();
    record.PollingRateValue = {static_cast<uint8_t>(index), 0, 0};
    record.PollingRateName = name;
    m_host.RequestFlush(kChangeDeviceSettings);
    m_host.RefreshView();
}

void PerformancePage::ChooseRate(size_t index) {
    if (index < kRateCount) {
        StoreRate(index, kRateNames[index]);
    }
}

void PerformancePage::ChooseListedRate(size_t row) {
    m_controls.pollingRate->SetOpen(0);
    // Sent as the buttons send it: storing the rate alone would leave the mouse at the old one
    // while the window shows the new one.
    if (row < kRateCount) {
        StoreRate(row, kRateRows[row]);
    }
}

void PerformancePage::OpenRateList() {
    const auto kind = PopupKindOf(kPopupKindPollingRate);
    auto popup = std::make_unique<CRateListPopup>(*kind);
    popup->LoadMenuSkin(
        ui::ProgramFile(u"skins\\menu_nr.png"), ui::ProgramFile(u"skins\\menu_ov.png"),
        ui::ProgramFile(u"skins\\menusub_nr.png"), ui::ProgramFile(u"skins\\menusub_ov.png"));
    const ui::Rect box = m_controls.pollingRate->GetBounds();
    m_controls.pollingRate->SetOpen(1);
    ui::PopupEvents events;
    events.onChoose = [this](const ui::PopupSelection& chosen) {
        m_host.ClosePopups();
        if (chosen.code[0] < kRateCount) {
            ChooseListedRate(chosen.code[0]);
        }
    };
    events.onDeactivate = [this] {
        m_host.ClosePopups();
        m_controls.pollingRate->SetOpen(0);
    };
    m_host.OpenPopup(kListSlot, std::move(popup), {box.left, box.bottom}, std::move(events));
}

void PerformancePage::ShowDebounce() {
    m_controls.debounceText->SetText(FormatDecimal(m_controls.debounce->Value() * kDebounceStepMs) +
                                     u"ms");
}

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
    ShowDebounce();
}

void PerformancePage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    SetSettingNumber(record, ProfileSetting::LiftDetectionHeight,
                     m_liftOff.IsSelected(kLiftLow) ? kLiftLowValue : kLiftHighValue);
    SetSettingNumber(record, ProfileSetting::KeyDebounce,
                     m_controls.debounce->Value() * kDebounceStepMs);
}

}  // namespace ostrel::pages
