// The button family: what each class does with a click, the radio groups and the DPI level mask
// their owners hand to the buttons, the combo button's hover and leave reports, the link's
// once-per-pass reports and the power dial's segments, driven through a dialog on the headless
// host.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "recording_dialog.h"
#include "test_pictures.h"
#include "ui/check_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dpi_radio_button.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// Each test gets a 400 by 300 recording dialog created on the headless host. Add puts a control
// into its collection 0 and records that control's events.
class Buttons : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_dialog = std::make_unique<CRecordingDialog>(ui::Size{400, 300});
        ASSERT_TRUE(m_dialog->Create());
    }

    void TearDown() override {
        // The dialog is destroyed before the base fixture tears down, while the host its window
        // lives on still exists.
        m_dialog.reset();
        UiTest::TearDown();
    }

    template <class Control>
    Control* Add(std::unique_ptr<Control> control) {
        return m_dialog->AddListened(0, std::move(control));
    }

    ui::WindowHandle Window() const { return m_dialog->Handle(); }

    // Clicks 2 pixels in from the rectangle's top-left corner, inside any control given these
    // bounds.
    void ClickIn(const ui::Rect& r) { m_host.Click(Window(), r.left + 2, r.top + 2); }

    // The events with a given name.
    std::vector<Event> EventsNamed(const std::string& name) const {
        std::vector<Event> found;
        for (const Event& event : m_dialog->events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    std::unique_ptr<CRecordingDialog> m_dialog;
};

TEST_F(Buttons, ACheckButtonTogglesOnceForAClickAndNotForAReleaseOutside) {
    struct Case {
        const char* name;
        std::vector<ui::Point> releases;  // one press inside before each release
        int checked;
        std::vector<Event> events;
    };
    // Press comes when the button goes down and Click only on a release inside. A release outside
    // leaves the box unchecked with the Press alone, and two clicks bring it back to 0.
    const std::vector<Case> cases = {
        {"press and release inside", {{20, 20}}, 1, {Press(2200), Click(2200)}},
        {"released outside", {{200, 200}}, 0, {Press(2200)}},
        {"two clicks",
         {{20, 20}, {21, 21}},
         0,
         {Press(2200), Click(2200), Press(2200), Click(2200)}},
    };
    for (const Case& c : cases) {
        // Each case uses its own dialog, so its events and checked state start fresh.
        CRecordingDialog dialog({400, 300});
        ASSERT_TRUE(dialog.Create());
        auto* check = dialog.AddListened(
            0, std::make_unique<ui::CCheckButton>(dialog.Handle(), 2200, 10, 10, 60, 40, u"Check",
                                                  ui::kDtLeft));
        // The click comes after the toggle.
        std::vector<int> checkedAtClick;
        // The recording handler is copied into the wrapper and called first, then the checked
        // state is read. This shows the toggle has already happened by the time Click is reported.
        check->onClick = [&, recorded = check->onClick] {
            recorded();
            checkedAtClick.push_back(check->Checked());
        };
        for (const ui::Point& release : c.releases) {
            // Each press follows a move to the same point, so the button is hovered when pressed.
            m_host.MouseMove(dialog.Handle(), 20, 20);
            m_host.LButtonDown(dialog.Handle(), 20, 20);
            m_host.MouseMove(dialog.Handle(), release.x, release.y);
            m_host.LButtonUp(dialog.Handle(), release.x, release.y);
        }
        EXPECT_EQ(check->Checked(), c.checked) << c.name;
        EXPECT_EQ(dialog.events, c.events) << c.name;
        for (size_t i = 0; i < checkedAtClick.size(); ++i) {
            // The first click finds the box checked and the second unchecked.
            EXPECT_EQ(checkedAtClick[i], i % 2 == 0 ? 1 : 0) << c.name;
        }
    }
}

// Picture index 0 is normal, 1 hovered, and 2 checked or pressed. The calls go straight to the
// control's handlers, not through the host.
TEST_F(Buttons, ACheckButtonShowsItsCheckedPictureWhileCheckedOrPressed) {
    auto* check =
        Add(std::make_unique<ui::CCheckButton>(Window(), 2200, 10, 10, 60, 40, u"", ui::kDtLeft));
    EXPECT_EQ(check->PictureIndex(), 0);
    check->OnMouseMove(0, 20, 20);
    EXPECT_EQ(check->PictureIndex(), 1);
    check->SetChecked(1);
    EXPECT_EQ(check->PictureIndex(), 2);  // hovered but checked
    check->SetChecked(0);
    check->OnLButtonDown(0, 20, 20);
    EXPECT_EQ(check->PictureIndex(), 2);  // pressed
}

TEST_F(Buttons, RadioButtonsSelectWithinTheirGroupOnly) {
    // Two groups side by side: the loop mode (three buttons, the third selected) and the wheel
    // mode (two buttons, the first selected), and a button of no group.
    ui::RadioGroup loop(2);
    ui::RadioGroup wheel(0);
    std::vector<ui::CRadioButton*> loopButtons;
    for (int member = 0; member < 3; ++member) {
        // The loop members sit at left 10, 40 and 70.
        const int left = 10 + 30 * member;
        auto* button = Add(std::make_unique<ui::CRadioButton>(Window(), 2031 + member, left, 10,
                                                              left + 20, 30, u""));
        button->SetGroup(&loop, member);
        loopButtons.push_back(button);
    }
    for (int member = 0; member < 2; ++member) {
        const int left = 10 + 30 * member;
        Add(std::make_unique<ui::CRadioButton>(Window(), 2009 + member, left, 50, left + 20, 70,
                                               u""))
            ->SetGroup(&wheel, member);
    }
    const ui::Rect rOther{200, 10, 220, 30};
    Add(std::make_unique<ui::CRadioButton>(Window(), 2300, rOther.left, rOther.top, rOther.right,
                                           rOther.bottom, u""));
    EXPECT_TRUE(loopButtons[2]->IsSelected());

    // Drains earlier invalidations so only those of the next click are looked at.
    m_host.TakeInvalidations();
    ClickIn(loopButtons[0]->GetBounds());
    EXPECT_EQ(loop.Selected(), 0);
    EXPECT_EQ(wheel.Selected(), 0) << "the other group keeps its selection";
    EXPECT_TRUE(loopButtons[0]->IsSelected());
    EXPECT_FALSE(loopButtons[2]->IsSelected());
    EXPECT_EQ(loopButtons[2]->PictureIndex(), 0);
    // The button that lost the selection lies elsewhere: the whole window is repainted.
    const auto invalidations = m_host.TakeInvalidations();
    EXPECT_TRUE(std::any_of(invalidations.begin(), invalidations.end(),
                            [](const Invalidation& i) { return !i.rect; }));

    // The owner shows its model by selecting itself; nothing selected draws every button normal.
    loop.Select(ui::RadioGroup::kNone);
    for (const ui::CRadioButton* button : loopButtons) {
        EXPECT_FALSE(button->IsSelected());
    }

    // A radio of no group only reports its click.
    m_dialog->events.clear();
    ClickIn(rOther);
    EXPECT_EQ(loop.Selected(), ui::RadioGroup::kNone);
    EXPECT_EQ(wheel.Selected(), 0);
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{Press(2300), Click(2300)}));
}

