// The value and display controls: slider steps and drags, the vertical gauge's values and its
// drawing for counts and values a sensor can produce, the scroll bar's geometry, parts and drag,
// the library tree list and the action list, the battery fill and the profile tabs.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assign/key_tables.h"
#include "recording_dialog.h"
#include "test_pictures.h"
#include "ui/battery.h"
#include "ui/dpi_value_show_control.h"
#include "ui/edit_show_list.h"
#include "ui/image_show_list.h"
#include "ui/skin_image.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/vertical_slider_control.h"
#include "ui/vscroll_bar.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// The recording dialog paints this background by default; pixels outside the controls are compared
// with it.
constexpr ui::ColorRef kGround = CRecordingDialog::kDefaultBackground;

// Each test gets a 300 × 250 recording dialog created in SetUp. Controls go into collection 0 and
// are listened to at once.
class Values : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Open();
    }

    void TearDown() override {
        // The dialog is released before the base fixture's teardown runs.
        m_dialog.reset();
        UiTest::TearDown();
    }

    // A fresh dialog (after a change of the UI scale).
    void Open() {
        // Replaces any earlier dialog. Its design size is scaled at construction, so tests that
        // change the UI scale call Open again.
        m_dialog = std::make_unique<CRecordingDialog>(ui::Size{300, 250});
        ASSERT_TRUE(m_dialog->Create());
    }

    template <class Control>
    Control* Add(std::unique_ptr<Control> control) {
        return m_dialog->AddListened(0, std::move(control));
    }

    ui::WindowHandle Window() const { return m_dialog->Handle(); }

    std::unique_ptr<CRecordingDialog> m_dialog;
};

