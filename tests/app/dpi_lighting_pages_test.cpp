// The DPI and lighting pages driven through the main window on the virtual mouse: switching
// levels on and off, the sliders, the value dialog, the colour slots and their rules, the effect
// list and the colour palette.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/number_text.h"
#include "device/report_blocks.h"
#include "main_window_fixture.h"
#include "model/dpi_levels.h"
#include "pages/color_palette_dlg.h"
#include "pages/dpi_value_setting_dlg.h"
#include "ui/attention_dlg.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/progress_bar_dlg.h"
#include "ui/slider_control.h"
#include "ui/static_text.h"
#include "ui/vertical_slider_control.h"

namespace ostrel::app {
namespace {

using pages::Section;

// Virtual-key codes of the Left and Right arrow keys, sent to the value dialog to step through the
// table.
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;

class DpiLightingPagesTest : public MainWindowTest {
protected:
    // Looks a control up by id among the pages' controls. A missing one records a failure naming
    // the id and comes back null.
    template <class Control>
    Control* Get(COstrelDlg& window, int id) {
        Control* control = window.Pages().Controls().Find<Control>(id, 0);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Integer midpoint of the control's bounds, in the main window's client coordinates, where
    // ClickOn clicks.
    ui::Point Centre(const ui::CControlBase& control) {
        const ui::Rect r = control.GetBounds();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void ClickOn(COstrelDlg& window, const ui::CControlBase& control) {
        const ui::Point p = Centre(control);
        m_host.Click(window.Handle(), p.x, p.y);
    }

    // The record every test edits and checks: the one the window's config holds as current.
    ProfileRecord& Current(COstrelDlg& window) { return window.Config().CurrentRecord(); }

    // Runs the main window with the mouse online; other modal windows go to `nested` while it is
    // set (it must end them), else they end with OK.
    void RunOnline(const std::function<void(COstrelDlg&)>& during) {
        WriteNeedPassword(u"0");
        Run([&](COstrelDlg& window) {
            // Counts every modal run in otherModalRuns. A flush's progress dialog always ends with
            // OK, even while nested is set, so only the pages' dialogs reach the test.
            m_host.SetModalHandler([this](testing::HeadlessHost& host, ui::WindowHandle modal) {
                ++otherModalRuns;
                // The progress dialog of a flush is no dialog of the pages.
                const bool progress =
                    dynamic_cast<ui::CProgressBarDlg*>(host.Client(modal)) != nullptr;
                if (nested && !progress) {
                    nested(modal);
                } else {
                    host.EndModal(modal, ui::kIdOk);
                }
            });
            // Lets startup settle, then drops the frames it sent so that Commands() sees only what
            // `during` causes. Exit afterwards ends Run.
            m_host.Advance(100);
            mouse->ClearFrames();
            during(window);
            window.Exit();
        });
    }

    // Casts the modal window's client to the expected dialog. On a mismatch the failure names the
    // actual type, or "none" when the window has no client.
    template <class Dialog>
    Dialog* DialogOf(ui::WindowHandle modal) {
        auto* dialog = dynamic_cast<Dialog*>(m_host.Client(modal));
        EXPECT_NE(dialog, nullptr)
            << (m_host.Client(modal) ? typeid(*m_host.Client(modal)).name() : "none");
        return dialog;
    }

    // Empty by default, so modal windows end with OK until a test sets it.
    std::function<void(ui::WindowHandle)> nested;
};

// Positions count enabled levels. In the first case 0x0B enables levels 1, 2 and 4, so position 2
// is level 4. Turning level 2 off leaves 0x09, levels 1 and 4, where level 4 is now position 1.
TEST_F(DpiLightingPagesTest, SwitchingLevelsKeepsTheCurrentLevelAndTheLastLevelStaysOn) {
    const struct {
        const char* name;
        uint8_t mask;
        uint8_t position;
        size_t level;  // 0-7, the box clicked
        uint8_t maskAfter;
        uint8_t positionAfter;
    } cases[] = {
        {"level 4 current, level 2 off: level 4 stays current", 0x0B, 2, 1, 0x09, 1},
        {"level 4 current, level 3 on: level 4 stays current", 0x09, 1, 2, 0x0D, 2},
        {"level 2 current and switched off: level 1", 0x0B, 1, 1, 0x09, 0},
        {"level 1 current and switched off: level 2", 0x07, 0, 0, 0x06, 0},
        {"a level above the current one changes no position", 0x03, 0, 5, 0x23, 0},
        {"a level below the current one on: the position grows", 0x0C, 1, 0, 0x0D, 2},
        {"the only level stays on", 0x04, 0, 2, 0x04, 0},
    };
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Dpi, true);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ProfileRecord& record = Current(window);
            record.DPIOffOnFlagValue = c.mask;
            record.CurrentDPILevelValue = c.position;
            window.RefreshView();
            // Waits out the flush delay before clearing the frames, so whatever the setup sent is
            // gone and only the click's command is counted.
            m_host.Advance(kFlushDelayMs);
            mouse->ClearFrames();
            // The 0-based level the position points at, compared with the clicked box index and
            // with radio buttons 0 to 7.
            const uint8_t currentBefore = LevelAtPosition(c.mask, c.position);

            auto* box =
                Get<ui::CCheckButton>(window, kIdDpiEnableFirst + static_cast<int>(c.level));
            ClickOn(window, *box);
            EXPECT_EQ(record.DPIOffOnFlagValue, c.maskAfter);
            EXPECT_EQ(record.CurrentDPILevelValue, c.positionAfter);
            EXPECT_EQ(box->Checked() != 0, ((c.maskAfter >> c.level) & 1) != 0);
            const uint8_t current = LevelAtPosition(c.maskAfter, c.positionAfter);
            // When the clicked box is the current level itself, the current level moves (to level
            // 1 in case 3, to level 2 in case 4). So identity is checked only for other boxes.
            if (c.level != currentBefore) {
                EXPECT_EQ(current, currentBefore) << "the current level keeps its identity";
            }
            // Exactly one radio button, the current level's, has red text.
            for (int n = 0; n < 8; ++n) {
                EXPECT_EQ(Get<ui::CDPIRadioButton>(window, kIdDpiLevelFirst + n)->TextColor() ==
                              ui::Rgb(255, 0, 0),
                          n == current)
                    << "level " << n;
            }
            m_host.Advance(kFlushDelayMs);
            // Only the last case leaves the mask unchanged, because the single enabled level
            // cannot be turned off, and then nothing is sent. Every other click sends one
            // DPI-levels command.
            const bool refused = c.mask == c.maskAfter;
            EXPECT_EQ(Commands(),
                      refused ? std::vector<uint8_t>{} : std::vector<uint8_t>{kCommandDpiLevels});
        }
    });
}

