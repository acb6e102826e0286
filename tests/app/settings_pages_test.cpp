// The performance, power and pointer settings of the main window: what each control stores and
// which frames its handler makes the next flush send.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window_pages.h"
#include "main_window_fixture.h"
#include "profile/profile_file.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_text.h"
#include "ui/wnd_popup.h"

namespace ostrel::app {
namespace {

using pages::Section;

// Drives the main window through its controls as a user would, with clicks and drags on the host
// at the controls' own coordinates. It reads back the current profile record and the frames the
// virtual mouse received.
class SettingsPagesTest : public MainWindowTest {
protected:
    template <class Control>
    Control* Get(COstrelDlg& window, int id) {
        // A missing id yields nullptr and fails the current test, which then dereferences it at
        // the call site. The id is printed so the missing control can be found.
        Control* control = window.Pages().Controls().Find<Control>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    void OpenAllSections(COstrelDlg& window) {
        // The view follows the section tabs.
        for (const auto& section : MainWindowSections()) {
            // Checks every section's tab so that every control is laid out. RefreshView is needed
            // afterwards, or bounds and visibility would still reflect the old tabs.
            Get<ui::CCheckButton>(window, section.tabId)->SetChecked(1);
        }
        window.RefreshView();
    }

    void ClickOn(COstrelDlg& window, const ui::CControlBase& control) {
        const ui::Rect r = control.GetBounds();
        // Clicks the centre of the control's bounds, so the click lands inside it whatever its
        // size.
        m_host.Click(window.Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // Drags a slider's thumb to step `step` without letting go.
    void DragTo(COstrelDlg& window, ui::CSliderControl& slider, int step) {
        const ui::Rect thumb = slider.ThumbRect();
        const int y = (thumb.top + thumb.bottom) / 2;
        m_host.MouseMove(window.Handle(), (thumb.left + thumb.right) / 2, y);
        m_host.LButtonDown(window.Handle(), (thumb.left + thumb.right) / 2, y);
        // The press is on the thumb itself, so the slider takes the drag. The move then goes to
        // the x of the target step, at the same y as the press.
        m_host.MouseMove(window.Handle(), slider.StepPositions()[static_cast<size_t>(step)], y);
    }

    void Release(COstrelDlg& window, ui::CSliderControl& slider, int step) {
        const ui::Rect thumb = slider.ThumbRect();
        // The button is released at the target step's x, so the value on release is that step's,
        // whatever the last move was.
        m_host.LButtonUp(window.Handle(), slider.StepPositions()[static_cast<size_t>(step)],
                         (thumb.top + thumb.bottom) / 2);
    }

    // The frames the flush after `ms` sends, by command.
    std::vector<uint8_t> SentAfterFlush() {
        // Frames from earlier actions are dropped first, so only what this flush sends is
        // returned.
        mouse->ClearFrames();
        m_host.Advance(kFlushDelayMs);
        return Commands();
    }

    std::u16string& Setting(COstrelDlg& window, ProfileSetting setting) {
        // Returns a reference into the current record, so tests can both read a setting and change
        // it before a RefreshView.
        return At(window.Config().CurrentRecord().settings, setting).value;
    }
};

TEST_F(SettingsPagesTest, ThePollingRateByButtonOrByListIsStoredSentAndShown) {
    WriteNeedPassword(u"0");
    const struct {
        const char* name;
        bool byList;
        size_t index;
        std::u16string stored;
    } cases[] = {
        {"1000 Hz button", false, 3, u"1000HZ"},
        {"1000 Hz row of the list", true, 3, u"1000Hz"},
        {"500 Hz button", false, 2, u"500HZ"},
        {"125 Hz row of the list", true, 0, u"125Hz"},
    };
    Run([&](COstrelDlg& window) {
        OpenAllSections(window);
        m_host.Advance(100);
        // Each case first moves the mouse to a different rate and flushes that rate. The chosen
        // rate is then a change the next flush has to send.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ProfileRecord& record = window.Config().CurrentRecord();
            // The mouse holds another rate first, so that the choice differs from what it has.
            ClickOn(window, *Get<ui::CRadioButton>(
                                window, kIdPollingRateFirst + static_cast<int>((c.index + 1) % 4)));
            m_host.Advance(kFlushDelayMs);
            // A nonzero byte is written after the index so that the check below shows the handler
            // rewrites all three bytes.
            record.PollingRateValue[1] = 7;
            mouse->ClearFrames();
            if (c.byList) {
                ClickOn(window, *Get<ui::CComboButton>(window, kIdPollingRateCombo));
                ASSERT_EQ(m_host.OpenPopups().size(), 1u);
                const ui::WindowHandle list = m_host.OpenPopups().back();
                const auto* popup = dynamic_cast<ui::CWndPopup*>(m_host.Client(list));
                ASSERT_NE(popup, nullptr);
                ASSERT_EQ(popup->Items().size(), 4u);
                const ui::Rect row = popup->Items()[c.index].rect;
                m_host.Click(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
                // The list's choice reaches the window through a posted message, so it takes
                // effect only once posted messages are delivered.
                m_host.DeliverPosted();
                EXPECT_TRUE(m_host.OpenPopups().empty()) << "the choice closes the list";
            } else {
                ClickOn(window, *Get<ui::CRadioButton>(
                                    window, kIdPollingRateFirst + static_cast<int>(c.index)));
            }
            EXPECT_EQ(record.PollingRateValue,
                      (std::array<uint8_t, 3>{static_cast<uint8_t>(c.index), 0, 0}));
            // A button stores the name in upper-case HZ and a list row stores it as Hz. Either
            // form is also the combo's text.
            EXPECT_EQ(record.PollingRateName, c.stored);
            EXPECT_EQ(Get<ui::CComboButton>(window, kIdPollingRateCombo)->ValueText(), c.stored);
            EXPECT_EQ(window.Pages().Performance().Rates().Selected(), static_cast<int>(c.index));
            // Only the mark beside the chosen rate is shown. The other three are hidden.
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(Get<ui::CControlBase>(window, kIdPollingMarkFirst + i)->Shown() != 0,
                          i == static_cast<int>(c.index));
            }
            EXPECT_TRUE(mouse->Frames().empty()) << "nothing before the flush timer";
            m_host.Advance(kFlushDelayMs);
            EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandPollingRate});
        }
        // The virtual mouse logs any frame that breaks its protocol; none may have been recorded.
        EXPECT_TRUE(mouse->Violations().empty());
        window.Exit();
    });
}

TEST_F(SettingsPagesTest, TheDebounceSliderShowsWhileDraggedAndSendsOnRelease) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        OpenAllSections(window);
        m_host.Advance(100);
        Setting(window, ProfileSetting::KeyDebounce) = u"13";
        window.RefreshView();
        auto* slider = Get<ui::CSliderControl>(window, kIdDebounce);
        auto* text = Get<ui::CStaticText>(window, kIdDebounceText);
        // The stored 13 lies between steps, and the slider shows step 6, read as 12 ms. Step 10
        // below reads 20 ms and stores 20.
        EXPECT_EQ(slider->Value(), 6);
        EXPECT_EQ(text->GetText(), u"12ms");

