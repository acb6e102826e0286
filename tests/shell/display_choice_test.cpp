#include "platform/qt/display_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/startup_values.h"

namespace {

using namespace ostrel;

// The start's display decision as one table: what the session says and what the screen reports
// once Qt runs → the platform variable set and the UI scale.
TEST(DisplayChoice, SessionAndScreenGivePlatformAndUiScale) {
    struct Case {
        const char* name;
        platform::DisplaySession session;
        double devicePixelRatio;
        int logicalWidth;
        int logicalHeight;
        std::optional<std::string> platform;  // none: left as it is; "": taken away
        double uiScale;
    };
    const std::vector<Case> cases = {
        {"x11 at 4k keeps its crisp scale 2",
         {"x11", false, std::nullopt, false},
         1.0,
         3840,
         2160,
         std::nullopt,
         2.0},
        {"x11 at 1080p", {"x11", false, std::nullopt, false}, 1.0, 1920, 1080, std::nullopt, 1.0},
        {"wayland session runs on xwayland",
         {"wayland", true, std::nullopt, false},
         1.0,
         3840,
         2160,
         "xcb;wayland",
         2.0},
        {"wayland display alone is a wayland session",
         {"", true, std::nullopt, false},
         1.0,
         2560,
         1600,
         "xcb;wayland",
         1.5},
        {"empty platform variable is no choice",
         {"wayland", true, "", false},
         1.0,
         1920,
         1080,
         "xcb;wayland",
         1.0},
        {"empty platform variable on x11 is taken away",
         {"x11", false, "", false},
         1.0,
         1920,
         1080,
         "",
         1.0},
        // The compositor doubles every logical pixel: a 4k screen at scale 2 is 1920 × 1080 to
        // the window, which gets the same share of the screen as on X11.
        {"native wayland at scale 2 on 4k",
         {"wayland", true, "wayland", false},
         2.0,
         1920,
         1080,
         std::nullopt,
         1.0},
        {"native wayland at scale 1.5 on 4k",
         {"wayland", true, "wayland", false},
         1.5,
         2560,
         1440,
         std::nullopt,
         2.0 / 1.5},
        {"native wayland at scale 2 on 1080p halves the window",
         {"wayland", true, "wayland", false},
         2.0,
         960,
         540,
         std::nullopt,
         0.5},
        {"platform argument stands",
         {"wayland", true, std::nullopt, true},
         1.0,
         1920,
         1080,
         std::nullopt,
         1.0},
        {"ratio that is no number counts as 1",
         {"x11", false, std::nullopt, false},
         0.0,
         3840,
         2160,
         std::nullopt,
         2.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ChooseQtPlatform(c.session), c.platform) << c.name;
        const double scale =
            app::UiScaleForScreen(c.devicePixelRatio, c.logicalWidth, c.logicalHeight);
        EXPECT_DOUBLE_EQ(scale, c.uiScale) << c.name;
        // The main window always fits the logical screen it is given.
        EXPECT_LE(app::kMainDesignWidth * scale, c.logicalWidth) << c.name;
        EXPECT_LE(app::kMainDesignHeight * scale, c.logicalHeight) << c.name;
    }
}

}  // namespace