TEST_F(DpiLightingPagesTest, ADraggedSliderSendsOnlyAfterItsRelease) {
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Dpi, true);
        window.RefreshView();
        auto* slider = Get<ui::CVerticalSliderControl>(window, kIdDpiSliderFirst + 1);
        const int before = slider->Value();
        const ui::Rect r = slider->GetBounds();
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        m_host.MouseMove(window.Handle(), x, y);
        m_host.LButtonDown(window.Handle(), x, y);
        // Drags the thumb to 2 px below the slider's top, which must change its value.
        m_host.MouseMove(window.Handle(), x, r.top + 2);
        m_host.Advance(200);
        EXPECT_TRUE(mouse->Frames().empty()) << "nothing while the thumb moves";
        const int dragged = slider->Value();
        EXPECT_NE(dragged, before);
        // The record follows the thumb at once, even though nothing is sent until the button is
        // released.
        EXPECT_EQ(Current(window).XYSetting[1], dragged);
        m_host.LButtonUp(window.Handle(), x, r.top + 2);
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels});
        // The level's radio button shows the raw table entry for the new step, not that entry
        // times 50.
        EXPECT_EQ(
            Get<ui::CDPIRadioButton>(window, kIdDpiLevelFirst + 1)->DpiValue(),
            static_cast<int>(window.Config().StepTable().value[Current(window).XYSetting[1]]));
    });
}