        mouse->ClearFrames();
        DragTo(window, *slider, 10);
        EXPECT_EQ(text->GetText(), u"20ms");
        // The record already holds the dragged value while the button is still down. Only the
        // frame waits for the release.
        EXPECT_EQ(Setting(window, ProfileSetting::KeyDebounce), u"20");
        m_host.Advance(kFlushDelayMs);
        EXPECT_TRUE(mouse->Frames().empty()) << "dragging sends nothing";
        Release(window, *slider, 10);
        EXPECT_EQ(SentAfterFlush(), std::vector<uint8_t>{kCommandDebounce});

        // Lift-off applies as the release does.
        ClickOn(window, *Get<ui::CRadioButton>(window, kIdLiftOffLow));
        EXPECT_EQ(Setting(window, ProfileSetting::LiftDetectionHeight), u"1");
        EXPECT_EQ(SentAfterFlush(), std::vector<uint8_t>{kCommandLiftOff});
        window.Exit();
    });
}

TEST_F(SettingsPagesTest, ThePowerDialAndTheTwoSwitchesSendTheirFrames) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        OpenAllSections(window);
        m_host.Advance(100);
        auto* dial = Get<ui::CPowerManageButton>(window, kIdPowerDial);
        const ui::Rect r = dial->GetBounds();
        // Every point of the control gives 3 to 10 minutes or nothing.
        std::optional<ui::Point> at8;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (const auto value = dial->ValueAt({x, y})) {
                    EXPECT_GE(*value, 3);
                    EXPECT_LE(*value, 10);
                    if (*value == 8 && !at8) {
                        at8 = ui::Point{x, y};
                    }
                }
            }
        }
        ASSERT_TRUE(at8.has_value());
        mouse->ClearFrames();
        m_host.Click(window.Handle(), at8->x, at8->y);
        EXPECT_EQ(Setting(window, ProfileSetting::PowerDownTime), u"8");
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdPowerText)->GetText(), u"Auto sleep (8 min)");
        EXPECT_EQ(SentAfterFlush(), std::vector<uint8_t>{kCommandPower});

        const std::u16string lighting = Setting(window, ProfileSetting::MoveLightingOnOffMode);
        ClickOn(window, *Get<ui::CCheckButton>(window, kIdMovementLighting));
        EXPECT_NE(Setting(window, ProfileSetting::MoveLightingOnOffMode), lighting);
        // The moving light switch sends the power frame, the same frame the dial sends. The motion
        // wake-up switch below has its own command.
        EXPECT_EQ(SentAfterFlush(), std::vector<uint8_t>{kCommandPower});

        const std::u16string wakeup = Setting(window, ProfileSetting::MotionWakeup);
        ClickOn(window, *Get<ui::CCheckButton>(window, kIdMotionWakeup));
        EXPECT_NE(Setting(window, ProfileSetting::MotionWakeup), wakeup);
        EXPECT_EQ(SentAfterFlush(), std::vector<uint8_t>{kCommandMotionWakeup});
        window.Exit();
    });
}

