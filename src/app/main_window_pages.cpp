#include "app/main_window_pages.h"

#include <algorithm>
#include <cassert>

#include "device/scheduler.h"
#include "device/sync_engine.h"
#include "model/language_table.h"
#include "profile/config_store.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dlg_base.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/vertical_slider_control.h"
#include "ui/wnd_popup.h"

namespace ostrel::app {

// The pages mark the same groups the sync engine sends.
static_assert(pages::kChangeButtons == kChangeButtons);
static_assert(pages::kChangeDeviceSettings == kChangeDeviceSettings);
static_assert(pages::kChangePower == kChangePower);
static_assert(pages::kChangeMotionWakeup == kChangeMotionWakeup);

namespace {

// The layout entry's control as the class the page expects. The layout table and this wiring
// name the same controls; the main window's tests build it whole.
template <class Control>
Control* Need(const LayoutControls& controls, int id, int tag = 0) {
    Control* control = controls.Find<Control>(id, tag);
    assert(control != nullptr && "the layout has no such control of that class");
    return control;
}

pages::HeaderPage::Controls HeaderControls(const LayoutControls& c) {
    pages::HeaderPage::Controls page;
    const auto sections = MainWindowSections();
    for (size_t i = 0; i < page.sectionTabs.size(); ++i) {
        page.sectionTabs[i] = Need<ui::CCheckButton>(c, sections[i].tabId);
    }
    page.battery = Need<ui::CBattery>(c, kIdBattery);
    page.batteryPercent = Need<ui::CStaticText>(c, kIdBatteryPercent);
    page.apply = Need<ui::CImageButton>(c, kIdApply);
    page.factoryReset = Need<ui::CImageButton>(c, kIdFactoryReset);
    page.shopLink = Need<ui::CLinkButton>(c, kIdShopLink);
    return page;
}

pages::ProfilePage::Controls ProfileControls(const LayoutControls& c) {
    pages::ProfilePage::Controls page;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        page.tabs[slot] = Need<ui::CTabControl>(c, kIdProfileTabFirst + static_cast<int>(slot));
        const ui::Rect place = ProfileTabRect(static_cast<int>(slot));
        page.tabPlaces[slot] = {ui::Scaled(place.left), ui::Scaled(place.top),
                                ui::Scaled(place.right), ui::Scaled(place.bottom)};
    }
    for (size_t count = 0; count < page.addPlaces.size(); ++count) {
        const ui::Rect place = AddProfileButtonRect(static_cast<int>(count));
        page.addPlaces[count] = {ui::Scaled(place.left), ui::Scaled(place.top),
                                 ui::Scaled(place.right), ui::Scaled(place.bottom)};
    }
    page.add = Need<ui::CImageButton>(c, kIdProfileAdd);
    page.editName = Need<ui::CImageButton>(c, kIdProfileEditName);
    page.exportProfile = Need<ui::CImageButton>(c, kIdProfileExport);
    page.importProfile = Need<ui::CImageButton>(c, kIdProfileImport);
    page.list = Need<ui::CComboButton>(c, kIdProfileCombo);
    page.currentName = Need<ui::CStaticText>(c, kIdProfileName);
    page.listButton = Need<ui::CImageButton>(c, kIdProfileListButton);
    return page;
}

pages::ButtonPage::Controls ButtonControls(const LayoutControls& c) {
    pages::ButtonPage::Controls page;
    for (size_t n = 0; n < page.functions.size(); ++n) {
        page.functions[n] = Need<ui::CComboButton>(c, kIdButtonFunction,
                                                   kButtonFunctionFirst + static_cast<int>(n));
    }
    page.macroManager = Need<ui::CImageButton>(c, kIdMacroManager);
    return page;
}

pages::DpiPage::Controls DpiControls(const LayoutControls& c) {
    pages::DpiPage::Controls page;
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        const int level = static_cast<int>(n);
        page.levels[n] = Need<ui::CDPIRadioButton>(c, kIdDpiLevelFirst + level);
        page.sliders[n] = Need<ui::CVerticalSliderControl>(c, kIdDpiSliderFirst + level);
        page.values[n] = Need<ui::CDPIValueShowControl>(c, kIdDpiValueFirst + level);
        page.enables[n] = Need<ui::CCheckButton>(c, kIdDpiEnableFirst + level);
        page.colors[n] = Need<ui::CColorSelectButton>(c, kIdDpiColorFirst + level);
    }
    return page;
}