TEST_F(Buttons, TheFourthDpiLevelButtonPutsTheFirstFourLevelsInUse) {
    constexpr ui::ColorRef kNormal = ui::Rgb(40, 40, 40);
    constexpr ui::ColorRef kSelected = ui::Rgb(0, 200, 90);
    // Three solid pictures, one colour per state, so a pixel shows which picture a button drew.
    const auto normal = WriteSolidPicture(u"skins\\dpi_nr.png", 4, 4, kNormal);
    const auto hover = WriteSolidPicture(u"skins\\dpi_ov.png", 4, 4, ui::Rgb(90, 90, 90));
    const auto selected = WriteSolidPicture(u"skins\\dpi_dn.png", 4, 4, kSelected);
    // Only bit 1 is set, so level 1 draws selected and level 0 normal.
    ui::DpiLevelMask mask{0x02};
    std::vector<ui::CDPIRadioButton*> levels;
    for (int n = 0; n < ui::kDpiLevelButtonCount; ++n) {
        auto button = std::make_unique<ui::CDPIRadioButton>(Window(), 3290 + n, 10 + 40 * n, 100,
                                                            40 + 40 * n, 140, u"");
        button->SetLevel(&mask, n);
        button->LoadNormalImage(normal);
        button->LoadHoverImage(hover);
        button->LoadSelectedImage(selected);
        button->SetDpiValue(16 * (n + 1));
        levels.push_back(Add(std::move(button)));
    }
    EXPECT_EQ(levels[1]->PictureIndex(), 2);
    EXPECT_EQ(levels[0]->PictureIndex(), 0);

    // Clicking level 3 sets bits 0 to 3, giving 0x0F.
    ClickIn(levels[3]->GetBounds());
    EXPECT_EQ(mask.bits, 0x0F);
    // The mouse rests on the fourth button; every button draws by the mask.
    const QImage picture = m_host.Render(Window());
    for (int n = 0; n < ui::kDpiLevelButtonCount; ++n) {
        const ui::Rect r = levels[static_cast<size_t>(n)]->GetBounds();
        // Sampled 2 pixels in from the left and 3 up from the bottom. The fourth button draws the
        // selected colour even though the pointer is on it, and any level past it draws the normal
        // one.
        EXPECT_EQ(PixelOf(picture, r.left + 2, r.bottom - 3), n < 4 ? kSelected : kNormal)
            << "level " << n;
    }
    // 3290 plus 3 is the fourth button's id.
    EXPECT_EQ(m_dialog->events.back(), Click(3293));
}