TEST(DpiValueTyping, ATypedValueSnapsToTheSensorsSteps) {
    DpiStepTable steps;
    ASSERT_TRUE(BuildDpiStepTable(0x3325, steps));
    const auto dpiOf = [&](int step) { return 50 * static_cast<int>(steps.value[step]); };
    const int last = static_cast<int>(steps.count) - 1;
    // 1234 lands on the 1300 step and 1300 on itself. Values past the table take the last step,
    // while text that is no number, zero and empty text all take step 0.
    EXPECT_EQ(dpiOf(pages::StepForTypedDpi(u"1234", steps)), 1300);
    EXPECT_EQ(dpiOf(pages::StepForTypedDpi(u"1300", steps)), 1300);
    EXPECT_EQ(pages::StepForTypedDpi(u"99999", steps), last);
    EXPECT_EQ(pages::StepForTypedDpi(u"DPI", steps), 0);
    EXPECT_EQ(pages::StepForTypedDpi(u"0", steps), 0);
    EXPECT_EQ(pages::StepForTypedDpi(u"", steps), 0);
}

TEST_F(DpiLightingPagesTest, TheValueDialogTakesArrowsAndTypedValuesAndOkStoresTheStep) {
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Dpi, true);
        // Level 3 starts on step 3. So the dialog first shows step 3's dpi, Right moves it to step
        // 4 and two Lefts to step 2.
        Current(window).XYSetting[2] = 3;
        window.RefreshView();
        const DpiStepTable& steps = window.Config().StepTable();
        std::vector<std::u16string> shown;
        nested = [&](ui::WindowHandle modal) {
            auto* dialog = DialogOf<pages::CDPIValueSettingDlg>(modal);
            auto text = [&] {
                return static_cast<ui::CStaticText*>(dialog->FindControl(pages::kIdDpiValueText))
                    ->GetText();
            };
            shown.push_back(text());
            m_host.KeyDown(kVkRight);
            shown.push_back(text());
            m_host.KeyDown(kVkLeft);
            m_host.KeyDown(kVkLeft);
            shown.push_back(text());
            // The first character replaces the shown value; the box takes digits only.
            m_host.TypeText(u"12a34");
            EXPECT_EQ(dialog->Typed(), u"1234");
            // Enter snaps 1234 to the 1300 step, as in the typing test, and shows it without
            // closing.
            m_host.KeyDown(ui::kVkReturn);
            EXPECT_FALSE(m_host.PendingEndCode(modal)) << "Enter keeps the dialog open";
            shown.push_back(text());
            m_host.KeyDown(ui::kVkEscape);
            EXPECT_FALSE(m_host.PendingEndCode(modal)) << "Escape is swallowed";
            // Typed but not confirmed: OK takes it as Enter would.
            m_host.TypeText(u"99999");
            const ui::Point ok = Centre(*dialog->FindControl(ui::kIdOkButton));
            m_host.Click(modal, ok.x, ok.y);
            EXPECT_EQ(m_host.PendingEndCode(modal), ui::kIdOk);
        };
        // Clicking level 3's value control (index 2) opens the dialog, which nested then drives.
        ClickOn(window, *Get<ui::CDPIValueShowControl>(window, kIdDpiValueFirst + 2));
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0], FormatDecimal(50 * steps.value[3]));
        EXPECT_EQ(shown[1], FormatDecimal(50 * steps.value[4]));
        EXPECT_EQ(shown[2], FormatDecimal(50 * steps.value[2]));
        EXPECT_EQ(shown[3], u"1300");
        // 99999 is past the table, so OK stores the last step in both the record and the level's
        // value control. One DPI-levels command follows after the flush delay.
        EXPECT_EQ(Current(window).XYSetting[2], steps.count - 1);
        EXPECT_EQ(Get<ui::CDPIValueShowControl>(window, kIdDpiValueFirst + 2)->Value(),
                  static_cast<int>(steps.count - 1));
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels});
    });
}