pages::LightingPage::Controls LightingControls(const LayoutControls& c) {
    pages::LightingPage::Controls page;
    page.effect = Need<ui::CComboButton>(c, kIdLightingEffect);
    for (size_t i = 0; i < page.colorSlots.size(); ++i) {
        page.colorSlots[i] =
            Need<ui::CColorSelectCheckButton>(c, kIdColorSlotFirst + static_cast<int>(i));
    }
    page.slotsLabel = Need<ui::CStaticText>(c, kIdLightingSlotsLabel);
    page.speed = Need<ui::CSliderControl>(c, kIdLightingSpeed);
    page.speedText = Need<ui::CStaticText>(c, kIdLightingSpeedText);
    page.speedLabel = Need<ui::CStaticText>(c, kIdLightingSpeedLabel);
    page.speedBar = Need<ui::CStaticImage>(c, kIdSpeedBar);
    page.brightness = Need<ui::CSliderControl>(c, kIdLightingBrightness);
    page.brightnessText = Need<ui::CStaticText>(c, kIdLightingBrightnessText);
    page.brightnessLabel = Need<ui::CStaticText>(c, kIdLightingBrightnessLabel);
    page.brightnessBar = Need<ui::CStaticImage>(c, kIdBrightnessBar);
    page.up = Need<ui::CRadioButton>(c, kIdDirectionUp);
    page.down = Need<ui::CRadioButton>(c, kIdDirectionDown);
    page.directionLabel = Need<ui::CStaticText>(c, kIdLightingDirectionLabel);
    return page;
}

pages::PointerPage::Controls PointerControls(const LayoutControls& c) {
    pages::PointerPage::Controls page;
    page.pointerSpeed = Need<ui::CSliderControl>(c, kIdPointerSpeed);
    page.pointerSpeedText = Need<ui::CStaticText>(c, kIdPointerSpeedText);
    page.doubleClickSpeed = Need<ui::CSliderControl>(c, kIdDoubleClickSpeed);
    page.doubleClickText = Need<ui::CStaticText>(c, kIdDoubleClickText);
    page.wheelSpeed = Need<ui::CSliderControl>(c, kIdWheelSpeed);
    page.wheelSpeedText = Need<ui::CStaticText>(c, kIdWheelSpeedText);
    page.wheelLines = Need<ui::CRadioButton>(c, kIdWheelLines);
    page.wheelPages = Need<ui::CRadioButton>(c, kIdWheelPages);
    page.acceleration = Need<ui::CCheckButton>(c, kIdAcceleration);
    page.systemSettings = Need<ui::CImageButton>(c, kIdSystemMouseSettings);
    return page;
}

pages::PerformancePage::Controls PerformanceControls(const LayoutControls& c) {
    pages::PerformancePage::Controls page;
    page.pollingRate = Need<ui::CComboButton>(c, kIdPollingRateCombo);
    for (size_t i = 0; i < page.rates.size(); ++i) {
        page.rates[i] = Need<ui::CRadioButton>(c, kIdPollingRateFirst + static_cast<int>(i));
        page.rateMarks[i] = Need<ui::CStaticText>(c, kIdPollingMarkFirst + static_cast<int>(i));
    }
    page.liftLow = Need<ui::CRadioButton>(c, kIdLiftOffLow);
    page.liftHigh = Need<ui::CRadioButton>(c, kIdLiftOffHigh);
    page.debounce = Need<ui::CSliderControl>(c, kIdDebounce);
    page.debounceText = Need<ui::CStaticText>(c, kIdDebounceText);
    return page;
}

pages::PowerPage::Controls PowerControls(const LayoutControls& c) {
    pages::PowerPage::Controls page;
    page.dial = Need<ui::CPowerManageButton>(c, kIdPowerDial);
    page.dialText = Need<ui::CStaticText>(c, kIdPowerText);
    page.movementLighting = Need<ui::CCheckButton>(c, kIdMovementLighting);
    page.motionWakeup = Need<ui::CCheckButton>(c, kIdMotionWakeup);
    return page;
}

}  // namespace

MainWindowPages::MainWindowPages(ui::CDlgBase& window, ConfigStore& config, SyncEngine& engine,
                                 Scheduler& scheduler, const LanguageTable& language)
    : m_window(window),
      m_config(config),
      m_engine(engine),
      m_scheduler(scheduler),
      m_language(language) {}

MainWindowPages::~MainWindowPages() = default;

void MainWindowPages::Create() {
    if (IsCreated()) {
        return;
    }
    m_controls = LayoutControls::Create(m_window, MainWindowControls());
    m_header = std::make_unique<pages::HeaderPage>(*this, HeaderControls(m_controls));
    m_profiles = std::make_unique<pages::ProfilePage>(*this, ProfileControls(m_controls), m_config,
                                                      m_profileDialogs);
    m_buttons = std::make_unique<pages::ButtonPage>(ButtonControls(m_controls));
    m_dpi = std::make_unique<pages::DpiPage>(*this, DpiControls(m_controls));
    m_lighting =
        std::make_unique<pages::LightingPage>(*this, m_scheduler, LightingControls(m_controls));
    m_pointer = std::make_unique<pages::PointerPage>(*this, PointerControls(m_controls));
    m_performance =
        std::make_unique<pages::PerformancePage>(*this, PerformanceControls(m_controls));
    m_power = std::make_unique<pages::PowerPage>(*this, PowerControls(m_controls));
    for (pages::MainWindowPage* page : AllPages()) {
        page->MapNotifications(m_window.Notifications());
    }
    for (unsigned message :
         {pages::LightingPage::kMsgEffectPicked, pages::LightingPage::kMsgEffectListLeft}) {
        m_window.MapMessage(message, [this, message](std::uintptr_t, std::intptr_t lParam) {
            m_lighting->OnEffectListMessage(message, lParam);
            return std::intptr_t{0};
        });
    }
}

