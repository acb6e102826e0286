// Where the main window opens a button's function menu and its sub-menus, moved up near the
// bottom of the screen.
#include "pages/popup_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel::pages {
namespace {

TEST(PopupPlacement, TheFunctionMenuAndItsSubMenusMoveUpNearTheBottomOfTheScreen) {
    struct Case {
        const char* name;
        double scale;
        ui::Rect anchor;
        int windowTop;
        int screenHeight;
        ui::Point menu;
        ui::Point subMenu;
    };
    const std::vector<Case> cases = {
        {"room below", 1.0, {100, 500, 200, 522}, 100, 1080, {261, 502}, {361, 624}},
        {"exactly enough room", 1.0, {100, 500, 200, 522}, 264, 1080, {261, 502}, {361, 624}},
        // 502 + 500 + 314 reaches past 1080: the menu's top goes to 1080 - 294 on the screen.
        {"near the bottom", 1.0, {100, 500, 200, 522}, 500, 1080, {261, 286}, {361, 404}},
        {"near the bottom at scale 2",
         2.0,
         {200, 1000, 400, 1044},
         800,
         2160,
         {522, 772},
         {722, 1008}},
    };
    for (const Case& c : cases) {
        const ui::Rect menu = FunctionMenuRect(c.anchor, c.windowTop, c.screenHeight, c.scale);
        const ui::Rect sub = SubMenuRect(c.anchor, c.windowTop, c.screenHeight, c.scale);
        EXPECT_EQ((ui::Point{menu.left, menu.top}), c.menu) << c.name;
        EXPECT_EQ((ui::Point{sub.left, sub.top}), c.subMenu) << c.name;
        EXPECT_EQ(menu.Width(), static_cast<int>(300 * c.scale)) << c.name;
        EXPECT_EQ(sub.Height(), static_cast<int>(300 * c.scale)) << c.name;
    }
}

}  // namespace
}  // namespace ostrel::pages
