/*
 * Creates the main window's controls from the layout, looks each one up by id and tag as the class
 * its page expects, and hands each page its set; the pages then reach the config store, sync
 * engine, scheduler, window and language table only through MainWindowPages. WireWindowControls
 * runs one Wiring over the created controls, and the first missing or mistyped control turns the
 * whole result into a failure that names it. Create must succeed before pages exist;
 * ApplyToProfile, OnTimer and RefreshView's page loop do nothing with pages until then. Profile
 * edits pass through TakeEdit, which refreshes every page and asks the engine to flush the changed
 * bits, while edits to the profile set pass through SavedAtOnce, which writes the profile files
 * first. One-shot timers are recorded in m_oneShotTimers so that OnTimer kills each after one tick
 * and offers it to the pages in order.
 */
#include "app/main_window_pages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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

namespace {

// The layout class of each toolkit class a page holds, so that a failure names what was
// expected in the layout's own terms.
template <class Control>
constexpr ControlClass LayoutClassOf() {
    // Every branch is decided at compile time, so each instantiation compiles to a single return
    // of the matching layout class.
    if constexpr (std::is_same_v<Control, ui::CStaticImage>) {
        return ControlClass::CStaticImage;
    } else if constexpr (std::is_same_v<Control, ui::CStaticText>) {
        return ControlClass::CStaticText;
    } else if constexpr (std::is_same_v<Control, ui::CBattery>) {
        return ControlClass::CBattery;
    } else if constexpr (std::is_same_v<Control, ui::CPowerManageButton>) {
        return ControlClass::CPowerManageButton;
    } else if constexpr (std::is_same_v<Control, ui::CCheckButton>) {
        return ControlClass::CCheckButton;
    } else if constexpr (std::is_same_v<Control, ui::CImageButton>) {
        return ControlClass::CImageButton;
    } else if constexpr (std::is_same_v<Control, ui::CTabControl>) {
        return ControlClass::CTabControl;
    } else if constexpr (std::is_same_v<Control, ui::CComboButton>) {
        return ControlClass::CComboButton;
    } else if constexpr (std::is_same_v<Control, ui::CLinkButton>) {
        return ControlClass::CLinkButton;
    } else if constexpr (std::is_same_v<Control, ui::CRadioButton>) {
        return ControlClass::CRadioButton;
    } else if constexpr (std::is_same_v<Control, ui::CDPIRadioButton>) {
        return ControlClass::CDPIRadioButton;
    } else if constexpr (std::is_same_v<Control, ui::CColorSelectButton>) {
        return ControlClass::CColorSelectButton;
    } else if constexpr (std::is_same_v<Control, ui::CColorSelectCheckButton>) {
        return ControlClass::CColorSelectCheckButton;
    } else if constexpr (std::is_same_v<Control, ui::CSliderControl>) {
        return ControlClass::CSliderControl;
    } else if constexpr (std::is_same_v<Control, ui::CVerticalSliderControl>) {
        return ControlClass::CVerticalSliderControl;
    } else if constexpr (std::is_same_v<Control, ui::CDPIValueShowControl>) {
        return ControlClass::CDPIValueShowControl;
    } else {
        // The condition depends on Control, so this assertion fires only when the function is
        // instantiated for a class with no branch above; a page that starts holding a new toolkit
        // class will not compile until a branch is added here.
        static_assert(sizeof(Control) == 0, "a class the layout does not make");
    }
}

// Takes the controls of the pages from the layout's controls. The first one missing or of
// another class is kept as the failure; every later request then gives null, which is never
// handed on, because the wiring as a whole fails.
class Wiring {
public:
    // Only a reference is kept, so the layout controls must outlive the Wiring; here both live
    // only within WireWindowControls or Create.
    explicit Wiring(const LayoutControls& controls) : m_controls(controls) {}

    template <class Control>
    Control* Need(int id, int tag = 0) {
        // Once a failure is stored no lookup runs, so the message always describes the first bad
        // control and later gaps are not reported.
        if (m_failure) {
            return nullptr;
        }
        // Null here covers both a control that is absent and one of another class; PlaceOf below
        // tells the two apart for the message.
        Control* control = m_controls.Find<Control>(id, tag);
        if (control == nullptr) {
            // For example, id 1028 with tag 2015 reads "1028/2015", and a tag of 0 reads just the
            // id, such as "2047".
            const std::string name =
                std::to_string(id) + (tag != 0 ? "/" + std::to_string(tag) : "");
            const std::string expected(ControlClassName(LayoutClassOf<Control>()));
            const ControlPlace* place = PlaceOf(id, tag);
            // If some control has this id and tag, the message names its actual class against the
            // expected one; otherwise it says the layout lacks the control.
            m_failure =
                place == nullptr
                    ? "the main window's layout has no control " + name + " (a " + expected + ")"
                    : "control " + name + " of the main window's layout is a " +
                          std::string(ControlClassName(place->cls)) + ", not a " + expected;
        }
        return control;
    }