TEST_F(Values, FiveSliderStepsOnAHundredPixelsAndTheNearestStep) {
    const int left = 50;
    // The slider spans x 50 to 150 and y 20 to 40, with 5 steps and both pads 0.
    auto* slider = Add(std::make_unique<ui::CSliderControl>(Window(), 3200, left, 20, left + 100,
                                                            40, 5, 0, 0, u""));
    // Five steps over 100 pixels are 25 pixels apart, starting at the left edge and ending at the
    // right.
    EXPECT_EQ(slider->StepPositions(),
              (std::vector<int>{left, left + 25, left + 50, left + 75, left + 100}));
    // Step changes fall between x 11 and 12, 36 and 37, 61 and 62, and 86 and 87. Positions before
    // the start or past the end stay at step 0 or step 4.
    const struct {
        int x;
        int step;
    } cases[] = {{-5, 0}, {0, 0},  {11, 0}, {12, 1}, {36, 1},  {37, 2},
                 {61, 2}, {62, 3}, {86, 3}, {87, 4}, {100, 4}, {180, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(slider->NearestStep(left + c.x), c.step) << "x = " << c.x;
    }
}

TEST_F(Values, SlidersWithoutStepsOrWithOneKeepValueZeroAndDrawInside) {
    // Fewer than two steps leave nothing to move between, so SetValue, NearestStep and a click all
    // leave the value at 0.
    for (const int steps : {-1, 0, 1}) {
        auto* slider = Add(std::make_unique<ui::CSliderControl>(Window(), 3201, 10, 60, 110, 80,
                                                                steps, 4, 4, u""));
        slider->SetValue(3);
        EXPECT_EQ(slider->Value(), 0) << steps;
        EXPECT_EQ(slider->NearestStep(90), 0) << steps;
        m_host.Click(Window(), 12, 70);
        EXPECT_EQ(slider->Value(), 0) << steps;
    }
    // The render is only run; no pixel of it is checked.
    m_host.Render(Window());
}

TEST_F(Values, DraggingASliderPastEitherEndKeepsTheEndStep) {
    // Pads of 8 give the thumb a width to take the press.
    auto* slider =
        Add(std::make_unique<ui::CSliderControl>(Window(), 3202, 50, 20, 166, 40, 5, 8, 8, u""));
    // Pads of 8 make the thumb 16 wide: at value 0 it spans x 50 to 66, centred on 58.
    ASSERT_EQ(slider->ThumbRect(), (ui::Rect{50, 20, 66, 40}));
    m_host.MouseMove(Window(), 55, 30);
    m_host.LButtonDown(Window(), 55, 30);
    ASSERT_TRUE(slider->IsDragging());
    // The dialog hands its own mouse moves on, so the drag goes on outside the slider.
    slider->Drag(400);
    // Drag clamps to the last step far to the right and to the first step far to the left.
    EXPECT_EQ(slider->Value(), 4);
    slider->Drag(-100);
    EXPECT_EQ(slider->Value(), 0);
    slider->Drag(400);
    // Released outside the slider, the value stays at the drag's last step, and no Click is
    // reported, only Press and the three Changes.
    m_host.MouseMove(Window(), 290, 30);
    m_host.LButtonUp(Window(), 290, 30);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(slider->ThumbRect(), (ui::Rect{150, 20, 166, 40}));
    EXPECT_EQ(
        m_dialog->events,
        (std::vector<Event>{
            Press(3202), {3202, "Change", {4}}, {3202, "Change", {0}}, {3202, "Change", {4}}}));

    // A release inside settles on the step nearest the release before it is reported.
    m_dialog->events.clear();
    int valueAtClick = -1;
    // The recorded handler is wrapped so the value can be read at the moment the click is
    // reported, after the recorder has run.
    slider->onClick = [&, recorded = slider->onClick] {
        recorded();
        valueAtClick = slider->Value();
    };
    m_host.MouseMove(Window(), 100, 30);
    m_host.LButtonDown(Window(), 100, 30);
    // Press and release at x 100, 42 past the first step's centre at 58, which the boundaries
    // above put on step 2.
    m_host.LButtonUp(Window(), 100, 30);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(valueAtClick, 2);
    EXPECT_EQ(m_dialog->events.back(), Click(3202));
}

TEST_F(Values, TheVerticalSliderGivesZeroAtTheBottomAndTheLastValueJustUnderTheTop) {
    // The vertical slider spans y 10 to 110 and has 50 values.
    auto* slider =
        Add(std::make_unique<ui::CVerticalSliderControl>(Window(), 3280, 10, 10, 30, 110, 50, u""));
    // The bottom edge and below give 0, the top and above give 49, and y 60, halfway, gives 24.
    const struct {
        int y;
        int value;
    } cases[] = {{110, 0}, {109, 0}, {300, 0}, {60, 24}, {11, 49}, {10, 49}, {-40, 49}};
    for (const auto& c : cases) {
        EXPECT_EQ(slider->ValueForY(c.y), c.value) << "y = " << c.y;
    }
    // A press sets the value, a drag reports it, a release clicks.
    m_host.MouseMove(Window(), 20, 60);
    m_host.LButtonDown(Window(), 20, 60);
    // The press at y 60 sets the value without a Change. Only the drag to the top is reported,
    // once, as 49.
    m_host.MouseMove(Window(), 20, 10);
    m_host.LButtonUp(Window(), 20, 10);
    EXPECT_EQ(slider->Value(), 49);
    EXPECT_EQ(m_dialog->events,
              (std::vector<Event>{Press(3280), {3280, "Change", {49}}, Click(3280)}));

    // A slider of zero height and one with zero values both answer 0.
    auto* empty =
        Add(std::make_unique<ui::CVerticalSliderControl>(Window(), 3281, 50, 10, 70, 10, 50, u""));
    EXPECT_EQ(empty->ValueForY(10), 0);
    auto* none =
        Add(std::make_unique<ui::CVerticalSliderControl>(Window(), 3282, 80, 10, 100, 110, 0, u""));
    EXPECT_EQ(none->ValueForY(10), 0);
}

TEST_F(Values, TheGaugeFillsByItsCountAndNeverDrawsOutsideItsRectangle) {
    constexpr ui::ColorRef kBack = ui::Rgb(30, 30, 30);
    constexpr ui::ColorRef kFill = ui::Rgb(0, 180, 250);
    // Pictures larger than the gauge: nothing of them may land outside it.
    const auto back = WriteSolidPicture(u"skins\\gauge_back.png", 40, 200, kBack);
    const auto fill = WriteSolidPicture(u"skins\\gauge_fill.png", 40, 200, kFill);
    struct Case {
        const char* name;
        double scale;
        int count;
        int value;
        int filledRows;  // of the gauge's 100 × scale rows
    };
    // Each case draws the gauge at the given scale, with the given count and value. filledRows is
    // the number of full rows expected in the fill colour.
    const std::vector<Case> cases = {
        {"an unknown sensor's count of 0", 1.0, 0, 0, 0},
        {"a default step of 58 beyond a count of 50", 1.0, 50, 58, 100},
        {"a default step of 50 at a count of 50", 2.0, 50, 50, 200},
        {"the last value of 58", 1.0, 58, 57, 100},
        {"value 24 of 50", 1.0, 50, 24, 50},
        {"an odd fill at scale 2 starts a pixel lower", 2.0, 40, 0, 4},
        {"a negative value", 1.0, 50, -3, 0},
    };
    for (const Case& c : cases) {
        // The scale is set before Open so that both the dialog and Scaled() use it; the gauge is
        // 16 × 100 design pixels.
        ui::Toolkit().SetUiScale(c.scale);
        Open();
        const ui::Rect r{20, 20, 20 + ui::Scaled(16), 20 + ui::Scaled(100)};
        auto* gauge = Add(std::make_unique<ui::CDPIValueShowControl>(
            Window(), 3300, r.left, r.top, r.right, r.bottom, c.count, u""));
        gauge->LoadBackgroundImage(back);
        gauge->LoadFillImage(fill);
        gauge->SetValue(c.value);
        const QImage picture = m_host.Render(Window());
        // Nothing outside the gauge may differ from the dialog's ground, even though both pictures
        // are larger than the gauge.
        EXPECT_EQ(PixelsOutside(picture, r, kGround), 0) << c.name;
        // Only full rows of fill count: filledRows times the gauge's width.
        EXPECT_EQ(PixelsOfColor(picture, r, kFill), c.filledRows * r.Width()) << c.name;
        if (c.filledRows > 0) {
            // A fill, when there is one, reaches the gauge's bottom row.
            EXPECT_EQ(PixelOf(picture, r.left, r.bottom - 1), kFill) << c.name;
        }
    }
}

class ScrollBar : public Values {
protected:
    void SetUp() override {
        Values::SetUp();
        // The bar spans x 100 to 112 and y 10 to 110.
        m_bar = Add(std::make_unique<ui::CVScrollBar>(Window(), 2021, 100, 10, 112, 110, u""));
        // The test program's strips: 9 × 4, three frames of 3 × 4.
        ASSERT_TRUE(m_bar->LoadArrowResources());
    }

    ui::CVScrollBar* m_bar = nullptr;
};

TEST_F(ScrollBar, ArrowsTrackAndThumbFollowTheScrollInfo) {
    // Each arrow is 4 rows high, the height of a strip frame, and as wide as the bar. The track
    // lies between them, rows 14 to 106, 92 rows.
    EXPECT_EQ(m_bar->UpArrowRect(), (ui::Rect{100, 10, 112, 14}));
    EXPECT_EQ(m_bar->DownArrowRect(), (ui::Rect{100, 106, 112, 110}));
    EXPECT_EQ(m_bar->TrackTop(), 14);
    EXPECT_EQ(m_bar->TrackEnd(), 106);
    // A page of 10 out of 40 is a quarter of the 92 rows, 23, so the thumb spans 14 to 37.
    // Position 30 starts it 69 rows down, at 83, so it ends at 106.
    const struct {
        const char* name;
        int position;
        int page;
        int total;
        ui::Rect thumb;
    } cases[] = {
        {"total 0 fills the track", 0, 5, 0, {100, 14, 112, 106}},
        {"a quarter page at the top", 0, 10, 40, {100, 14, 112, 37}},
        {"the last page", 30, 10, 40, {100, 83, 112, 106}},
        {"a page larger than the total", 0, 80, 40, {100, 14, 112, 106}},
        {"a position beyond the total stays in the track", 90, 10, 40, {100, 106, 112, 106}},
    };
    for (const auto& c : cases) {
        m_bar->SetScrollInfo(c.position, c.page, c.total);
        EXPECT_EQ(m_bar->ThumbRect(), c.thumb) << c.name;
    }

    // With total 0 the thumb's look covers the whole track and nothing leaves the bar.
    m_bar->SetScrollInfo(0, 5, 0);
    const QImage picture = m_host.Render(Window());
    EXPECT_EQ(PixelsOutside(picture, m_bar->GetBounds(), kGround), 0);
    EXPECT_EQ(PixelOf(picture, 101, 14), ui::Rgb(31, 31, 31));
    EXPECT_EQ(PixelOf(picture, 106, 104), ui::Rgb(50, 50, 50));
    EXPECT_EQ(PixelOf(picture, 101, 10), ui::Rgb(0, 255, 255));  // up arrow, first frame
    EXPECT_EQ(PixelOf(picture, 101, 109), ui::Rgb(255, 0, 0));   // down arrow, first frame
}

TEST_F(ScrollBar, APressReportsThePartItHits) {
    m_bar->SetScrollInfo(10, 10, 40);  // thumb rows 37 to 60
    const struct {
        int y;
        int part;
    } cases[] = {{11, ui::kScrollPartUpArrow},
                 {108, ui::kScrollPartDownArrow},
                 {40, ui::kScrollPartThumb},
                 {20, ui::kScrollPartPageUp},
                 {90, ui::kScrollPartPageDown}};
    for (const auto& c : cases) {
        m_dialog->events.clear();
        // Each click records the part pressed before its Click. y 20 lies above the thumb, which
        // starts at 37, and y 90 lies below it, past 60.
        m_host.Click(Window(), 105, c.y);
        EXPECT_EQ(m_dialog->events,
                  (std::vector<Event>{{2021, "PartPress", {c.part}}, Click(2021)}))
            << "y = " << c.y;
    }
}

TEST_F(ScrollBar, DraggingTheThumbMovesThePositionWithinTheTrack) {
    m_bar->SetScrollInfo(0, 10, 40);  // thumb rows 14 to 37
    m_host.MouseMove(Window(), 105, 20);
    m_host.LButtonDown(Window(), 105, 20);
    ASSERT_TRUE(m_bar->IsDragging());
    // Pressed at y 20, 6 rows into the thumb, so moving to y 60 puts the thumb's top at 54, 40
    // rows down the track.
    m_bar->Drag(105, 60);  // thumb top 54
    EXPECT_EQ(m_bar->Position(), 17);
    m_bar->Drag(105, 60);  // the same place reports nothing new
    // A drag far below clamps the thumb to the track's end, which is the last page's position: 30,
    // the total 40 less the page of 10.
    m_bar->Drag(105, 500);
    EXPECT_EQ(m_bar->ThumbRect().bottom, m_bar->TrackEnd());
    EXPECT_EQ(m_bar->Position(), 30);
    // A release outside the bar still ends the drag, and here a Click is reported, unlike the
    // slider's release outside.
    m_host.MouseMove(Window(), 200, 500);
    m_host.LButtonUp(Window(), 200, 500);
    EXPECT_FALSE(m_bar->IsDragging());
    EXPECT_EQ(m_bar->ThumbRect(), (ui::Rect{100, 83, 112, 106}));
    // The repeated drag to y 60 added no second Change.
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{{2021, "PartPress", {ui::kScrollPartThumb}},
                                                    {2021, "Change", {17}},
                                                    {2021, "Change", {30}},
                                                    Click(2021)}));
}

