// How a dialog's control notifications reach their handlers: by id, id range, event code and,
// for controls that share an id, wParam; window messages apart from them.
#include "ui/notification_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_dialog.h"
#include "ui/control_base.h"
#include "ui/image_button.h"
#include "ui/skin_painter.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// Records which entry took each notification.
struct Taken {
    std::vector<std::string> entries;

    ui::NotificationMap::Handler As(std::string name) {
        return [this, name](const ui::Notification& n) {
            entries.push_back(name + " " + std::to_string(n.id));
        };
    }
};

TEST(NotificationMap, EachNotificationReachesTheOneEntryThatTakesIt) {
    Taken taken;
    ui::NotificationMap map;
    ASSERT_TRUE(map.Bind(3001, ui::kEventClick, taken.As("tab")));
    ASSERT_TRUE(map.BindRange(3260, 3267, ui::kEventClick, taken.As("enable")));
    ASSERT_TRUE(map.Bind(2049, ui::kEventRightClick, taken.As("menu")));
    // Two drop-downs on one notify message, told apart by the id they send as wParam.
    ASSERT_TRUE(map.BindWithParam(1028, 2013, ui::kEventClick, taken.As("first")));
    ASSERT_TRUE(map.BindWithParam(1028, 2014, ui::kEventClick, taken.As("second")));

    const struct {
        const char* name;
        ui::Notification notification;
        bool dispatched;
    } cases[] = {
        {"an id and its code", {3001, 0, ui::kEventClick}, true},
        {"the same id with a code nobody binds", {3001, 0, ui::kEventPress}, false},
        {"the first id of a range", {3260, 0, ui::kEventClick}, true},
        {"the last id of a range", {3267, 0, ui::kEventClick}, true},
        {"just past a range", {3268, 0, ui::kEventClick}, false},
        {"another code of a right-click entry", {2049, 2049, ui::kEventClick}, false},
        {"a right click", {2049, 2049, ui::kEventRightClick}, true},
        {"a shared id by its wParam", {1028, 2014, ui::kEventClick}, true},
        {"a shared id with a wParam nobody binds", {1028, 2015, ui::kEventClick}, false},
    };
    for (const auto& c : cases) {
        const size_t before = taken.entries.size();
        EXPECT_EQ(map.Dispatch(c.notification), c.dispatched) << c.name;
        EXPECT_EQ(taken.entries.size(), before + (c.dispatched ? 1 : 0)) << c.name;
        EXPECT_EQ(map.Handles(c.notification.id, c.notification.code, c.notification.wParam),
                  c.dispatched)
            << c.name;
    }
    EXPECT_EQ(taken.entries, (std::vector<std::string>{"tab 3001", "enable 3260", "enable 3267",
                                                       "menu 2049", "second 1028"}));
    // Without a wParam only the entries that take any count.
    EXPECT_FALSE(map.Handles(1028, ui::kEventClick));
    EXPECT_TRUE(map.Handles(3265, ui::kEventClick));
}

TEST(NotificationMap, AnEntryThatWouldTakeABoundNotificationIsRefused) {
    Taken taken;
    ui::NotificationMap map;
    ASSERT_TRUE(map.BindRange(3280, 3287, ui::kEventDrag, taken.As("range")));
    ASSERT_TRUE(map.BindWithParam(1028, 2013, ui::kEventClick, taken.As("first")));
    EXPECT_FALSE(map.Bind(3283, ui::kEventDrag, taken.As("inside the range")));
    EXPECT_FALSE(map.BindRange(3270, 3280, ui::kEventDrag, taken.As("overlapping range")));
    EXPECT_FALSE(map.Bind(1028, ui::kEventClick, taken.As("every wParam of a bound id")));
    EXPECT_FALSE(map.BindRange(3290, 3280, ui::kEventClick, taken.As("a range backwards")));
    EXPECT_TRUE(map.Bind(3283, ui::kEventClick, taken.As("another code")));
    map.Dispatch({3283, 0, ui::kEventDrag});
    EXPECT_EQ(taken.entries, std::vector<std::string>{"range 3283"});
}

class NotificationRouting : public UiTest {};

TEST_F(NotificationRouting, AClickGoesThroughTheMapAndWindowMessagesThroughTheMessageMap) {
    RecordingDialog dialog({200, 100});
    ASSERT_TRUE(dialog.Create());
    dialog.AddControl(0, std::make_unique<ui::CImageButton>(dialog.Handle(), 2500, 10, 10, 60, 30,
                                                            u"", ui::kDtCenter));
    std::vector<ui::Notification> heard;
    dialog.Notifications().Bind(2500, ui::kEventClick,
                                [&](const ui::Notification& n) { heard.push_back(n); });
    int wakeUps = 0;
    constexpr unsigned kWakeUp = 2999;
    dialog.MapMessage(kWakeUp, [&](std::uintptr_t, std::intptr_t) {
        ++wakeUps;
        return std::intptr_t{0};
    });

    m_host.Click(dialog.Handle(), 20, 20);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, 2500);
    EXPECT_EQ(heard[0].wParam, 2500u) << "an image button's click carries its id";
    m_host.SendMessage(dialog.Handle(), kWakeUp, 0, 0);
    EXPECT_EQ(wakeUps, 1);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace ostrel::testing