    const std::optional<std::string>& Failure() const { return m_failure; }

private:
    const ControlPlace* PlaceOf(int id, int tag) const {
        // A linear scan over every created control that matches id and tag only, ignoring class,
        // so it finds the entry Find rejected for its class.
        for (const auto& [place, control] : m_controls.All()) {
            if (place->id == id && place->tag == tag) {
                return place;
            }
        }
        return nullptr;
    }

    const LayoutControls& m_controls;
    std::optional<std::string> m_failure;
};

pages::HeaderPage::Controls HeaderControls(Wiring& c) {
    pages::HeaderPage::Controls page;
    const auto sections = MainWindowSections();
    // sectionTabs[i] takes the tab of the i-th section in MainWindowSections order, so the tab
    // order and section order stay paired; sections is indexed unchecked and must have at least
    // sectionTabs.size() entries.
    for (size_t i = 0; i < page.sectionTabs.size(); ++i) {
        page.sectionTabs[i] = c.Need<ui::CCheckButton>(sections[i].tabId);
    }
    page.battery = c.Need<ui::CBattery>(kIdBattery);
    page.batteryPercent = c.Need<ui::CStaticText>(kIdBatteryPercent);
    page.apply = c.Need<ui::CImageButton>(kIdApply);
    page.factoryReset = c.Need<ui::CImageButton>(kIdFactoryReset);
    page.shopLink = c.Need<ui::CLinkButton>(kIdShopLink);
    return page;
}

pages::ProfilePage::Controls ProfileControls(Wiring& c) {
    pages::ProfilePage::Controls page;
    for (size_t slot = 0; slot < kProfileCount; ++slot) {
        page.tabs[slot] = c.Need<ui::CTabControl>(kIdProfileTabFirst + static_cast<int>(slot));
        // Every slot gets the rectangle of the same list position, scaled edge by edge, so the
        // refresh can move any tab to any position; by the header's constants position 2 starts at
        // y 480 + 2 × 25 = 530 before scaling.
        const ui::Rect place = ProfileTabRect(static_cast<int>(slot));
        page.tabPlaces[slot] = {ui::Scaled(place.left), ui::Scaled(place.top),
                                ui::Scaled(place.right), ui::Scaled(place.bottom)};
    }
    // One add-button rectangle per possible show count; for a count of 1 the button goes where
    // position max(1, 3) = 3 would be, 3 lower, at y 480 + 75 + 3 = 558 before scaling.
    for (size_t count = 0; count < page.addPlaces.size(); ++count) {
        const ui::Rect place = AddProfileButtonRect(static_cast<int>(count));
        page.addPlaces[count] = {ui::Scaled(place.left), ui::Scaled(place.top),
                                 ui::Scaled(place.right), ui::Scaled(place.bottom)};
    }
    page.add = c.Need<ui::CImageButton>(kIdProfileAdd);
    page.editName = c.Need<ui::CImageButton>(kIdProfileEditName);
    page.exportProfile = c.Need<ui::CImageButton>(kIdProfileExport);
    page.importProfile = c.Need<ui::CImageButton>(kIdProfileImport);
    page.list = c.Need<ui::CComboButton>(kIdProfileCombo);
    page.currentName = c.Need<ui::CStaticText>(kIdProfileName);
    page.listButton = c.Need<ui::CImageButton>(kIdProfileListButton);
    return page;
}

pages::ButtonPage::Controls ButtonControls(Wiring& c) {
    pages::ButtonPage::Controls page;
    // All nine combos share layout id 1028, so only the tag 2013 + n picks combo n; a tag lookup
    // that misses fails the whole wiring.
    for (size_t n = 0; n < page.functions.size(); ++n) {
        page.functions[n] =
            c.Need<ui::CComboButton>(kIdButtonFunction, kButtonFunctionFirst + static_cast<int>(n));
    }
    page.macroManager = c.Need<ui::CImageButton>(kIdMacroManager);
    return page;
}

pages::DpiPage::Controls DpiControls(Wiring& c) {
    pages::DpiPage::Controls page;
    // Each level n takes the n-th control of five id series; for level 3 these are levels 3293,
    // sliders 3283, values 3303, enables 3263 and colours 3273.
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        const int level = static_cast<int>(n);
        page.levels[n] = c.Need<ui::CDPIRadioButton>(kIdDpiLevelFirst + level);
        page.sliders[n] = c.Need<ui::CVerticalSliderControl>(kIdDpiSliderFirst + level);
        page.values[n] = c.Need<ui::CDPIValueShowControl>(kIdDpiValueFirst + level);
        page.enables[n] = c.Need<ui::CCheckButton>(kIdDpiEnableFirst + level);
        page.colors[n] = c.Need<ui::CColorSelectButton>(kIdDpiColorFirst + level);
    }
    return page;
}