TEST_F(Values, TheBatteryFillIsAtLeastOneDesignPixel) {
    constexpr ui::ColorRef kFull = ui::Rgb(0, 220, 0);
    const auto full = WriteSolidPicture(u"skins\\battery_full.png", 40, 70, kFull);
    const auto empty = WriteSolidPicture(u"skins\\battery_empty.png", 40, 70, ui::Rgb(20, 20, 20));
    // The level is a percentage of a fill 50 design rows high. 50 gives 25 rows, and 100 or more
    // gives 50. Levels 0 and 1 still show one design row, which becomes 2 rows at scales 1.5 and
    // 2.
    const struct {
        double scale;
        int level;
        int rows;
    } cases[] = {{1.0, 1, 1}, {1.0, 0, 1}, {1.0, 50, 25}, {1.0, 100, 50}, {1.0, 250, 50},
                 {2.0, 1, 2}, {1.5, 1, 2}, {1.5, 3, 2},   {2.0, 100, 100}};
    for (const auto& c : cases) {
        // The scale is set before Open so the 40 × 70 design rectangle and the battery are both
        // scaled.
        ui::Toolkit().SetUiScale(c.scale);
        Open();
        const ui::Rect r{10, 10, 10 + ui::Scaled(40), 10 + ui::Scaled(70)};
        auto* battery =
            Add(std::make_unique<ui::CBattery>(Window(), 2460, r.left, r.top, r.right, r.bottom));
        battery->LoadFullImage(full);
        battery->LoadEmptyImage(empty);
        battery->SetLevel(c.level);
        const QImage picture = m_host.Render(Window());
        EXPECT_EQ(PixelsOfColor(picture, r, kFull), c.rows * r.Width())
            << "scale " << c.scale << " level " << c.level;
        // The fill ends at design row 57.
        EXPECT_EQ(PixelOf(picture, r.left, r.top + static_cast<int>(57 * c.scale) - 1), kFull);
        EXPECT_NE(PixelOf(picture, r.left, r.top + static_cast<int>(57 * c.scale)), kFull);
    }
}

