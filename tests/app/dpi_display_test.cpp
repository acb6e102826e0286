// The on-screen display: its lines for the mouse's level position, where they are drawn, and the
// window's life on the main window's countdown.
#include "app/dpi_display.h"

#include <gtest/gtest.h>

#include <QImage>

#include "model/dpi_levels.h"
#include "model/dpi_step_table.h"
#include "model/profile_defaults.h"
#include "ui/host.h"
#include "ui_test_fixture.h"

namespace ostrel::app {
namespace {

// Bits 0, 2 and 4 are set, so with level n on bit n−1 only levels 1, 3 and 5 are enabled.
constexpr uint8_t kLevels135 = 0b10101;

// A failed build records a failure but still returns the table, so the lookups that follow may
// fail as well.
DpiStepTable Steps() {
    DpiStepTable steps;
    EXPECT_TRUE(BuildDpiStepTable(kDefaultSensorId, steps));
    return steps;
}

// The step whose value is `dpi` / 50 in the table.
uint16_t StepOf(const DpiStepTable& steps, uint32_t dpi) {
    // Entries hold dpi in units of 50, so 1600 matches an entry of 32. The first match wins, and a
    // missing value fails the test and falls back to step 0 so the case still runs.
    for (uint16_t i = 0; i < steps.count; ++i)
        if (steps.value[i] * 50 == dpi)
            return i;
    ADD_FAILURE() << dpi << " is no step of the table";
    return 0;
}

// Positions count enabled levels only. With levels 1, 3 and 5 on, position 1 is level 3, whose
// step was set to 1600. Rate codes 0 to 3 read 125, 250, 500 and 1000 Hz.
TEST(DpiDisplayText, LinesFollowTheLevelPositionAmongTheEnabledLevels) {
    const DpiStepTable steps = Steps();
    struct Case {
        const char* name;
        uint8_t mask;
        uint8_t position;  // as the listener stores it: the report's byte 4 minus 1
        uint8_t rate;
        DpiDisplayText expected;
    };
    const Case cases[] = {
        {"levels 1, 3, 5, byte 4 = 2 is level 3", kLevels135, 1, 3, {u"DPI-3", u"1600", u"1000Hz"}},
        {"first of all levels", 0xFF, 0, 0, {u"DPI-1", u"400", u"125Hz"}},
        {"last enabled level", kLevels135, 2, 1, {u"DPI-5", u"3200", u"250Hz"}},
        {"a position beyond the enabled levels reads level 1's value",
         kLevels135,
         3,
         2,
         {u"DPI-9", u"400", u"500Hz"}},
        {"an unknown rate reads 1000 Hz", 0x01, 0, 7, {u"DPI-1", u"400", u"1000Hz"}},
    };
    for (const Case& c : cases) {
        ProfileRecord record;
        record.DPIOffOnFlagValue = c.mask;
        // Levels 1 to 8 get these values, and each must be a step of the default sensor's table.
        const uint32_t dpis[] = {400, 800, 1600, 2400, 3200, 4000, 5000, 6000};
        for (size_t level = 0; level < kDpiLevelCount; ++level)
            record.XYSetting[level] = StepOf(steps, dpis[level]);
        record.PollingRateValue = {c.rate, 0, 0};
        EXPECT_EQ(DpiDisplayTextFor(record, c.position, steps), c.expected) << c.name;
    }
}

// An empty table has count zero, so step 300 lies outside it and the value line must read "0".
TEST(DpiDisplayText, NoStepTableShowsZeroInsteadOfReadingOutside) {
    ProfileRecord record;
    record.DPIOffOnFlagValue = 1;
    record.XYSetting[0] = 300;
    EXPECT_EQ(DpiDisplayTextFor(record, 0, DpiStepTable{}).value, u"0");
}

// Three, four and five characters start at 50, 34 and 16, or at 50, 44 and 34 with the CJK face.
// The rate line moves from 50 to 57 when it is one character shorter.
TEST(DpiDisplayText, WideNumbersStartFurtherLeftAndTheCjkFaceDrawsNarrower) {
    struct Case {
        size_t length;
        bool cjk;
        int x;
    };
    const Case cases[] = {{5, false, 16}, {4, false, 34}, {3, false, 50},
                          {5, true, 34},  {4, true, 44},  {3, true, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(DpiValueLineX(c.length, c.cjk), c.x) << c.length << (c.cjk ? " cjk" : "");
    EXPECT_EQ(PollingLineX(6), 50);  // "1000Hz"
    EXPECT_EQ(PollingLineX(5), 57);
}

class DpiDisplayWindowTest : public testing::UiTest {
protected:
    // The main window is created with m_mainClient so that the display's timer reaches the
    // controller once a test attaches one.
    void SetUp() override {
        UiTest::SetUp();
        m_host.SetWorkArea({0, 0, 1920, 1040});
        m_mainWindow = m_host.CreateWindow(m_mainClient, {});
    }

    // The main window's part: its timer 50 drives the display's countdown.
    struct MainClient : ui::HostWindowClient {
        DpiDisplayController* controller = nullptr;
        void OnPaint(ui::Surface&, const ui::Rect&) override {}
        // Forwards only the display timer, and only after a test sets controller, so no countdown
        // runs in the first window test.
        void OnTimer(unsigned id) override {
            if (id == kTimerDpiDisplay && controller != nullptr)
                controller->OnTimer();
        }
    } m_mainClient;
    ui::WindowHandle m_mainWindow = ui::kNoWindow;
    UiFont m_font{u"Tahoma", 16, 1};
};

TEST_F(DpiDisplayWindowTest, ShownTopmostHalfTransparentInTheWorkAreasCornerWithoutTheMainWindow) {
    DpiDisplayController controller(m_mainWindow);
    controller.Show({u"DPI-2", u"800", u"1000Hz"}, m_font);
    const ui::WindowHandle display = controller.Display()->Window();
    EXPECT_FALSE(m_host.IsVisible(m_mainWindow));
    EXPECT_TRUE(m_host.IsVisible(display));
    EXPECT_TRUE(m_host.IsTopmost(display));
    EXPECT_NEAR(m_host.Opacity(display), 0.5, 0.01);
    // A 180 by 140 rect whose right and bottom edges are the work area's, 1920 and 1040.
    EXPECT_EQ(m_host.GetWindowRect(display), (ui::Rect{1740, 900, 1920, 1040}));
    EXPECT_NE(m_host.ActiveWindow(), display) << "the display took the focus";
    const QImage picture = m_host.Render(display);
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFF, 0xA449A4u);
}

TEST_F(DpiDisplayWindowTest, TwoChangesASecondApartKeepOneDisplayThatClosesAfterTheSecond) {
    DpiDisplayController controller(m_mainWindow);
    m_mainClient.controller = &controller;
    controller.Show({u"DPI-2", u"800", u"1000Hz"}, m_font);
    const ui::WindowHandle display = controller.Display()->Window();
    // The second Show comes 1000 ms after the first and must reuse its window. closedAfter then
    // counts ms from it, in steps of 10, until the main window's display timer is gone.
    m_host.Advance(1000);
    controller.Show({u"DPI-3", u"1600", u"1000Hz"}, m_font);
    ASSERT_NE(controller.Display(), nullptr);
    EXPECT_EQ(controller.Display()->Window(), display);
    EXPECT_EQ(controller.Display()->Text().value, u"1600");
    // The timer keeps its phase: ticks at 1200, 1500, ... after the first show.
    unsigned closedAfter = 0;
    for (unsigned ms = 0; ms <= 2500 && closedAfter == 0; ms += 10) {
        m_host.Advance(10);
        if (m_host.HasTimer(m_mainWindow, kTimerDpiDisplay))
            continue;
        closedAfter = ms + 10;
    }
    EXPECT_GE(closedAfter, 1500u);
    EXPECT_LE(closedAfter, 1800u);
    EXPECT_EQ(controller.Display(), nullptr);
    EXPECT_FALSE(m_host.IsWindow(display));
}

TEST_F(DpiDisplayWindowTest, WideValuesAreDrawnFurtherLeft) {
    // Scans columns left to right for a white pixel in rows 44 to 91 and returns the width if none
    // has one. A five-digit value must start left of a three-digit one.
    auto leftmostWhite = [&](const std::u16string& value) {
        DpiDisplayController controller(m_mainWindow);
        controller.Show({u"DPI-1", value, u"1000Hz"}, m_font);
        const QImage picture = m_host.Render(controller.Display()->Window());
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 44; y < 92; ++y)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    return x;
        return picture.width();
    };
    EXPECT_LT(leftmostWhite(u"12000"), leftmostWhite(u"800"));
}

}  // namespace
}  // namespace ostrel::app