pages::LightingPage::Controls LightingControls(Wiring& c) {
    pages::LightingPage::Controls page;
    page.effect = c.Need<ui::CComboButton>(kIdLightingEffect);
    for (size_t i = 0; i < page.colorSlots.size(); ++i) {
        page.colorSlots[i] =
            c.Need<ui::CColorSelectCheckButton>(kIdColorSlotFirst + static_cast<int>(i));
    }
    page.slotsLabel = c.Need<ui::CStaticText>(kIdLightingSlotsLabel);
    page.speed = c.Need<ui::CSliderControl>(kIdLightingSpeed);
    page.speedText = c.Need<ui::CStaticText>(kIdLightingSpeedText);
    page.speedLabel = c.Need<ui::CStaticText>(kIdLightingSpeedLabel);
    page.speedBar = c.Need<ui::CStaticImage>(kIdSpeedBar);
    page.brightness = c.Need<ui::CSliderControl>(kIdLightingBrightness);
    page.brightnessText = c.Need<ui::CStaticText>(kIdLightingBrightnessText);
    page.brightnessLabel = c.Need<ui::CStaticText>(kIdLightingBrightnessLabel);
    page.brightnessBar = c.Need<ui::CStaticImage>(kIdBrightnessBar);
    page.up = c.Need<ui::CRadioButton>(kIdDirectionUp);
    page.down = c.Need<ui::CRadioButton>(kIdDirectionDown);
    page.directionLabel = c.Need<ui::CStaticText>(kIdLightingDirectionLabel);
    return page;
}

pages::PointerPage::Controls PointerControls(Wiring& c) {
    pages::PointerPage::Controls page;
    page.pointerSpeed = c.Need<ui::CSliderControl>(kIdPointerSpeed);
    page.pointerSpeedText = c.Need<ui::CStaticText>(kIdPointerSpeedText);
    page.doubleClickSpeed = c.Need<ui::CSliderControl>(kIdDoubleClickSpeed);
    page.doubleClickText = c.Need<ui::CStaticText>(kIdDoubleClickText);
    page.wheelSpeed = c.Need<ui::CSliderControl>(kIdWheelSpeed);
    page.wheelSpeedText = c.Need<ui::CStaticText>(kIdWheelSpeedText);
    page.wheelLines = c.Need<ui::CRadioButton>(kIdWheelLines);
    page.wheelPages = c.Need<ui::CRadioButton>(kIdWheelPages);
    page.acceleration = c.Need<ui::CCheckButton>(kIdAcceleration);
    page.systemSettings = c.Need<ui::CImageButton>(kIdSystemMouseSettings);
    return page;
}

pages::PerformancePage::Controls PerformanceControls(Wiring& c) {
    pages::PerformancePage::Controls page;
    page.pollingRate = c.Need<ui::CComboButton>(kIdPollingRateCombo);
    // rates and rateMarks are filled by one index, so rateMarks must be at least as long as rates;
    // rate i's mark has id 3142 + i.
    for (size_t i = 0; i < page.rates.size(); ++i) {
        page.rates[i] = c.Need<ui::CRadioButton>(kIdPollingRateFirst + static_cast<int>(i));
        page.rateMarks[i] = c.Need<ui::CStaticText>(kIdPollingMarkFirst + static_cast<int>(i));
    }
    page.liftLow = c.Need<ui::CRadioButton>(kIdLiftOffLow);
    page.liftHigh = c.Need<ui::CRadioButton>(kIdLiftOffHigh);
    page.debounce = c.Need<ui::CSliderControl>(kIdDebounce);
    page.debounceText = c.Need<ui::CStaticText>(kIdDebounceText);
    return page;
}

pages::PowerPage::Controls PowerControls(Wiring& c) {
    pages::PowerPage::Controls page;
    page.dial = c.Need<ui::CPowerManageButton>(kIdPowerDial);
    page.dialText = c.Need<ui::CStaticText>(kIdPowerText);
    page.movementLighting = c.Need<ui::CCheckButton>(kIdMovementLighting);
    page.motionWakeup = c.Need<ui::CCheckButton>(kIdMotionWakeup);
    return page;
}

}  // namespace