TEST_F(Values, ChargingShowsTheChargeLevelUnderTheMarkAndChargedTheFullPicture) {
    constexpr ui::ColorRef kFull = ui::Rgb(0, 220, 0);
    constexpr ui::ColorRef kCharge = ui::Rgb(0, 120, 250);
    constexpr ui::ColorRef kMark = ui::Rgb(255, 255, 255);
    const auto full = WriteSolidPicture(u"skins\\battery_full.png", 40, 70, kFull);
    const auto charge = WriteSolidPicture(u"skins\\battery_charging.png", 40, 70, kCharge);
    // The charging mark: transparent but for a 4 × 4 square at (18, 45), inside the fill.
    QImage mark(40, 70, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    for (int y = 45; y < 49; ++y) {
        for (int x = 18; x < 22; ++x) {
            mark.setPixelColor(x, y, Qt::white);
        }
    }
    // Written directly rather than with WriteSolidPicture, because the mark needs transparency.
    const std::filesystem::path markFile = ui::ProgramFile(u"skins\\battery_lighting.png");
    ASSERT_TRUE(mark.save(QString::fromStdString(markFile.string()), "PNG"));
    // Charging at 50 fills 25 rows of 40 pixels, less the 16 mark pixels; charging at 0 still
    // fills one row of 40. Charged shows the full picture over all 70 rows, again less the mark.
    const struct {
        int mode;
        int chargeLevel;
        int fullPixels;
        int chargePixels;
    } cases[] = {{ui::CBattery::kCharging, 50, 0, 25 * 40 - 16},
                 {ui::CBattery::kCharging, 0, 0, 40},
                 {ui::CBattery::kCharged, 50, 40 * 70 - 16, 0}};
    for (const auto& c : cases) {
        Open();
        const ui::Rect r{10, 10, 50, 80};
        auto* battery =
            Add(std::make_unique<ui::CBattery>(Window(), 2460, r.left, r.top, r.right, r.bottom));
        battery->LoadFullImage(full);
        battery->LoadChargeFillImage(charge);
        battery->LoadChargingImage(markFile);
        battery->SetMode(c.mode);
        battery->SetChargeLevel(c.chargeLevel);
        const QImage picture = m_host.Render(Window());
        EXPECT_EQ(PixelsOfColor(picture, r, kFull), c.fullPixels) << c.mode;
        EXPECT_EQ(PixelsOfColor(picture, r, kCharge), c.chargePixels) << c.mode;
        // The mark's 16 white pixels appear in every mode.
        EXPECT_EQ(PixelsOfColor(picture, r, kMark), 16) << c.mode;
    }
}

TEST_F(Values, ClickingTheThirdTabOfAGroupSelectsItAndRepaintsTheWholeWindow) {
    ui::RadioGroup row(0);
    std::vector<ui::CTabControl*> tabs;
    for (int n = 0; n < 5; ++n) {
        // Tabs are 50 apart and 45 wide, so x 120 falls on the third tab, which spans 110 to 155.
        auto tab = std::make_unique<ui::CTabControl>(Window(), 2049 + n, 10 + 50 * n, 10,
                                                     55 + 50 * n, 30, u"Profile", ui::kDtLeft);
        tab->SetGroup(&row, n);
        // Its click changes the look of the tab that was selected before.
        tab->SetRepaintsWindow(true);
        tabs.push_back(Add(std::move(tab)));
    }
    // A tab of no group only reports its click.
    auto* lone =
        Add(std::make_unique<ui::CTabControl>(Window(), 2200, 10, 40, 55, 60, u"", ui::kDtLeft));
    // At the start tab 0 shows picture 2, the same look the selected tab 2 returns to once the
    // mouse leaves.
    EXPECT_EQ(tabs[0]->PictureIndex(), 2);
    // Clears the invalidations collected so far, so only those from the click are checked.
    m_host.TakeInvalidations();
    m_host.Click(Window(), 120, 20);
    EXPECT_EQ(row.Selected(), 2);
    const std::vector<Invalidation> invalid = m_host.TakeInvalidations();
    // A whole-window invalidation carries no rectangle.
    EXPECT_NE(std::find(invalid.begin(), invalid.end(), Invalidation{Window(), std::nullopt}),
              invalid.end());
    EXPECT_EQ(tabs[2]->PictureIndex(), 3);  // selected and hovered
    EXPECT_EQ(tabs[0]->PictureIndex(), 0);
    // Moving away drops the hover, and the selected tab goes back to picture 2.
    m_host.MouseMove(Window(), 200, 200);
    EXPECT_EQ(tabs[2]->PictureIndex(), 2);

    m_dialog->events.clear();
    m_host.MouseMove(Window(), 70, 20);
    // x 70 lies on the second tab, 60 to 105. The right release reports its point and leaves the
    // selection alone.
    m_host.RButtonUp(Window(), 70, 20);
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{{2050, "RightClick", {70, 20}}}));
    EXPECT_EQ(row.Selected(), 2);

    // The lone tab, at y 40 to 60, only reports its click; the group keeps tab 2 selected.
    m_host.Click(Window(), 20, 50);
    EXPECT_EQ(row.Selected(), 2);
    EXPECT_EQ(lone->PictureIndex(), ui::kStateHover);
    EXPECT_EQ(m_dialog->events.back(), Click(2200));
}

