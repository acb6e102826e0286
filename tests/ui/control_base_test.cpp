// The control base: the standard state machine, its events and return values, text changes and
// the font made from the UI font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_dialog.h"
#include "ui/skin_font.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// Id that every control in this file is added under; expected events are built with it, so an
// event from any other id makes a comparison fail.
constexpr int kId = 2200;
// The right and bottom edges are exclusive: the edge case shows (60, 20) and (20, 40) fall outside
// while (59, 39) is inside. So (20, 20) is a point inside and (100, 100) is one well outside.
constexpr ui::Rect kBounds{10, 10, 60, 40};

// Picks which of the control's four mouse handlers a Call is fed to; every call passes 0 as the
// first argument.
enum class Hook { Move, Down, Up, DoubleClick };

struct Call {
    Hook hook;
    int x;
    int y;
};

// One row of the state table: disabled is handed to AddRecording, changed must match the handlers'
// return values call for call, and events lists the names expected under kId.
struct StateCase {
    std::string name;
    int disabled;
    std::vector<Call> calls;
    std::vector<bool> changed;  // what each call returned
    int finalState;
    std::vector<std::string> events;  // the events sent, in order
};

// Each row runs on a fresh control in a fresh dialog, so no row sees another's state. The return
// value reports whether the state changed: a second move inside a hovered control returns false,
// while a release outside returns true because Pressed drops to Normal. A double click on a normal
// control goes straight to Hover and sends only DoubleClick, with no Press or Click.
const std::vector<StateCase> kStateCases = {
    {"a move inside hovers", 0, {{Hook::Move, 20, 20}}, {true}, ui::kStateHover, {}},
    {"a move inside a hovered control changes nothing",
     0,
     {{Hook::Move, 20, 20}, {Hook::Move, 21, 21}},
     {true, false},
     ui::kStateHover,
     {}},
    {"a move outside ends the hover",
     0,
     {{Hook::Move, 20, 20}, {Hook::Move, 100, 100}},
     {true, true},
     ui::kStateNormal,
     {}},
    {"the right and bottom edges are outside",
     0,
     {{Hook::Move, 60, 20}, {Hook::Move, 20, 40}, {Hook::Move, 59, 39}},
     {false, false, true},
     ui::kStateHover,
     {}},
    {"a press inside presses and sends onPress",
     0,
     {{Hook::Move, 20, 20}, {Hook::Down, 20, 20}},
     {true, true},
     ui::kStatePressed,
     {"Press"}},
    {"a press outside does nothing", 0, {{Hook::Down, 100, 100}}, {false}, ui::kStateNormal, {}},
    {"a pressed control ignores moves",
     0,
     {{Hook::Down, 20, 20}, {Hook::Move, 100, 100}},
     {true, false},
     ui::kStatePressed,
     {"Press"}},
    {"a release inside hovers and sends onClick",
     0,
     {{Hook::Down, 20, 20}, {Hook::Up, 20, 20}},
     {true, true},
     ui::kStateHover,
     {"Press", "Click"}},
    {"a release outside returns to normal without a click",
     0,
     {{Hook::Down, 20, 20}, {Hook::Up, 100, 100}},
     {true, true},
     ui::kStateNormal,
     {"Press"}},
    {"a double click inside hovers and sends onDoubleClick",
     0,
     {{Hook::DoubleClick, 20, 20}},
     {true},
     ui::kStateHover,
     {"DoubleClick"}},
    {"a double click outside returns to normal",
     0,
     {{Hook::Move, 20, 20}, {Hook::DoubleClick, 100, 100}},
     {true, true},
     ui::kStateNormal,
     {}},
    {"a disabled control under the mouse stays normal and sends nothing",
     1,
     {{Hook::Move, 20, 20}, {Hook::Down, 20, 20}, {Hook::Up, 20, 20}, {Hook::DoubleClick, 20, 20}},
     {false, false, false, false},
     ui::kStateNormal,
     {}},
};

class ControlStateMachine : public UiTest, public ::testing::WithParamInterface<StateCase> {};

// Feeds the calls in order straight to the control, not through the dialog's routing, then checks
// the returns, the final state and the dialog's full event list.
TEST_P(ControlStateMachine, Calls) {
    const StateCase& c = GetParam();
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds, c.disabled);
    std::vector<bool> changed;
    for (const Call& call : c.calls) {
        switch (call.hook) {
            case Hook::Move:
                changed.push_back(control->OnMouseMove(0, call.x, call.y));
                break;
            case Hook::Down:
                changed.push_back(control->OnLButtonDown(0, call.x, call.y));
                break;
            case Hook::Up:
                changed.push_back(control->OnLButtonUp(0, call.x, call.y));
                break;
            case Hook::DoubleClick:
                changed.push_back(control->OnLButtonDblClk(0, call.x, call.y));
                break;
        }
    }
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(control->State(), c.finalState);
    std::vector<Event> expected;
    for (const std::string& name : c.events) {
        // Expected events carry empty arguments, so any base-control event that came with
        // arguments would fail the comparison.
        expected.push_back({kId, name, {}});
    }
    EXPECT_EQ(dialog.events, expected);
}