// Every Need still runs after a failure and returns null, but the partly filled WindowControls is
// dropped whenever a failure was recorded, so callers never see a null control.
Result<WindowControls> WireWindowControls(const LayoutControls& controls) {
    Wiring wiring(controls);
    WindowControls wired;
    wired.header = HeaderControls(wiring);
    wired.profiles = ProfileControls(wiring);
    wired.buttons = ButtonControls(wiring);
    wired.dpi = DpiControls(wiring);
    wired.lighting = LightingControls(wiring);
    wired.pointer = PointerControls(wiring);
    wired.performance = PerformanceControls(wiring);
    wired.power = PowerControls(wiring);
    wired.exit = wiring.Need<ui::CImageButton>(kIdExit);
    wired.minimise = wiring.Need<ui::CImageButton>(kIdMinimise);
    wired.version = wiring.Need<ui::CStaticText>(kIdVersion);
    // The check waits until the end because Need has no way to stop the page functions early; the
    // stored message is the only outcome of a failed run.
    if (const auto& failure = wiring.Failure()) {
        return Result<WindowControls>::Failure(*failure);
    }
    return wired;
}

MainWindowPages::MainWindowPages(ui::CDlgBase& window, ConfigStore& config, SyncEngine& engine,
                                 Scheduler& scheduler, const LanguageTable& language)
    : m_window(window),
      m_config(config),
      m_engine(engine),
      m_scheduler(scheduler),
      m_language(language) {}

MainWindowPages::~MainWindowPages() = default;

// Create returns Ok at once when already created, so repeated calls never make a second set of
// controls or pages.
Status MainWindowPages::Create() {
    if (IsCreated()) {
        return Status::Ok();
    }
    m_controls = LayoutControls::Create(m_window, MainWindowControls());
    Result<WindowControls> wired = WireWindowControls(m_controls);
    // On failure no page is made and the reason of the first bad control is returned.
    if (!wired) {
        return Status::Failure(wired.reason());
    }
    m_wired = *wired;
    m_header = std::make_unique<pages::HeaderPage>(*this, m_wired.header);
    m_profiles = std::make_unique<pages::ProfilePage>(*this, m_wired.profiles, m_profileDialogs);
    m_buttons = std::make_unique<pages::ButtonPage>(*this, m_wired.buttons);
    m_dpi = std::make_unique<pages::DpiPage>(*this, m_wired.dpi);
    m_lighting = std::make_unique<pages::LightingPage>(*this, m_wired.lighting);
    m_pointer = std::make_unique<pages::PointerPage>(*this, m_wired.pointer);
    m_performance = std::make_unique<pages::PerformancePage>(*this, m_wired.performance);
    m_power = std::make_unique<pages::PowerPage>(*this, m_wired.power);
    // All eight pages are made before any of them binds its controls.
    for (pages::MainWindowPage* page : AllPages()) {
        page->BindControls();
    }
    return Status::Ok();
}

// The fixed order here is the order of ApplyToProfile, RefreshView and timer dispatch, so earlier
// pages get the first chance to claim a timer.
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
    // Stores the config's current profile back through SetCurrentProfileIndex before the pages
    // read it; this step and the invalidation below run even when the pages are not yet created.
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

// A refused edit comes back untouched with no refresh; an accepted one refreshes every page and
// requests a device flush only when its change bits are nonzero.
const edits::Outcome& MainWindowPages::TakeEdit(const edits::Outcome& edit) {
    if (!edit) {
        return edit;
    }
    RefreshView();
    if (edit.changes != 0) {
        RequestFlush(edit.changes);
    }
    return edit;
}

edits::Outcome MainWindowPages::SwitchProfile(size_t slot) {
    // A profile switch goes to the mouse through the flush but writes no profile files, unlike the
    // edits below that go through SavedAtOnce.
    return TakeEdit(edits::SwitchProfile(m_config, slot));
}

edits::Outcome MainWindowPages::ApplyProfileFile(size_t slot, const std::filesystem::path& file) {
    return SavedAtOnce(edits::ApplyProfileFile(m_config, slot, file));
}

edits::Outcome MainWindowPages::AddProfile(const std::u16string& name) {
    return SavedAtOnce(edits::AddProfile(m_config, name));
}

edits::Outcome MainWindowPages::RenameProfile(size_t slot, const std::u16string& name) {
    return SavedAtOnce(edits::RenameProfile(m_config, slot, name));
}

edits::Outcome MainWindowPages::RemoveProfile(size_t slot) {
    return SavedAtOnce(edits::RemoveProfile(m_config, slot));
}