class LibraryList : public Values {
protected:
    void SetUp() override {
        Values::SetUp();
        // F is an open top folder holding m1 at child 0 and the closed folder G at child 3, and G
        // holds deep; M2 is the second top item. The visible rows are F, m1, G and M2.
        MacroRecord m1;
        m1.name = u"m1";
        MacroRecord deep;
        deep.name = u"deep";
        MacroRecord m2;
        m2.name = u"M2";
        const MacroLocation folder = MacroLocation::Top(0);
        m_library.Place(folder, MacroItem::Folder(u"F", true));
        m_library.Place(folder.Child(0), MacroItem::Macro(m1));
        m_library.Place(folder.Child(3), MacroItem::Folder(u"G", false));
        m_library.Place(folder.Child(3).Child(0), MacroItem::Macro(deep));
        m_library.Place(MacroLocation::Top(1), MacroItem::Macro(m2));
        const auto open = WriteSolidPicture(u"skins\\foldr_open.png", 16, 16, ui::Rgb(250, 200, 0));
        const auto closed =
            WriteSolidPicture(u"skins\\foldr_close.png", 16, 16, ui::Rgb(200, 150, 0));
        // 50 pixels high: (50 + 10) / 20 = 3 rows fit.
        m_list = Add(std::make_unique<ui::CEditShowList>(Window(), 2015, 10, 10, 150, 60, u""));
        m_list->LoadFolderOpenImage(open);
        m_list->LoadFolderClosedImage(closed);
        m_list->Bind(&m_library);
    }

    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const ui::LibraryRow& row : ui::LibraryRows(m_library)) {
            names.push_back(row.name);
        }
        return names;
    }

    MacroLibrary m_library;
    ui::CEditShowList* m_list = nullptr;
};