std::vector<pages::MainWindowPage*> MainWindowPages::AllPages() const {
    return {m_header.get(),   m_profiles.get(), m_buttons.get(),     m_dpi.get(),
            m_lighting.get(), m_pointer.get(),  m_performance.get(), m_power.get()};
}

void MainWindowPages::ApplyToProfile() {
    if (!IsCreated()) {
        return;
    }
    for (pages::MainWindowPage* page : AllPages()) {
        page->ApplyToProfile();
    }
}

void MainWindowPages::RefreshView() {
    m_config.SetCurrentProfileIndex(m_config.CurrentProfile());
    if (IsCreated()) {
        for (pages::MainWindowPage* page : AllPages()) {
            page->RefreshView();
        }
    }
    m_window.InvalidateWindow();
}

ProfileRecord& MainWindowPages::CurrentRecord() {
    return m_config.CurrentRecord();
}

size_t MainWindowPages::CurrentProfileSlot() const {
    return m_config.CurrentProfile();
}

void MainWindowPages::SetCurrentProfileSlot(size_t slot) {
    m_config.SetCurrentProfile(slot);
}

std::vector<size_t> MainWindowPages::ShownProfileSlots() const {
    std::vector<size_t> slots;
    for (size_t n = 0; n < m_config.ProfileShowCount(); ++n) {
        slots.push_back(m_config.ProfileShowList(n));
    }
    return slots;
}

std::u16string MainWindowPages::ProfileName(size_t slot) const {
    if (slot >= kProfileCount) {
        return {};
    }
    return At(m_config.Profile(slot).settings, ProfileSetting::ProfileName).value;
}

const DpiStepTable& MainWindowPages::StepTable() const {
    return m_config.StepTable();
}

void MainWindowPages::RequestFlush(unsigned changes) {
    m_engine.RequestFlush(changes);
}

void MainWindowPages::FlushNow(unsigned changes) {
    // The flush runs now; the timer the request started has nothing left to send.
    m_engine.RequestFlush(changes);
    m_scheduler.KillTimer(kTimerFlush);
    m_engine.FlushChanges();
}

void MainWindowPages::MarkChanged(unsigned changes) {
    m_engine.MarkChanges(changes);
}

void MainWindowPages::ShowSection(pages::Section section, bool shown) {
    const auto index = static_cast<size_t>(section);
    const auto sections = MainWindowSections();
    if (index >= sections.size()) {
        return;
    }
    for (const auto& control : m_window.Controls(static_cast<int>(sections[index].collection))) {
        if (control) {
            control->SetVisible(shown ? 1 : 0);
        }
    }
}

const std::u16string& MainWindowPages::Text(size_t entry) const {
    return m_language.Text(entry);
}

ui::WindowHandle MainWindowPages::DialogOwner() const {
    return m_window.Handle();
}

void MainWindowPages::ApplyControls() {
    ApplyToProfile();
}

void MainWindowPages::MapWindowMessage(unsigned message, MessageHandler handler) {
    m_window.MapMessage(message, std::move(handler));
}

void MainWindowPages::OpenPopup(int slot, std::unique_ptr<ui::CWndPopup> popup,
                                ui::Point clientTopLeft, unsigned selectionMessage,
                                int ownerValue) {
    m_window.ClosePopup(slot);
    const ui::Point at = ui::CurrentHost().ClientToScreen(m_window.Handle(), clientTopLeft);
    // The popup sizes itself to its rows; the rectangle gives only its corner.
    const int side = ui::Scaled(300);
    const ui::WindowHandle window =
        ui::CWndPopup::Open(std::move(popup), m_window.Handle(),
                            {at.x, at.y, at.x + side, at.y + side}, selectionMessage, ownerValue);
    m_window.SetPopup(slot, window);
}

void MainWindowPages::ClosePopups() {
    for (int slot = 0; slot < ui::CDlgBase::kPopupSlotCount; ++slot) {
        m_window.ClosePopup(slot);
    }
}

void MainWindowPages::StartOneShotTimer(int timer, unsigned ms) {
    m_scheduler.StartTimer(timer, ms);
    if (std::find(m_oneShotTimers.begin(), m_oneShotTimers.end(), timer) == m_oneShotTimers.end()) {
        m_oneShotTimers.push_back(timer);
    }
}

bool MainWindowPages::OnTimer(int timer) {
    if (!IsCreated()) {
        return false;
    }
    const auto found = std::find(m_oneShotTimers.begin(), m_oneShotTimers.end(), timer);
    if (found == m_oneShotTimers.end()) {
        return m_lighting->OnTimer(timer);
    }
    m_oneShotTimers.erase(found);
    m_scheduler.KillTimer(timer);
    for (pages::MainWindowPage* page : AllPages()) {
        if (page->OnTimer(timer)) {
            break;
        }
    }
    return true;
}

}  // namespace ostrel::app