TEST_F(SettingsPagesTest, PointerPreferencesSendNothingAndReachTheSlotFileWithTheDelayedSave) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        OpenAllSections(window);
        m_host.Advance(100);
        // Line mode is set first so that the wheel slider is enabled for the drags that follow.
        Setting(window, ProfileSetting::ScrollWheelPageEnable) = u"0";
        window.RefreshView();
        auto* wheel = Get<ui::CSliderControl>(window, kIdWheelSpeed);
        mouse->ClearFrames();

        DragTo(window, *wheel, 7);
        // The text shows the step plus one: step 7 reads 8, and the setting stores 7.
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdWheelSpeedText)->GetText(), u"8");
        Release(window, *wheel, 7);
        EXPECT_EQ(Setting(window, ProfileSetting::ScrollWheelSpeed), u"7");
        EXPECT_EQ(Setting(window, ProfileSetting::TiltSpeed), u"7") << "the tilt follows";

        // Held, the slider follows the mouse also outside itself.
        DragTo(window, *wheel, 2);
        const ui::Rect bounds = wheel->GetBounds();
        m_host.MouseMove(window.Handle(), bounds.right + 40, bounds.bottom + 30);
        // While the button is held, a move past the slider's right end leaves the value at step 9,
        // read as 10, instead of dropping the drag.
        EXPECT_EQ(wheel->Value(), 9);
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdWheelSpeedText)->GetText(), u"10");
        m_host.MouseMove(window.Handle(), wheel->StepPositions()[7], bounds.bottom + 30);
        Release(window, *wheel, 7);
        EXPECT_EQ(wheel->Value(), 7);

        auto* pointer = Get<ui::CSliderControl>(window, kIdPointerSpeed);
        DragTo(window, *pointer, 10);
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdPointerSpeedText)->GetText(), u"11");
        Release(window, *pointer, 10);

        // Page mode disables the wheel slider and line mode enables it again. The last click
        // leaves page mode on, so the saved setting is 1.
        ClickOn(window, *Get<ui::CRadioButton>(window, kIdWheelPages));
        EXPECT_EQ(wheel->Disabled(), 1) << "page mode";
        EXPECT_EQ(Setting(window, ProfileSetting::ScrollWheelPageEnable), u"1");
        ClickOn(window, *Get<ui::CRadioButton>(window, kIdWheelLines));
        EXPECT_EQ(wheel->Disabled(), 0) << "lines mode";
        ClickOn(window, *Get<ui::CRadioButton>(window, kIdWheelPages));
        ClickOn(window, *Get<ui::CCheckButton>(window, kIdAcceleration));

        // None of these settings reaches the mouse through a flush. The slot file gets them only
        // once the delayed save has run.
        m_host.Advance(kFlushDelayMs);
        EXPECT_TRUE(mouse->Frames().empty()) << "the mouse has no use for them";
        m_host.Advance(kDelayedSaveMs);
        const auto lines = ReadTextFile(window.Config().ProfileSlotPath(0));
        ASSERT_TRUE(lines);
        const auto saved = ParseProfileFile(*lines);
        ASSERT_TRUE(saved) << saved.reason();
        // The file parses back to the whole current record, so the save lost none of the record's
        // other fields.
        EXPECT_EQ(*saved, window.Config().CurrentRecord());
        EXPECT_EQ(At(saved->settings, ProfileSetting::ScrollWheelSpeed).value, u"7");
        EXPECT_EQ(At(saved->settings, ProfileSetting::TiltSpeed).value, u"7");
        EXPECT_EQ(At(saved->settings, ProfileSetting::PointerSpeed).value, u"10");
        EXPECT_EQ(At(saved->settings, ProfileSetting::ScrollWheelPageEnable).value, u"1");
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app

namespace ostrel::app {
namespace {

// Each control that draws only a picture carries a name that assistive tools can read. The names
// are the English ones.
TEST_F(SettingsPagesTest, PictureOnlyControlsAreNamedForAssistiveTechnology) {
    const struct {
        int id;
        std::u16string name;
    } cases[] = {
        {kIdPollingRateFirst + 2, u"500 Hz"},
        {kIdLiftOffLow, u"Lift-off distance 1 mm"},
        {kIdDebounce, u"Button debounce"},
        {kIdPowerDial, u"Power-down time"},
        {kIdMovementLighting, u"Moving light"},
        {kIdMotionWakeup, u"Motion wake-up"},
        {kIdWheelSpeed, u"Wheel speed"},
        {kIdWheelPages, u"Scroll by pages"},
        {kIdAcceleration, u"Pointer acceleration"},
        {kIdProfileAdd, u"Add Profile"},
        {kIdProfileEditName, u"Rename"},
        {kIdProfileListButton, u"Profiles"},
    };
    Run([&](COstrelDlg& window) {
        for (const auto& c : cases) {
            EXPECT_EQ(Get<ui::CControlBase>(window, c.id)->AccessibleName(), c.name) << c.id;
        }
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app