// Each case is a rule. Deselecting the last selected colour of effects 2, 3 or 7 is refused with
// string 153, and dropping effect 6 below two colours is refused with string 154. Selecting a
// slot, keeping enough colours, or using effect 1 toggles freely.
TEST_F(DpiLightingPagesTest, ColourSlotsRefuseToLeaveAnEffectWithoutItsColours) {
    const struct {
        const char* name;
        uint8_t effect;
        std::vector<size_t> selected;
        size_t slot;
        size_t refusal;  // language string of the message, 0 when the slot toggles
    } cases[] = {
        {"effect 3: its one colour", 3, {0}, 0, 153},
        {"effect 6 with two colours", 6, {1, 5}, 5, 154},
        {"effect 6 with three colours", 6, {1, 5, 7}, 5, 0},
        {"effect 6 selects a slot", 6, {1, 5}, 2, 0},
        {"effect 2 with only slot 4", 2, {4}, 4, 153},
        {"effect 2 with slots 4 and 5", 2, {4, 5}, 4, 0},
        {"effect 7 with only slot 1", 7, {1}, 1, 153},
        {"effect 7 with both", 7, {0, 1}, 1, 0},
        {"effect 1 has no rule", 1, {0}, 0, 0},
    };
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Lighting, true);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ProfileRecord& record = Current(window);
            record.Lighting1ModeValue = {c.effect, 0, 0};
            // Clears all of the effect's slot flags before setting the case's, so earlier cases
            // leave nothing behind.
            record.Lighting1ColorSelected[c.effect].fill(0);
            for (size_t i : c.selected) {
                record.Lighting1ColorSelected[c.effect][i] = 1;
            }
            const uint8_t before = record.Lighting1ColorSelected[c.effect][c.slot];
            window.RefreshView();
            m_host.Advance(kFlushDelayMs);
            mouse->ClearFrames();
            std::vector<std::u16string> messages;
            nested = [&](ui::WindowHandle modal) {
                messages.push_back(DialogOf<ui::CAttentionDlg>(modal)->Message());
                m_host.EndModal(modal, ui::kIdOk);
            };

            // Slot 0's button of effect 1 is hidden: its timer is what a click starts.
            if (c.effect == 1) {
                window.Pages().Lighting().ToggleColorSlot(c.slot);
            } else {
                ClickOn(window, *Get<ui::CColorSelectCheckButton>(
                                    window, kIdColorSlotFirst + static_cast<int>(c.slot)));
                // A click only starts the slot's timer, and the toggle or refusal waits until
                // kSlotClickDelayMs has passed.
                EXPECT_EQ(record.Lighting1ColorSelected[c.effect][c.slot], before)
                    << "nothing before the click's time is up";
                m_host.Advance(pages::LightingPage::kSlotClickDelayMs);
            }
            // Reset so that later modals end with OK again.
            nested = nullptr;
            const uint8_t after = record.Lighting1ColorSelected[c.effect][c.slot];
            // A refusal keeps the flag, shows exactly one message and sends nothing. A toggle
            // shows no message and sends one lighting command after the flush delay.
            if (c.refusal != 0) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(messages, std::vector<std::u16string>{window.Pages().Text(c.refusal)});
                EXPECT_TRUE(mouse->Frames().empty());
            } else {
                EXPECT_EQ(after, before != 0 ? 0 : 1);
                EXPECT_TRUE(messages.empty());
                m_host.Advance(kFlushDelayMs);
                EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandLighting});
            }
            // Either way, the slot's button must mirror the stored flag.
            EXPECT_EQ(Get<ui::CColorSelectCheckButton>(window,
                                                       kIdColorSlotFirst + static_cast<int>(c.slot))
                              ->Checked() != 0,
                      after != 0);
        }
    });
}

