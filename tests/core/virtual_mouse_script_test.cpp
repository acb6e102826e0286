/*
 * Checks the mouse script format and the text logs of received frames. ParseMouseScript turns
 * script text into events sorted by time, or fails with a reason that names the bad line.
 * PlayMouseScriptEvent applies one event to a VirtualMouse, given the products that mouse started
 * with. FrameLogLine and ViolationLogLine format what is written to the log.
 */
#include "device/virtual_mouse_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "device/frame_log.h"
#include "device/virtual_mouse.h"

namespace ostrel {
namespace {

using Kind = MouseScriptEvent::Kind;

TEST(MouseScript, ParsesEveryEventInTimeOrder) {
    // The script mixes a comment line, a blank line and a CRLF ending. Events on the same
    // millisecond keep their script order, as 500 dpi-button before 500 online shows.
    auto events = ParseMouseScript(
        "# a comment\n"
        "3000 unplug\n"
        "500 dpi-button\r\n"
        "\n"
        "700 polling-button\n"
        "500 online 0\n"
        "4000 plug\n"
        "800 battery 42\n"
        "900 charge 2\n"
        "5000 unplug mouse\n"
        "5000 plug receiver\n");
    ASSERT_TRUE(events) << events.reason();
    // Events without an argument carry 0; "mouse" and "receiver" become the script product
    // constants.
    const std::vector<MouseScriptEvent> expected = {
        {500, Kind::DpiButton, 0},
        {500, Kind::Online, 0},
        {700, Kind::PollingButton, 0},
        {800, Kind::Battery, 42},
        {900, Kind::Charge, 2},
        {3000, Kind::Unplug, 0},
        {4000, Kind::Plug, 0},
        {5000, Kind::Unplug, kScriptProductMouse},
        {5000, Kind::Plug, kScriptProductReceiver},
    };
    EXPECT_EQ(*events, expected);
}

TEST(MouseScript, BadLinesFailWithTheirNumber) {
    // The failures are a non-numeric time, online 2, battery 256, too many arguments and a
    // negative time.
    const std::pair<const char*, const char*> cases[] = {
        {"100 dpi-button\nsoon dpi-button\n", "line 2:"},
        {"100\n", "line 1: the event is missing"},
        {"100 jump\n", "line 1: unknown event"},
        {"100 online 2\n", "line 1:"},
        {"100 charge\n", "line 1:"},
        {"100 battery 256\n", "line 1:"},
        {"100 plug now\n", "line 1:"},
        {"100 unplug mouse receiver\n", "line 1:"},
        {"-5 plug\n", "line 1:"},
    };
    for (const auto& [script, reason] : cases) {
        auto events = ParseMouseScript(script);
        ASSERT_FALSE(events) << script;
        // rfind at position 0 tests that the reason starts with the expected prefix.
        EXPECT_EQ(events.reason().rfind(reason, 0), 0u) << events.reason();
    }
}

TEST(MouseScript, EventsActOnTheMouse) {
    VirtualMouse mouse([] { return 0u; });
    const std::vector<uint16_t> products = {kProductWired};
    PlayMouseScriptEvent(mouse, {0, Kind::Battery, 33}, products);
    PlayMouseScriptEvent(mouse, {0, Kind::Charge, 1}, products);
    EXPECT_EQ(mouse.BatteryLevel(), 33);
    EXPECT_EQ(mouse.ChargeState(), 1);
    PlayMouseScriptEvent(mouse, {0, Kind::Unplug, 0}, products);
    // Unplug takes the count from 6 interfaces to 4, and plug restores 6.
    EXPECT_EQ(mouse.Enumerate().size(), 4u) << "only the unrelated interfaces are left";
    PlayMouseScriptEvent(mouse, {0, Kind::Plug, 0}, products);
    EXPECT_EQ(mouse.Enumerate().size(), 6u);
    const uint8_t before = mouse.Config().dpiLevels[0];
    PlayMouseScriptEvent(mouse, {0, Kind::DpiButton, 0}, products);
    EXPECT_NE(mouse.Config().dpiLevels[0], before);
}

// With both products, a named unplug or plug acts on that one only.
TEST(MouseScript, NamedProductsActOnThatProductOfBoth) {
    VirtualMouse::Options options;
    options.receiver = true;
    VirtualMouse mouse([] { return 0u; }, options);
    const std::vector<uint16_t> both = {kProductWired, kProductReceiver};
    // A product counts as listed when any enumerated interface has the mouse vendor id and that
    // product id.
    auto listed = [&mouse](uint16_t product) {
        const auto interfaces = mouse.Enumerate();
        return std::any_of(interfaces.begin(), interfaces.end(),
                           [product](const HidInterfaceInfo& info) {
                               return info.vendorId == kMouseVendorId && info.productId == product;
                           });
    };
    PlayMouseScriptEvent(mouse, {0, Kind::Unplug, kScriptProductMouse}, both);
    EXPECT_FALSE(listed(kProductWired));
    EXPECT_TRUE(listed(kProductReceiver));
    PlayMouseScriptEvent(mouse, {0, Kind::Unplug, kScriptProductReceiver}, both);
    EXPECT_FALSE(listed(kProductReceiver));
    PlayMouseScriptEvent(mouse, {0, Kind::Plug, kScriptProductMouse}, both);
    EXPECT_TRUE(listed(kProductWired));
    // Plugging the mouse back does not bring the receiver back with it.
    EXPECT_FALSE(listed(kProductReceiver));
    // A product the mouse did not start with is left alone.
    PlayMouseScriptEvent(mouse, {0, Kind::Plug, kScriptProductReceiver}, {kProductWired});
    EXPECT_FALSE(listed(kProductReceiver));
}

TEST(FrameLog, LinesCarryTheTimeAndTheBytes) {
    ReceivedFrame frame;
    frame.timeMs = 1234;
    frame.bytes[0] = 0x0C;
    frame.bytes[32] = 0xAB;
    // Each byte prints as two uppercase hex digits, so 0x0C, then 31 zero bytes (62 zeros), then
    // 0xAB makes 33 bytes.
    EXPECT_EQ(FrameLogLine(frame), "1234 0C" + std::string(62, '0') + "AB");
    // Frame index 4 is printed as frame 5, so violation numbers start at one.
    EXPECT_EQ(ViolationLogLine({4, "byte 1 is not 0x01"}), "violation frame 5: byte 1 is not 0x01");
}

}  // namespace
}  // namespace ostrel