TEST_F(Buttons, AComboReportsFiveHoversAndOneLeavePerEntryButNoLeaveWhileOpen) {
    constexpr int kId = 2400;
    auto* combo =
        Add(std::make_unique<ui::CComboButton>(Window(), kId, 10, 10, 110, 30, u"", ui::kDtLeft));
    const auto hovers = [&] { return EventsNamed("Enter").size(); };
    const auto leaves = [&] { return EventsNamed("Leave").size(); };
    struct Step {
        const char* name;
        int movesInside;
        bool open;
        size_t hoversAfter;
        size_t leavesAfter;
    };
    // Hovers are capped at five per entry, and a leave is reported when the pointer goes off,
    // except while open. 7 moves give 5 hovers, 2 more give 7, and 3 while open give 10 with no
    // leave. The next open entry adds only 2, reaching 12, because its count starts at 3.
    const std::vector<Step> steps = {
        {"seven moves in one entry report five hovers, then one leave", 7, false, 5, 1},
        {"a second entry reports its own hovers and leave", 2, false, 7, 2},
        {"with the popup open the leave is held back", 3, true, 10, 2},
        {"the next entry goes on counting where the last stopped", 3, true, 12, 2},
    };
    for (const Step& step : steps) {
        combo->SetOpen(step.open ? 1 : 0);
        for (int i = 0; i < step.movesInside; ++i) {
            m_host.MouseMove(Window(), 20 + i, 20);
        }
        // Moving far off ends the entry.
        m_host.MouseMove(Window(), 200, 200);
        EXPECT_EQ(hovers(), step.hoversAfter) << step.name;
        EXPECT_EQ(leaves(), step.leavesAfter) << step.name;
    }
}

TEST_F(Buttons, AComboReportsItsPressAndClickUnlessInactive) {
    constexpr int kId = 2401;
    const ui::Rect r{10, 10, 110, 30};
    auto* combo = Add(std::make_unique<ui::CComboButton>(Window(), kId, r.left, r.top, r.right,
                                                         r.bottom, u"", ui::kDtLeft));
    ClickIn(r);
    EXPECT_EQ(EventsNamed("Press"), (std::vector<Event>{Press(kId)}));
    EXPECT_EQ(EventsNamed("Click"), (std::vector<Event>{Click(kId)}));

    m_dialog->events.clear();
    // When inactive, a click reports nothing and leaves the combo hovered.
    combo->SetInactive(1);
    ClickIn(r);
    EXPECT_TRUE(EventsNamed("Press").empty());
    EXPECT_TRUE(EventsNamed("Click").empty());
    EXPECT_EQ(combo->State(), ui::kStateHover);
}

TEST_F(Buttons, ALinkReportsEnteringAndLeavingOncePerPass) {
    Add(std::make_unique<ui::CLinkButton>(Window(), 2400, 10, 10, 110, 30, u"shop", ui::kDtLeft));
    // Five moves inside per pass still give one Enter and one Leave.
    for (int pass = 0; pass < 2; ++pass) {
        for (int x = 20; x < 25; ++x) {
            m_host.MouseMove(Window(), x, 20);
        }
        m_host.MouseMove(Window(), 200, 200);
    }
    const Event enter{2400, "Enter", {}};
    const Event leave{2400, "Leave", {}};
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{enter, leave, enter, leave}));
}

TEST_F(Buttons, AnImageButtonClicksAndOneGivenHoverReportsReportsEveryMoveWhileHovered) {
    Add(std::make_unique<ui::CImageButton>(Window(), 2500, 10, 10, 60, 30, u"", ui::kDtCenter));
    auto* reporting = Add(
        std::make_unique<ui::CImageButton>(Window(), 2501, 100, 10, 150, 30, u"", ui::kDtCenter));
    // Only this button reports moves while hovered; the first one reports none.
    reporting->SetReportsHover(true);
    ClickIn({10, 10, 60, 30});
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{Press(2500), Click(2500)}));
    for (int x = 20; x < 23; ++x) {
        m_host.MouseMove(Window(), x, 20);
    }
    EXPECT_TRUE(EventsNamed("HoverMove").empty());
    m_dialog->events.clear();
    // The button is hovered before it reports the move.
    std::vector<int> statesSeen;
    // Wrapper that calls the recording handler and then stores the state, showing the button is
    // already hovered when it reports.
    reporting->onHoverMove = [&, recorded = reporting->onHoverMove] {
        recorded();
        statesSeen.push_back(reporting->State());
    };
    for (int x = 110; x < 113; ++x) {
        m_host.MouseMove(Window(), x, 20);
    }
    EXPECT_EQ(EventsNamed("HoverMove"), (std::vector<Event>(3, Event{2501, "HoverMove", {}})));
    EXPECT_EQ(statesSeen, (std::vector<int>(3, ui::kStateHover)));
    // Held down it is pressed, not hovered: moves over it report nothing.
    m_dialog->events.clear();
    // While held down after the press at 112, the move to 113 reports no hover move.
    m_host.LButtonDown(Window(), 112, 20);
    m_host.MouseMove(Window(), 113, 20);
    EXPECT_TRUE(EventsNamed("HoverMove").empty());
    m_host.LButtonUp(Window(), 113, 20);
}