// Test names may only hold letters, digits and underscores, so every other character of the case
// name becomes an underscore; the cast to unsigned char keeps std::isalnum defined for bytes above
// 127.
INSTANTIATE_TEST_SUITE_P(Cases, ControlStateMachine, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

class ControlBase : public UiTest {};

// Each handler records the state at the moment it runs: Pressed in onPress and Hover in onClick
// and onDoubleClick show that the state is updated before the handler is called, within the same
// On call.
TEST_F(ControlBase, EventsAreSynchronousAndComeAfterTheStateChange) {
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds);
    std::vector<int> statesSeen;
    control->onPress = [&] { statesSeen.push_back(control->State()); };
    control->onClick = [&] { statesSeen.push_back(control->State()); };
    control->onDoubleClick = [&] { statesSeen.push_back(control->State()); };
    control->OnLButtonDown(0, 20, 20);
    control->OnLButtonUp(0, 20, 20);
    control->OnLButtonDblClk(0, 20, 20);
    EXPECT_EQ(statesSeen, (std::vector<int>{ui::kStatePressed, ui::kStateHover, ui::kStateHover}));
}

// With all three callbacks null, a click still changes state and returns true, so a missing
// handler is skipped rather than stopping the state change.
TEST_F(ControlBase, AnUnsetEventIsSkippedAndAHandlerMayReplaceItselfWhileItRuns) {
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds);
    control->onPress = nullptr;
    control->onClick = nullptr;
    control->onDoubleClick = nullptr;
    EXPECT_FALSE(control->HasEventHandlers());
    EXPECT_TRUE(control->OnLButtonDown(0, 20, 20));
    EXPECT_TRUE(control->OnLButtonUp(0, 20, 20));

    int firstRuns = 0;
    int secondRuns = 0;
    // This handler installs a second onClick while it runs. After two clicks each has run once, so
    // the replacement takes effect from the next click on.
    control->onClick = [&] {
        ++firstRuns;
        // The handler running is a copy: dropping the callback does not pull it from under it.
        control->onClick = [&] { ++secondRuns; };
        EXPECT_EQ(firstRuns, 1);
    };
    EXPECT_TRUE(control->HasEventHandlers());
    for (int i = 0; i < 2; ++i) {
        control->OnLButtonDown(0, 20, 20);
        control->OnLButtonUp(0, 20, 20);
    }
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
}

// The comparison is exact, so changing OK to ok counts as a change and repaints once.
TEST_F(ControlBase, SetTextInvalidatesOnlyOnAChange) {
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds);
    // Drops the invalidations left by creating the dialog and adding the control, so only those
    // from the SetText calls below are counted.
    m_host.TakeInvalidations();

    control->SetText(u"");
    EXPECT_TRUE(m_host.TakeInvalidations().empty());
    control->SetText(u"OK");
    // A change repaints exactly the control's bounds on the dialog window.
    EXPECT_EQ(m_host.TakeInvalidations(), (std::vector<Invalidation>{{dialog.Handle(), kBounds}}));
    control->SetText(u"OK");
    EXPECT_TRUE(m_host.TakeInvalidations().empty());
    control->SetText(u"ok");
    EXPECT_EQ(m_host.TakeInvalidations().size(), 1u);
    EXPECT_EQ(control->GetText(), u"ok");
}

// The UI font is set on the toolkit before the dialog and control are made. The control's font
// copies its face, height and charset, with weight left as don't-care. SetFont takes the height
// first, then the face, and keeps the charset it had.
TEST_F(ControlBase, FontComesFromTheUiFontAndSetFontKeepsItsCharacterSet) {
    ui::Toolkit().SetFont({u"Tahoma", 24, ui::kDefaultCharset});
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds);
    EXPECT_EQ(control->Font().Face(), u"Tahoma");
    EXPECT_EQ(control->Font().Height(), 24);
    EXPECT_EQ(control->Font().Charset(), ui::kDefaultCharset);
    EXPECT_EQ(control->Font().Weight(), ui::kFontWeightDontCare);

    control->SetFont(18, u"宋体");
    EXPECT_EQ(control->Font().Face(), u"宋体");
    EXPECT_EQ(control->Font().Height(), 18);
    EXPECT_EQ(control->Font().Charset(), ui::kDefaultCharset);
}

// A control is displayed only while both its shown and visible flags are set; both start set here.
TEST_F(ControlBase, VisibilityIsTheBitwiseAndOfBothFlags) {
    CRecordingDialog dialog({100, 100});
    ASSERT_TRUE(dialog.Create());
    CRecordingControl* control = dialog.AddRecording(0, kId, kBounds);
    EXPECT_TRUE(control->IsDisplayed());
    control->SetShown(0);
    EXPECT_FALSE(control->IsDisplayed());
    // Restoring shown is not enough while visible is still 0.
    control->SetShown(1);
    control->SetVisible(0);
    EXPECT_FALSE(control->IsDisplayed());
}

}  // namespace
}  // namespace ostrel::testing