// The files are written before TakeEdit, and the view refresh and flush request happen even when a
// write failed; the edit is then reported refused with the first failed file's reason.
edits::Outcome MainWindowPages::SavedAtOnce(edits::Outcome edit) {
    if (!edit) {
        return edit;
    }
    // The profile set's files are written at once, whatever the mouse holds.
    SaveStatus saved(m_config.ConfigFilePath(), m_config.SaveCurrentProfileSetting());
    // SaveStatus gathers the config-file result and the profile results, and FirstFailure picks
    // the earliest failure among them.
    saved.Add(m_config.SaveAllProfiles());
    TakeEdit(edit);
    if (const SaveStatus::File* failed = saved.FirstFailure()) {
        edit.refused = edits::Fault::Input;
        edit.reason = failed->status.reason();
    }
    return edit;
}

Status MainWindowPages::ExportProfile(size_t slot, const std::filesystem::path& file) {
    return m_config.SaveProfileFile(slot, file);
}

std::vector<size_t> MainWindowPages::ShownProfileSlots() const {
    std::vector<size_t> slots;
    // Slots come in show-list order, ProfileShowCount of them, so list position n maps to the slot
    // at index n.
    for (size_t n = 0; n < m_config.ProfileShowCount(); ++n) {
        slots.push_back(m_config.ProfileShowList(n));
    }
    return slots;
}

std::u16string MainWindowPages::ProfileName(size_t slot) const {
    // A slot past kProfileCount gives an empty name rather than reaching Profile.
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
    // The request above starts the flush timer; killing it keeps that timer from running a second
    // flush after FlushChanges has sent the changes.
    m_scheduler.KillTimer(kTimerFlush);
    m_engine.FlushChanges();
}

void MainWindowPages::MarkChanged(unsigned changes) {
    m_engine.MarkChanges(changes);
}

void MainWindowPages::ShowSection(pages::Section section, bool shown) {
    // The section's enumerator indexes MainWindowSections, and an index past the end is ignored;
    // the matching section's collection number then selects the window's control list.
    const auto index = static_cast<size_t>(section);
    const auto sections = MainWindowSections();
    if (index >= sections.size()) {
        return;
    }
    for (const auto& control : m_window.Controls(static_cast<int>(sections[index].collection))) {
        // Null entries in the collection are skipped, so only created controls change visibility.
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

void MainWindowPages::OpenPopup(int slot, std::unique_ptr<ui::CWndPopup> popup,
                                ui::Point clientTopLeft, ui::PopupEvents events) {
    // The slot's earlier popup is closed first, so each slot holds at most one popup.
    m_window.ClosePopup(slot);
    const ui::Point at = ui::CurrentHost().ClientToScreen(m_window.Handle(), clientTopLeft);
    // The popup sizes itself to its rows; the rectangle gives only its corner.
    const int side = ui::Scaled(300);
    const ui::WindowHandle window =
        ui::CWndPopup::Open(std::move(popup), m_window.Handle(),
                            {at.x, at.y, at.x + side, at.y + side}, std::move(events));
    m_window.SetPopup(slot, window);
}

void MainWindowPages::ClosePopups() {
    for (int slot = 0; slot < ui::CDlgBase::kPopupSlotCount; ++slot) {
        m_window.ClosePopup(slot);
    }
}

// Starting a timer that is already listed does not add it twice, so each id appears at most once
// in m_oneShotTimers.
void MainWindowPages::StartOneShotTimer(int timer, unsigned ms) {
    m_scheduler.StartTimer(timer, ms);
    if (std::find(m_oneShotTimers.begin(), m_oneShotTimers.end(), timer) == m_oneShotTimers.end()) {
        m_oneShotTimers.push_back(timer);
    }
}

// Only timers started through StartOneShotTimer are killed here; any other id is left to its
// owner.
void MainWindowPages::StopTimer(int timer) {
    const auto found = std::find(m_oneShotTimers.begin(), m_oneShotTimers.end(), timer);
    if (found != m_oneShotTimers.end()) {
        m_oneShotTimers.erase(found);
        m_scheduler.KillTimer(timer);
    }
}

// Unknown timers return false so the caller can handle them elsewhere; a listed timer is removed
// and killed before the pages run, so a page may start it again from its handler, and true is
// returned even when no page claims it.
bool MainWindowPages::OnTimer(int timer) {
    if (!IsCreated()) {
        return false;
    }
    const auto found = std::find(m_oneShotTimers.begin(), m_oneShotTimers.end(), timer);
    if (found == m_oneShotTimers.end()) {
        return false;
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