TEST_F(Buttons, ThePowerDialSelectsTheSegmentUnderTheReleaseAndNothingOffTheDisc) {
    struct Case {
        const char* name;
        double scale;
        ui::Point design;  // from the dial's top-left corner
        std::optional<int> value;
    };
    // Points are in the dial's design coordinates. The last two lie inside its rectangle but off
    // the disc, where the selection stays 8 and no click is reported.
    const std::vector<Case> cases = {
        {"between (40, 13) and (70, 5)", 1.0, {58, 20}, 6},
        {"the same segment at scale 1.5", 1.5, {58, 20}, 6},
        {"first segment, next to the left end", 1.0, {8, 66}, 3},
        {"last segment, next to the right end", 1.0, {128, 66}, 10},
        {"inside the rectangle, above the disc", 1.0, {3, 4}, std::nullopt},
        {"inside the rectangle, above the disc at scale 1.5", 1.5, {133, 6}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The scale applies both to the dial's size through Scaled and to the click point below.
        ui::Toolkit().SetUiScale(c.scale);
        CRecordingDialog dialog({400, 300});
        ASSERT_TRUE(dialog.Create());
        const int left = 20;
        const int top = 30;
        auto* dial = dialog.AddListened(
            0, std::make_unique<ui::CPowerManageButton>(
                   dialog.Handle(), 2450, left, top, left + ui::Scaled(140), top + ui::Scaled(80)));
        // The value is selected before the click is reported.
        int valueAtClick = 0;
        dial->onClick = [&, recorded = dial->onClick] {
            recorded();
            valueAtClick = dial->SelectedValue();
        };
        // Preset to 8 so a miss shows as an unchanged value; valueAtClick stays 0 when no click is
        // reported.
        dial->SetSelectedValue(8);
        // The design point is multiplied by the scale and truncated: at 1.5, (58, 20) becomes (87,
        // 30), so the click lands at (107, 60).
        const int x = left + static_cast<int>(c.design.x * c.scale);
        const int y = top + static_cast<int>(c.design.y * c.scale);
        m_host.Click(dialog.Handle(), x, y);
        EXPECT_EQ(dial->SelectedValue(), c.value.value_or(8)) << c.name;
        const bool clicked = !dialog.events.empty() && dialog.events.back() == Click(2450);
        EXPECT_EQ(clicked, c.value.has_value()) << c.name;
        EXPECT_EQ(valueAtClick, c.value.value_or(0)) << c.name;
    }
}

TEST_F(Buttons, TheColourSlotInsetScalesAndADoubleClickIsReported) {
    ui::Toolkit().SetUiScale(1.5);
    CRecordingDialog dialog({400, 300});
    ASSERT_TRUE(dialog.Create());
    auto* slot = dialog.AddListened(0, std::make_unique<ui::CColorSelectCheckButton>(
                                           dialog.Handle(), 3180, 10, 10, 40, 40, u""));
    // At scale 1.5 the 30-pixel slot's swatch is inset 4 on each side, leaving 22 by 22.
    EXPECT_EQ(slot->Swatch(), (ui::Rect{14, 14, 36, 36}));
    slot->SetColor(ui::Rgb(200, 0, 0));
    const QImage picture = m_host.Render(dialog.Handle());
    // Only the swatch has this colour, so exactly 22 times 22, that is 484, pixels match.
    EXPECT_EQ(PixelsOfColor(picture, {0, 0, picture.width(), picture.height()}, ui::Rgb(200, 0, 0)),
              22 * 22);

    m_host.MouseMove(dialog.Handle(), 20, 20);
    // The double-click is reported as such and leaves the slot unchecked.
    m_host.LButtonDblClk(dialog.Handle(), 20, 20);
    EXPECT_EQ(dialog.events.back(), DoubleClick(3180));
    EXPECT_EQ(slot->Checked(), 0);
}

}  // namespace
}  // namespace ostrel::testing
