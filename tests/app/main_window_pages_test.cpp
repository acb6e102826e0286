// The main window's controls and pages: every control of the layout made by the factory, the
// wiring that refuses a layout without a control a page needs, the handlers bound to every
// interactive control, the section tabs, the profile tabs, the apply command, and each page's
// part of the view and of applying the controls to the profile.
#include "app/main_window_pages.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "model/dpi_levels.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/skin_resources.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/vertical_slider_control.h"

namespace ostrel::app {
namespace {

using pages::Section;

// Gives "id" alone for an untagged place and "id/tag" otherwise, the same form the wiring failure
// messages use, as in 1028/2015.
std::string Name(const ControlPlace& place) {
    return std::to_string(place.id) + (place.tag != 0 ? "/" + std::to_string(place.tag) : "");
}

// Whether `control` is of the class the layout names.
bool IsOfClass(const ui::CControlBase* control, ControlClass cls) {
    // Each case tests the layout's class with a dynamic_cast, so a control of a class derived from
    // the one named also passes.
    switch (cls) {
        case ControlClass::CStaticImage:
            return dynamic_cast<const ui::CStaticImage*>(control) != nullptr;
        case ControlClass::CStaticText:
            return dynamic_cast<const ui::CStaticText*>(control) != nullptr;
        case ControlClass::CBattery:
            return dynamic_cast<const ui::CBattery*>(control) != nullptr;
        case ControlClass::CPowerManageButton:
            return dynamic_cast<const ui::CPowerManageButton*>(control) != nullptr;
        case ControlClass::CCheckButton:
            return dynamic_cast<const ui::CCheckButton*>(control) != nullptr;
        case ControlClass::CImageButton:
            return dynamic_cast<const ui::CImageButton*>(control) != nullptr;
        case ControlClass::CTabControl:
            return dynamic_cast<const ui::CTabControl*>(control) != nullptr;
        case ControlClass::CComboButton:
            return dynamic_cast<const ui::CComboButton*>(control) != nullptr;
        case ControlClass::CLinkButton:
            return dynamic_cast<const ui::CLinkButton*>(control) != nullptr;
        case ControlClass::CRadioButton:
            return dynamic_cast<const ui::CRadioButton*>(control) != nullptr;
        case ControlClass::CDPIRadioButton:
            return dynamic_cast<const ui::CDPIRadioButton*>(control) != nullptr;
        case ControlClass::CColorSelectButton:
            return dynamic_cast<const ui::CColorSelectButton*>(control) != nullptr;
        case ControlClass::CColorSelectCheckButton:
            return dynamic_cast<const ui::CColorSelectCheckButton*>(control) != nullptr;
        case ControlClass::CSliderControl:
            return dynamic_cast<const ui::CSliderControl*>(control) != nullptr;
        case ControlClass::CVerticalSliderControl:
            return dynamic_cast<const ui::CVerticalSliderControl*>(control) != nullptr;
        case ControlClass::CDPIValueShowControl:
            return dynamic_cast<const ui::CDPIValueShowControl*>(control) != nullptr;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

class MainWindowPagesTest : public MainWindowTest {
protected:
    template <class Control>
    Control* Get(COstrelDlg& window, int id, int tag = 0) {
        // A missing control records a failure that names the id, yet the helper still returns.
        Control* control = window.Pages().Controls().Find<Control>(id, tag);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Clicks the centre of the control's bounds through the host, so the click goes through the
    // window's hit testing, unlike calling a handler directly.
    void ClickOn(COstrelDlg& window, const ui::CControlBase& control) {
        const ui::Rect r = control.GetBounds();
        m_host.Click(window.Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    ProfileRecord& Current(COstrelDlg& window) { return window.Config().CurrentRecord(); }
    std::u16string& Setting(COstrelDlg& window, ProfileSetting setting) {
        return At(Current(window).settings, setting).value;
    }

    std::vector<uint8_t> Commands() {
        std::vector<uint8_t> commands;
        for (const ReceivedFrame& frame : mouse->Frames())
            commands.push_back(frame.bytes[kFrameCommand]);
        return commands;
    }
};

TEST_F(MainWindowPagesTest, EveryControlOfTheLayoutIsMadeWithItsClassInItsCollection) {
    Run([&](COstrelDlg& window) {
        const auto& made = window.Pages().Controls().All();
        // One control is made for each place in the layout, no more and no fewer.
        ASSERT_EQ(made.size(), MainWindowControls().size());
        for (const auto& [place, control] : made) {
            SCOPED_TRACE(Name(*place));
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(IsOfClass(control, place->cls));
            // Each control must also sit in the window's collection that its place names; sections
            // show and hide by these collections.
            const auto& collection = window.Controls(static_cast<int>(place->collection));
            EXPECT_TRUE(std::any_of(collection.begin(), collection.end(),
                                    [&](const auto& c) { return c.get() == control; }));
            // The drop-downs that share an id take their tags as their own.
            const bool tagged =
                dynamic_cast<const ui::CComboButton*>(control) != nullptr && place->tag != 0;
            // For example, a drop-down placed with id 1028 and tag 2015 reports Id() 2015, while
            // every other control reports its place's id.
            EXPECT_EQ(control->Id(), tagged ? place->tag : place->id);
        }
        window.Exit();
    });
}

// The events of a control that its window must handle, by the class the layout names: every
// interactive control has a handler for each. Pictures, texts and the battery only show
// something, and so do the headings above the mouse, profile, battery and function areas.
std::vector<std::string> NeededEvents(const ControlPlace& place, const ui::CControlBase& control) {
    // Returns the names of the events whose bound flag is false, so an empty result means every
    // needed handler is present.
    const auto needs = [](std::initializer_list<std::pair<const char*, bool>> events) {
        std::vector<std::string> missing;
        for (const auto& [name, bound] : events) {
            if (!bound) {
                missing.push_back(name);
            }
        }
        return missing;
    };
    // Tab controls need a right-click handler as well, colour check buttons a double-click
    // handler, and both slider classes a change handler; every other interactive class needs only
    // a click handler.
    switch (place.cls) {
        case ControlClass::CStaticImage:
        case ControlClass::CStaticText:
        case ControlClass::CBattery:
            return {};
        case ControlClass::CTabControl: {
            const auto& tab = dynamic_cast<const ui::CTabControl&>(control);
            return needs({{"Click", bool(tab.onClick)}, {"RightClick", bool(tab.onRightClick)}});
        }
        case ControlClass::CColorSelectCheckButton:
            return needs(
                {{"Click", bool(control.onClick)}, {"DoubleClick", bool(control.onDoubleClick)}});
        case ControlClass::CSliderControl: {
            const auto& slider = dynamic_cast<const ui::CSliderControl&>(control);
            return needs({{"Click", bool(slider.onClick)}, {"Change", bool(slider.onChange)}});
        }
        case ControlClass::CVerticalSliderControl: {
            const auto& slider = dynamic_cast<const ui::CVerticalSliderControl&>(control);
            return needs({{"Click", bool(slider.onClick)}, {"Change", bool(slider.onChange)}});
        }
        case ControlClass::CCheckButton:
            // The check buttons whose ids fall from kIdHeadingMouse through kIdHeadingFunctions
            // are headings and need no handler.
            if (place.id >= kIdHeadingMouse && place.id <= kIdHeadingFunctions) {
                return {};
            }
            return needs({{"Click", bool(control.onClick)}});
        default:
            return needs({{"Click", bool(control.onClick)}});
    }
}

// Every interactive control has its handlers; a control added without one fails the test, and
// a control that only shows something has none.
TEST_F(MainWindowPagesTest, EveryInteractiveControlHasItsHandlersAndNoOtherHasAny) {
    Run([&](COstrelDlg& window) {
        std::set<std::string> missing;
        std::set<std::string> boundButInert;
        for (const auto& [place, control] : window.Pages().Controls().All()) {
            ASSERT_NE(control, nullptr);
            // This matches the cases for which NeededEvents returns nothing, so a control is never
            // counted both as inert and as missing an event.
            const bool inert = place->cls == ControlClass::CStaticImage ||
                               place->cls == ControlClass::CStaticText ||
                               place->cls == ControlClass::CBattery ||
                               (place->cls == ControlClass::CCheckButton &&
                                place->id >= kIdHeadingMouse && place->id <= kIdHeadingFunctions);
            if (inert && control->HasEventHandlers()) {
                boundButInert.insert(Name(*place));
            }
            if (!inert && !control->HasEventHandlers()) {
                // A control with no handler at all is reported even when its class needs nothing
                // by name.
                missing.insert(Name(*place) + " (nothing)");
            }
            for (const std::string& event : NeededEvents(*place, *control)) {
                missing.insert(Name(*place) + " " + event);
            }
        }
        // Sets keep the report sorted and free of duplicates, so every missing handler is listed
        // once.
        EXPECT_TRUE(missing.empty()) << "without a handler: " << ::testing::PrintToString(missing);
        EXPECT_TRUE(boundButInert.empty())
            << "handlers on controls that only show: " << ::testing::PrintToString(boundButInert);
        window.Exit();
    });
}

// A window for the wiring test: the layout's controls are made into it without a screen.
class CBareWindow : public ui::CDlgBase {
public:
    // The window has no parent and creates no controls itself, so the only controls it holds are
    // those LayoutControls::Create makes from a list of places.
    CBareWindow() : CDlgBase(ui::kIdTemplateMain, ui::kNoWindow) {}
    void DrawContent(ui::SkinPainter&, const ui::Rect&) override {}
    void CreateControls(ui::Rect) override {}
};

TEST_F(MainWindowPagesTest, AControlTheLayoutLacksOrHasOfAnotherClassFailsTheWiringByName) {
    const std::span<const ControlPlace> layout = MainWindowControls();
    // Drops only the place that matches both id and tag, so one of several drop-downs that share
    // an id can be removed on its own.
    const auto without = [&](int id, int tag) {
        std::vector<ControlPlace> places;
        for (const ControlPlace& place : layout) {
            if (place.id != id || place.tag != tag) {
                places.push_back(place);
            }
        }
        return places;
    };
    // Changes the class of every place with that id, whatever its tag.
    const auto retyped = [&](int id, ControlClass cls) {
        std::vector<ControlPlace> places(layout.begin(), layout.end());
        for (ControlPlace& place : places) {
            if (place.id == id) {
                place.cls = cls;
            }
        }
        return places;
    };
    // A case with no failure text must wire successfully; otherwise the exact reason is compared.
    const struct {
        const char* name;
        std::vector<ControlPlace> places;
        std::optional<std::string> failure;
    } cases[] = {
        {"the program's layout", std::vector<ControlPlace>(layout.begin(), layout.end()),
         std::nullopt},
        {"a page's control missing", without(kIdPowerDial, 0),
         "the main window's layout has no control 3500 (a CPowerManageButton)"},
        {"one of the drop-downs that share an id missing", without(kIdButtonFunction, 2015),
         "the main window's layout has no control 1028/2015 (a CComboButton)"},
        {"a control of another class", retyped(kIdApply, ControlClass::CStaticText),
         "control 2047 of the main window's layout is a CStaticText, not a CImageButton"},
        {"a control of the window's own missing", without(kIdVersion, 0),
         "the main window's layout has no control 3021 (a CStaticText)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBareWindow window;
        const LayoutControls controls = LayoutControls::Create(window, c.places);
        const Result<WindowControls> wired = WireWindowControls(controls);
        // When ok() does not match, the failure reason is printed next to the assertion.
        ASSERT_EQ(wired.ok(), !c.failure.has_value()) << (wired.ok() ? "" : wired.reason());
        if (c.failure) {
            EXPECT_EQ(wired.reason(), *c.failure);
        } else {
            // On success, the wired pointers are the very controls found by id, with function 8
            // found under tag kButtonFunctionFirst + 8.
            EXPECT_EQ(wired->power.dial, controls.Find<ui::CPowerManageButton>(kIdPowerDial));
            EXPECT_EQ(wired->buttons.functions[8],
                      controls.Find<ui::CComboButton>(kIdButtonFunction, kButtonFunctionFirst + 8));
        }
    }
}

// Opening a section keeps the first open section from its own list and closes the other sections
// that are open; closing one touches nothing else; a section whose list has none open leaves the
// others as they were.
TEST_F(MainWindowPagesTest, ASectionTabKeepsAtMostOneOtherSectionOfItsListOpen) {
    const struct {
        const char* name;
        std::set<Section> open;
        Section clicked;
        std::set<Section> after;
    } cases[] = {
        {"opened, it keeps the first open one of its list",
         {Section::Dpi, Section::Lighting},
         Section::Pointer,
         {Section::Dpi, Section::Pointer}},
        {"closed, it changes no other tab",
         {Section::Dpi, Section::Lighting},
         Section::Dpi,
         {Section::Lighting}},
        {"the first open one of its list is not the first of the window",
         {Section::Lighting, Section::PollingRate, Section::Debounce},
         Section::Dpi,
         {Section::Dpi, Section::Lighting}},
        {"none of its list open: nothing else changes",
         {Section::Pointer, Section::Debounce},
         Section::LiftOff,
         {Section::Pointer, Section::LiftOff, Section::Debounce}},
        {"the first open one in its list's order is kept",
         {Section::PollingRate, Section::LiftOff},
         Section::Lighting,
         {Section::Lighting, Section::PollingRate}},
    };
    Run([&](COstrelDlg& window) {
        const auto sections = MainWindowSections();
        const auto tabOf = [&](Section s) {
            return Get<ui::CCheckButton>(window, sections[static_cast<size_t>(s)].tabId);
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case first sets every tab from its open set and refreshes, so the sections'
            // visibility matches the tabs before the click.
            for (int i = 0; i < pages::kSectionCount; ++i) {
                tabOf(static_cast<Section>(i))->SetChecked(c.open.count(static_cast<Section>(i)));
            }
            window.RefreshView();
            // For example, in the first case Dpi and Lighting are open and Pointer is clicked; Dpi
            // is the first open one in Pointer's list, so it stays and Lighting closes.
            ClickOn(window, *tabOf(c.clicked));
            for (int i = 0; i < pages::kSectionCount; ++i) {
                const auto section = static_cast<Section>(i);
                const bool open = c.after.count(section) != 0;
                EXPECT_EQ(tabOf(section)->Checked() != 0, open) << "tab " << i;
                // Every control of the section follows its tab.
                for (const auto& control : window.Controls(
                         static_cast<int>(sections[static_cast<size_t>(i)].collection))) {
                    EXPECT_EQ(control->Visible() != 0, open) << "control " << control->Id();
                }
            }
        }
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, ClickingProfileTab2051MakesSlot2CurrentAndSendsOnlyWhatDiffers) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        ConfigStore& config = window.Config();
        // Slot 2 is copied from slot 0 and then differs only in its name and DPI enable mask, so
        // the flush should send only the DPI levels command.
        config.Profile(2) = config.Profile(0);
        At(config.Profile(2).settings, ProfileSetting::ProfileName).value = u"Third";
        config.Profile(2).DPIOffOnFlagValue = 0x0F;
        window.RefreshView();
        auto* tab = Get<ui::CTabControl>(window, 2051);
        // The tab for slot 2 must already be displayed, since the click goes to its on-screen
        // position.
        ASSERT_TRUE(tab->IsDisplayed()) << "slot 2 is shown on a fresh installation";
        EXPECT_EQ(tab->GetText(), u"Third");
        mouse->ClearFrames();

        ClickOn(window, *tab);
        EXPECT_EQ(config.CurrentProfile(), 2u);
        EXPECT_EQ(window.Pages().Profiles().Tabs().Selected(), 2);
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdProfileName)->GetText(), u"Third");
        // Switching profiles only starts the flush timer; the frame goes out once kFlushDelayMs
        // has passed.
        EXPECT_TRUE(mouse->Frames().empty()) << "nothing before the flush timer";
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels});
        // The virtual mouse saw no frame that broke its protocol rules.
        EXPECT_TRUE(mouse->Violations().empty());
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, ApplySendsAtOnceAndNothingWhenNothingChanged) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        mouse->ClearFrames();
        const int progressBefore = otherModalRuns;
        ClickOn(window, *Get<ui::CImageButton>(window, kIdApply));
        // With nothing changed, applying sends no frame and opens no progress dialog.
        EXPECT_TRUE(mouse->Frames().empty());
        EXPECT_EQ(otherModalRuns, progressBefore) << "no progress dialog";

        Current(window).DPIOffOnFlagValue = 0x07;
        ClickOn(window, *Get<ui::CImageButton>(window, kIdApply));
        // A change is sent at once with the progress dialog, and applying clears the pending
        // change, so the flush timer sends nothing afterwards.
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels}) << "without waiting";
        EXPECT_EQ(otherModalRuns, progressBefore + 1) << "the progress dialog";
        mouse->ClearFrames();
        m_host.Advance(kFlushDelayMs);
        EXPECT_TRUE(mouse->Frames().empty()) << "no second flush";
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, ApplyingAfterARefreshKeepsTheProfileButNormalisesWhatTheFilesAllow) {
    const struct {
        const char* name;
        ProfileSetting setting;
        std::u16string stored;
        std::u16string applied;
    } cases[] = {
        {"debounce in whole steps of 2 ms", ProfileSetting::KeyDebounce, u"13", u"12"},
        {"debounce within the slider", ProfileSetting::KeyDebounce, u"50", u"30"},
        {"lift-off other than 1 is 2", ProfileSetting::LiftDetectionHeight, u"5", u"2"},
        {"lift-off 1 stays", ProfileSetting::LiftDetectionHeight, u"1", u"1"},
        {"X_DPI 0-5 stays", ProfileSetting::X_DPI, u"3", u"3"},
        {"X_DPI otherwise 6", ProfileSetting::X_DPI, u"9", u"6"},
        {"the tilt takes the wheel speed", ProfileSetting::TiltSpeed, u"2", u"4"},
        {"pointer speed within its 11 steps", ProfileSetting::PointerSpeed, u"12", u"10"},
        {"power-down time stays as stored", ProfileSetting::PowerDownTime, u"15", u"15"},
        {"a switch other than 1 is off", ProfileSetting::MotionWakeup, u"7", u"0"},
    };
    Run([&](COstrelDlg& window) {
        // Defaults come back unchanged.
        window.RefreshView();
        const ProfileRecord before = Current(window);
        window.Pages().ApplyToProfile();
        EXPECT_EQ(Current(window), before);

        for (const auto& c : cases) {
            // Every case starts from the defaults with the wheel speed set to 4, which is the
            // value the tilt case expects to take.
            Current(window) = before;
            Setting(window, ProfileSetting::ScrollWheelSpeed) = u"4";
            // For example, a stored debounce of 13 comes back as 12 in 2 ms steps, 50 is clamped
            // to 30, and a pointer speed of 12 comes back as 10, the last of its 11 steps.
            Setting(window, c.setting) = c.stored;
            window.RefreshView();
            window.Pages().ApplyToProfile();
            EXPECT_EQ(Setting(window, c.setting), c.applied) << c.name;
        }
        Setting(window, ProfileSetting::PowerDownTime) = u"8";
        window.RefreshView();
        // A power-down time of 8 puts the dial on 8 and writes it into the dial's caption.
        EXPECT_EQ(Get<ui::CPowerManageButton>(window, kIdPowerDial)->SelectedValue(), 8);
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdPowerText)->GetText(), u"Auto sleep (8 min)");
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, TheDpiPageShowsTheCurrentLevelRedAndTheLevelsThatAreOff) {
    Run([&](COstrelDlg& window) {
        ProfileRecord& record = Current(window);
        // Levels 1, 2 and 4 on; position 2 is level 4.
        record.DPIOffOnFlagValue = 0x0B;
        record.CurrentDPILevelValue = 2;
        // Level 4 has index 3 and is given step 5, so its button shows steps.value[5] and its
        // slider stands at 5.
        record.XYSetting[3] = 5;
        window.RefreshView();
        const DpiStepTable& steps = window.Config().StepTable();
        for (int n = 0; n < 8; ++n) {
            SCOPED_TRACE(n);
            // Level n is on when bit n of the mask is set; an off level leaves its button disabled
            // and its check box clear.
            const bool on = (0x0B >> n) & 1;
            auto* level = Get<ui::CDPIRadioButton>(window, kIdDpiLevelFirst + n);
            EXPECT_EQ(Get<ui::CCheckButton>(window, kIdDpiEnableFirst + n)->Checked() != 0, on);
            EXPECT_EQ(level->Disabled() != 0, !on);
            // Every slider offers as many positions as the sensor's step table has entries,
            // whether its level is on or off.
            EXPECT_EQ(Get<ui::CVerticalSliderControl>(window, kIdDpiSliderFirst + n)->ValueCount(),
                      static_cast<int>(steps.count));
        }
        EXPECT_EQ(Get<ui::CDPIRadioButton>(window, kIdDpiLevelFirst + 3)->DpiValue(),
                  static_cast<int>(steps.value[5]));
        EXPECT_EQ(Get<ui::CVerticalSliderControl>(window, kIdDpiSliderFirst + 3)->Value(), 5);
        // Position 2 is level index 3; with only three levels on there is no position 3, so it
        // gives kNoDpiLevel.
        EXPECT_EQ(LevelAtPosition(0x0B, 2), 3);
        EXPECT_EQ(LevelAtPosition(0x0B, 3), kNoDpiLevel);

        // The mouse changed its level: the working position goes into the profile on apply.
        window.SetCurrentLevelPosition(1);
        window.Pages().ApplyToProfile();
        EXPECT_EQ(record.CurrentDPILevelValue, 1);
        EXPECT_EQ(record.DPIOffOnFlagValue, 0x0B);
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, TheLightingPageShowsOnlyWhatTheEffectHas) {
    const struct {
        uint8_t effect;
        size_t slotsShown;
        bool speed, brightness, direction;
    } cases[] = {
        {0, 0, false, false, false},
        {1, 0, true, false, true},
        {2, 7, true, false, false},
        {3, 1, false, true, false},
        {6, 8, false, false, false},
        {7, 2, true, false, false},
        // A code the arrays do not reach (a hand-edited file) shows nothing of an effect.
        {12, 0, false, false, false},
    };
    Run([&](COstrelDlg& window) {
        // For each effect code, the case lists how many colour slots show, counted from the first,
        // and whether speed, brightness and direction controls show.
        for (const auto& c : cases) {
            SCOPED_TRACE(int(c.effect));
            ProfileRecord& record = Current(window);
            record.Lighting1ModeValue[0] = c.effect;
            window.RefreshView();
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(Get<ui::CControlBase>(window, kIdColorSlotFirst + i)->Shown() != 0,
                          static_cast<size_t>(i) < c.slotsShown)
                    << "slot " << i;
            }
            EXPECT_EQ(Get<ui::CControlBase>(window, kIdLightingSpeed)->Shown() != 0, c.speed);
            EXPECT_EQ(Get<ui::CControlBase>(window, kIdSpeedBar)->Shown() != 0, c.speed);
            EXPECT_EQ(Get<ui::CControlBase>(window, kIdLightingBrightness)->Shown() != 0,
                      c.brightness);
            EXPECT_EQ(Get<ui::CControlBase>(window, kIdDirectionUp)->Shown() != 0, c.direction);
            // Applying after any of these views, including the out-of-range code 12, leaves the
            // record unchanged.
            const ProfileRecord before = record;
            window.Pages().ApplyToProfile();
            EXPECT_EQ(record, before);
        }
        // Each effect shows its own values.
        ProfileRecord& record = Current(window);
        // Effect 3 reads its own entries in the brightness and speed arrays, here brightness step
        // 2, which the text shows as 75%.
        record.Lighting1ModeValue[0] = 3;
        record.Lighting1Brightness[3] = 2;
        record.Lighting1Speed[3] = 0;
        window.RefreshView();
        EXPECT_EQ(Get<ui::CSliderControl>(window, kIdLightingBrightness)->Value(), 2);
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdLightingBrightnessText)->GetText(), u"75%");
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, PointerAndPerformancePagesFollowTheirSettings) {
    Run([&](COstrelDlg& window) {
        ProfileRecord& record = Current(window);
        Setting(window, ProfileSetting::ScrollWheelPageEnable) = u"1";
        Setting(window, ProfileSetting::ScrollWheelSpeed) = u"6";
        record.PollingRateValue[0] = 1;
        record.PollingRateName = u"250HZ";
        window.RefreshView();
        auto* wheel = Get<ui::CSliderControl>(window, kIdWheelSpeed);
        // With page scrolling enabled, the wheel speed slider is disabled and the wheel mode shows
        // kWheelPages.
        EXPECT_EQ(wheel->Disabled(), 1) << "page mode";
        // The text shows one more than the stored speed: 6 is shown as 7.
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdWheelSpeedText)->GetText(), u"7");
        EXPECT_EQ(window.Pages().Pointer().WheelMode().Selected(), pages::PointerPage::kWheelPages);
        EXPECT_EQ(window.Pages().Performance().Rates().Selected(), 1);
        EXPECT_EQ(Get<ui::CComboButton>(window, kIdPollingRateCombo)->ValueText(), u"250HZ");
        for (int i = 0; i < 4; ++i) {
            // Only the mark of the selected rate, index 1, is shown among the four.
            EXPECT_EQ(Get<ui::CControlBase>(window, kIdPollingMarkFirst + i)->Shown() != 0, i == 1);
        }
        Setting(window, ProfileSetting::ScrollWheelPageEnable) = u"0";
        record.PollingRateValue[0] = 9;
        window.RefreshView();
        EXPECT_EQ(wheel->Disabled(), 0) << "lines mode";
        // A stored rate of 9, beyond the four choices, selects the last one, index 3.
        EXPECT_EQ(window.Pages().Performance().Rates().Selected(), 3) << "beyond the four";
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, TheBatteryTextHidesWhileCharging) {
    Run([&](COstrelDlg& window) {
        auto* percent = Get<ui::CStaticText>(window, kIdBatteryPercent);
        auto* battery = Get<ui::CBattery>(window, kIdBattery);
        // While charging (the flag is 1), the percentage text is hidden and the battery shows the
        // charge level given as the third argument.
        window.UpdateBattery(40, 1, 50);
        EXPECT_EQ(percent->Visible(), 0);
        EXPECT_EQ(battery->Mode(), ui::CBattery::kCharging);
        EXPECT_EQ(battery->ChargeLevel(), 50);
        // Not charging, the text shows the first argument and the battery icon uses it as its
        // level.
        window.UpdateBattery(40, 0, 75);
        EXPECT_EQ(percent->Visible(), 1);
        EXPECT_EQ(percent->GetText(), u"40%");
        EXPECT_EQ(battery->Level(), 40);
        window.Exit();
    });
}

TEST_F(MainWindowPagesTest, TheWindowDrawsTheControlsOfItsOpenSections) {
    // The real skins are linked into the test folder so the window draws with its pictures and the
    // rendering can be compared with the design picture.
    fs::create_directory_symlink(OSTREL_SKINS_DIR, m_folder.Path() / "skins");
    QImage picture;
    Run([&](COstrelDlg& window) {
        picture = m_host.Render(window.Handle());
        window.Exit();
    });
    const QImage design(QString::fromStdString(
        ui::ResourcePath(ui::kResourceMainWindowPicture, ui::ResourceKind::Bitmap)));
    // The rendering must match the design picture in size, since pixels are compared at the same
    // coordinates.
    ASSERT_EQ(picture.size(), design.size());
    const auto differs = [&](int id) {
        const ControlPlace* place = FindControlPlace(id);
        int count = 0;
        for (int y = place->rect.top; y < place->rect.bottom; ++y) {
            for (int x = place->rect.left; x < place->rect.right; ++x) {
                // Counts the pixels in the control's rectangle whose colour differs, with the
                // alpha byte masked off.
                count += (picture.pixel(x, y) & 0xFFFFFF) != (design.pixel(x, y) & 0xFFFFFF);
            }
        }
        return count;
    };
    // Always shown, and the sections open at the start (DPI, lighting): drawn over the picture.
    for (int id : {kIdDecoration, kIdBattery, kIdPowerDial, kIdMinimise, kIdProfileTabFirst,
                   kIdDpiEnableFirst, kIdDpiSliderFirst, kIdLightingEffect}) {
        EXPECT_GT(differs(id), 0) << id;
    }
    // The pointer section is closed: the picture shows through.
    for (int id : {kIdSystemMouseSettings, kIdAcceleration, kIdWheelLines}) {
        EXPECT_EQ(differs(id), 0) << id;
    }
}

}  // namespace
}  // namespace ostrel::app