TEST_F(LibraryList, RowsFollowOpenFoldersWithTheirLevels) {
    const std::vector<ui::LibraryRow> rows = ui::LibraryRows(m_library);
    ASSERT_EQ(rows.size(), 4u);
    // The gap between child indices 0 and 3 still puts G right after m1. G sits at level 1 as a
    // closed folder.
    EXPECT_EQ(rows[0], (ui::LibraryRow{MacroLocation::Top(0), 0, true, true, u"F"}));
    EXPECT_EQ(rows[1].name, u"m1");
    EXPECT_EQ(rows[1].level, 1);
    EXPECT_EQ(rows[2], (ui::LibraryRow{MacroLocation::Top(0).Child(3), 1, true, false, u"G"}));
    EXPECT_EQ(rows[3].name, u"M2");
    EXPECT_EQ(rows[3].level, 0);
    EXPECT_EQ(m_list->RowsThatFit(), 3);
}

TEST_F(LibraryList, APressSelectsAndOpensOrClosesAFolderOnlyOnItsPicture) {
    struct Step {
        const char* name;
        ui::Point point;
        int selected;
        std::vector<std::u16string> names;
    };
    // Rows are 20 high from y 10, so y 12 is row 0 (F) and y 52 is row 2 (G). Each step runs on
    // the list as the steps before it left it.
    const std::vector<Step> steps = {
        {"a press right of the folder picture selects it",
         {100, 12},
         0,
         {u"F", u"m1", u"G", u"M2"}},
        {"a press on the picture closes it", {15, 12}, 0, {u"F", u"M2"}},
        {"a press below the rows selects nothing", {50, 55}, -1, {u"F", u"M2"}},
        {"a press on the picture opens it again", {15, 12}, 0, {u"F", u"m1", u"G", u"M2"}},
        // A second-level folder's picture reaches twice as far right.
        {"a second-level folder opens on its picture",
         {40, 52},
         2,
         {u"F", u"m1", u"G", u"deep", u"M2"}},
    };
    for (const Step& step : steps) {
        m_host.Click(Window(), step.point.x, step.point.y);
        EXPECT_EQ(m_list->SelectedRow(), step.selected) << step.name;
        EXPECT_EQ(Names(), step.names) << step.name;
    }
    // The library's own selection follows the last press, which was on G.
    EXPECT_EQ(m_library.selection, MacroLocation::Top(0).Child(3));
    EXPECT_EQ(m_dialog->events.back(), Click(2015));
}