TEST_F(DpiLightingPagesTest, ADoubleClickOpensThePaletteAndLeavesTheSelection) {
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Lighting, true);
        ProfileRecord& record = Current(window);
        record.Lighting1ModeValue = {2, 0, 0};
        // Effect 2 with slots 0 and 1 selected, and slot 1 holding 0x123456 as its colour.
        record.Lighting1ColorSelected[2] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        record.Lighting1FixedColor[2][1] = 0x123456;
        window.RefreshView();
        auto* slot = Get<ui::CColorSelectCheckButton>(window, kIdColorSlotFirst + 1);
        ColorValue picked = 0;
        int palettes = 0;
        nested = [&](ui::WindowHandle modal) {
            auto* palette = DialogOf<pages::CColorPaletteDlg>(modal);
            ++palettes;
            EXPECT_EQ(palette->Chosen(), 0x123456u);
            // The ground between the fields keeps the colour; a field gives its pixel.
            const ui::Surface& chart = palette->Chart();
            ASSERT_FALSE(chart.IsNull());
            m_host.LButtonDown(modal, 233, 100);
            m_host.LButtonUp(modal, 233, 100);
            EXPECT_EQ(palette->Chosen(), 0x123456u) << "the ground between the fields";
            int groundX = -1;
            // Searches row 268, x 18 to 221, for a ground-coloured pixel inside a field. When one
            // is found, clicking it must also keep the colour.
            for (int x = 18; x < 222 && groundX < 0; ++x) {
                if ((chart.PixelAt(x, 268) & 0xFFFFFF) == pages::kPaletteGround) {
                    groundX = x;
                }
            }
            if (groundX >= 0) {
                m_host.LButtonDown(modal, groundX, 268);
                m_host.LButtonUp(modal, groundX, 268);
                EXPECT_EQ(palette->Chosen(), 0x123456u) << "ground inside a field";
            }
            // The test reads the chart and clicks the dialog at the same coordinates, so chart
            // pixels line up with the dialog's client area. The red text then shows RedOf of the
            // pick in decimal.
            picked = chart.PixelAt(100, 100) & 0xFFFFFF;
            ASSERT_NE(picked, pages::kPaletteGround);
            m_host.LButtonDown(modal, 100, 100);
            m_host.LButtonUp(modal, 100, 100);
            EXPECT_EQ(palette->Chosen(), picked);
            EXPECT_EQ(static_cast<ui::CStaticText*>(palette->FindControl(pages::kIdPaletteRed))
                          ->GetText(),
                      FormatDecimal(RedOf(picked)));
            m_host.KeyDown(ui::kVkReturn);
            EXPECT_EQ(m_host.PendingEndCode(modal), ui::kIdOk);
        };
        // Click, double click and release at the slot's centre. The palette must open once, the
        // slot stays selected, its colour becomes the pick, and one lighting command is sent.
        const ui::Point p = Centre(*slot);
        m_host.Click(window.Handle(), p.x, p.y);
        m_host.LButtonDblClk(window.Handle(), p.x, p.y);
        m_host.LButtonUp(window.Handle(), p.x, p.y);
        m_host.Advance(500);
        EXPECT_EQ(palettes, 1);
        EXPECT_EQ(record.Lighting1ColorSelected[2][1], 1) << "no toggle";
        EXPECT_EQ(record.Lighting1FixedColor[2][1], picked);
        EXPECT_EQ(slot->Color(), picked);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandLighting});
    });
}

TEST_F(DpiLightingPagesTest, EachEffectKeepsItsOwnValuesThroughTheEffectList) {
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Lighting, true);
        ProfileRecord& record = Current(window);
        pages::LightingPage& lighting = window.Pages().Lighting();
        // Index 1 is effect 2, since list rows run in effect order from effect 1. Row 2 below is
        // therefore effect 3.
        lighting.SelectLightingEffect(1);  // effect 2
        record.Lighting1Speed[2] = 2;
        record.Lighting1ColorSelected[2] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
        record.Lighting1FixedColor[2][3] = 0x00FF00;
        window.RefreshView();
        // A copy holding effect 2's values, compared after switching back.
        const ProfileRecord effect2 = record;

        // Through the list as the user picks: open it, choose row 3 (effect 3).
        ClickOn(window, *Get<ui::CControlBase>(window, kIdLightingEffect));
        ASSERT_EQ(m_host.OpenPopups().size(), 1u);
        const ui::WindowHandle list = m_host.OpenPopups().back();
        auto* popup = dynamic_cast<ui::CWndPopup*>(m_host.Client(list));
        ASSERT_NE(popup, nullptr);
        // The list has eight rows; row 6 reads language string 108. Choosing effect 3 names it
        // with string 102 and shows the brightness control.
        ASSERT_EQ(popup->Items().size(), 8u);
        EXPECT_EQ(popup->Items()[6].text, window.Pages().Text(108));
        const ui::Rect row = popup->Items()[2].rect;
        m_host.Click(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
        m_host.Advance(kFlushDelayMs);
        EXPECT_TRUE(m_host.OpenPopups().empty());
        EXPECT_EQ(record.Lighting1ModeValue[0], 3);
        EXPECT_EQ(record.Lighting1Name, window.Pages().Text(102));
        EXPECT_TRUE(Get<ui::CControlBase>(window, kIdLightingBrightness)->Shown() != 0);

        // Back on effect 2, its mode, speed, colour flags and colours must return unchanged.
        lighting.SelectLightingEffect(1);
        EXPECT_EQ(record.Lighting1ModeValue, effect2.Lighting1ModeValue);
        EXPECT_EQ(record.Lighting1Speed, effect2.Lighting1Speed);
        EXPECT_EQ(record.Lighting1ColorSelected, effect2.Lighting1ColorSelected);
        EXPECT_EQ(record.Lighting1FixedColor, effect2.Lighting1FixedColor);
        EXPECT_EQ(Get<ui::CSliderControl>(window, kIdLightingSpeed)->Value(), 2);
        // The speed text reads one more than the slider's value: 2 shows as "3".
        EXPECT_EQ(Get<ui::CStaticText>(window, kIdLightingSpeedText)->GetText(), u"3");
        EXPECT_EQ(Get<ui::CColorSelectCheckButton>(window, kIdColorSlotFirst + 3)->Color(),
                  0x00FF00u);
    });
}