TEST_F(LibraryList, DoubleAndRightClicksAreReportedAndScrollingKeepsTheSelectionInView) {
    // A double click on G's text, far from its picture, still opens G.
    m_host.MouseMove(Window(), 100, 52);
    m_host.LButtonDblClk(Window(), 100, 52);  // on G, far from its picture
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"F", u"m1", u"G", u"deep", u"M2"}));
    EXPECT_EQ(m_dialog->events.back(), DoubleClick(2015));
    m_host.LButtonUp(Window(), 100, 52);

    // The right click has selected the row under it when it is reported, with its point.
    m_dialog->events.clear();
    int selectedAtRightClick = -1;
    // The recorded handler is wrapped so the selection can be read at the moment the right click
    // is reported.
    m_list->onRightClick = [&, recorded = m_list->onRightClick](ui::Point point) {
        recorded(point);
        selectedAtRightClick = m_list->SelectedRow();
    };
    // y 32 lies in row 1, m1.
    m_host.RButtonUp(Window(), 100, 32);
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{{2015, "RightClick", {100, 32}}}));
    EXPECT_EQ(selectedAtRightClick, 1);
    EXPECT_EQ(m_list->SelectedRow(), 1);
    EXPECT_EQ(m_library.selection, MacroLocation::Top(0).Child(0));

    // Five rows are shown and three fit, so selecting row 4 scrolls until it is the last visible
    // row, with first visible row 2.
    m_list->SetSelectedRow(4);
    m_list->EnsureVisible();
    EXPECT_EQ(m_list->FirstVisibleRow(), 2);
    m_list->SetSelectedRow(0);
    m_list->EnsureVisible();
    EXPECT_EQ(m_list->FirstVisibleRow(), 0);
    m_list->SetFirstVisibleRow(2);
    m_list->SetSelectedRow(-1);
    m_list->EnsureVisible();
    EXPECT_EQ(m_list->FirstVisibleRow(), 2);  // more rows than fit: it stays
    // Even while scrolled, the list draws nothing outside its bounds.
    EXPECT_EQ(PixelsOutside(m_host.Render(Window()), m_list->GetBounds(), kGround), 0);
}

TEST_F(Values, TheActionListShowsEachActionsIconAndSelectsOnlyActions) {
    constexpr ui::ColorRef kPress = ui::Rgb(0, 200, 0);
    constexpr ui::ColorRef kRelease = ui::Rgb(200, 0, 0);
    constexpr ui::ColorRef kDelay = ui::Rgb(0, 0, 200);
    MacroRecord macro;
    // Four actions: a press of A, a 300 delay, a release of A, and a fourth built directly, whose
    // row shows the press icon.
    InsertAction(macro, 0, MakeKeyAction('A', false));
    InsertAction(macro, 1, MakeDelayAction(300));
    InsertAction(macro, 2, MakeKeyAction('A', true));
    InsertAction(macro, 3, {kVkMouseMoveX, 0, 0, static_cast<uint8_t>(-5)});
    auto* list = Add(std::make_unique<ui::CImageShowList>(Window(), 2020, 10, 10, 150, 110, u""));
    list->LoadPressIcon(WriteSolidPicture(u"skins\\macro_down.png", 8, 8, kPress));
    list->LoadReleaseIcon(WriteSolidPicture(u"skins\\macro_up.png", 8, 8, kRelease));
    list->LoadDelayIcon(WriteSolidPicture(u"skins\\macro_time.png", 8, 8, kDelay));
    // 140 × 100 is the whole list rectangle, all in the unbound background grey.
    EXPECT_EQ(PixelsOfColor(m_host.Render(Window()), list->GetBounds(), ui::Rgb(75, 75, 75)),
              140 * 100);  // nothing bound: only the background
    list->BindMacro(&macro);
    const QImage picture = m_host.Render(Window());
    const ui::ColorRef icons[] = {kPress, kDelay, kRelease, kPress};
    for (int row = 0; row < 4; ++row) {
        // Each icon is sampled at x 12, 3 rows into its 20-row line; the fifth line, with no
        // action, stays background.
        EXPECT_EQ(PixelOf(picture, 12, 10 + 20 * row + 3), icons[row]) << "row " << row;
    }
    EXPECT_EQ(PixelOf(picture, 12, 10 + 20 * 4 + 3), ui::Rgb(75, 75, 75));

    // y 35 lies in row 1 (30 to 50). y 95 lies past the four rows, which end at 90, and clears the
    // selection.
    m_host.Click(Window(), 60, 35);
    EXPECT_EQ(list->SelectedRow(), 1);
    m_host.Click(Window(), 60, 95);  // below the last action
    EXPECT_EQ(list->SelectedRow(), -1);
    m_host.LButtonDblClk(Window(), 60, 15);
    EXPECT_EQ(m_dialog->events.back(), DoubleClick(2020));
}

}  // namespace
}  // namespace ostrel::testing