TEST_F(DpiLightingPagesTest, ALevelColourFromThePaletteGoesToItsLevel) {
    RunOnline([&](COstrelDlg& window) {
        window.Pages().ShowSection(Section::Dpi, true);
        window.RefreshView();
        ProfileRecord& record = Current(window);
        // Level 5's colour (index 4) before any palette opens.
        const ColorValue before = record.DPILevelIndication[4];
        ColorValue picked = 0;
        nested = [&](ui::WindowHandle modal) {
            auto* palette = DialogOf<pages::CColorPaletteDlg>(modal);
            // Reads the chart pixel at (300,100), clicks there, then leaves with the close button,
            // which must store nothing.
            picked = palette->Chart().PixelAt(300, 100) & 0xFFFFFF;
            m_host.LButtonDown(modal, 300, 100);
            m_host.LButtonUp(modal, 300, 100);
            const ui::Point close = Centre(*palette->FindControl(ui::kIdCloseButton));
            m_host.Click(modal, close.x, close.y);
        };
        ClickOn(window, *Get<ui::CColorSelectButton>(window, kIdDpiColorFirst + 4));
        EXPECT_EQ(record.DPILevelIndication[4], before) << "closed: nothing stored";

        // The same pick, but ended with OK. The colour goes to level 5 and its button, and one
        // DPI-colours command follows the flush delay.
        nested = [&](ui::WindowHandle modal) {
            auto* palette = DialogOf<pages::CColorPaletteDlg>(modal);
            m_host.LButtonDown(modal, 300, 100);
            m_host.LButtonUp(modal, 300, 100);
            const ui::Point ok = Centre(*palette->FindControl(ui::kIdOkButton));
            m_host.Click(modal, ok.x, ok.y);
        };
        ClickOn(window, *Get<ui::CColorSelectButton>(window, kIdDpiColorFirst + 4));
        EXPECT_EQ(record.DPILevelIndication[4], picked);
        EXPECT_EQ(Get<ui::CColorSelectButton>(window, kIdDpiColorFirst + 4)->Color(), picked);
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiColors});
    });
}

// The palette stores a level above 7 as level 1's colour.
TEST_F(DpiLightingPagesTest, APaletteForALevelBeyondTheEighthStoresTheFirst) {
    // Built directly with no owner for level 9 and starting colour 0xABCDEF. The handler presses
    // Enter, so DoModal returns OK without a pick and the starting colour is stored.
    ProfileRecord record;
    m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
        host.KeyDown(ui::kVkReturn);
        (void)modal;
    });
    pages::CColorPaletteDlg palette(record, pages::PaletteTarget::DpiLevel, 9, 0, 0xABCDEF,
                                    ui::kNoWindow);
    EXPECT_EQ(palette.DoModal(), ui::kIdOk);
    EXPECT_EQ(record.DPILevelIndication[0], 0xABCDEFu);
}

}  // namespace
}  // namespace ostrel::app
