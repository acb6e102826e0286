// How a dialog routes the mouse to its controls: hover, press, release, double and right clicks,
// leaving the window and dragging the window by its background.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recording_dialog.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// The controls of the routing dialog (300 × 200): A and B touch at x = 60, C is disabled, E
// (collection 1) overlaps D and comes later in drawing order, F is outside the first collection,
// G is given the whole-window repaint, H is visible but not shown.
constexpr int kA = 2100;
constexpr int kB = 2101;
constexpr int kC = 2102;
constexpr int kD = 2103;
constexpr int kE = 2104;
constexpr int kF = 2105;
constexpr int kG = 2107;
constexpr int kH = 2106;
// Marks an expected repaint of the whole window rather than of a control's bounds; control ids
// start at 2100, so 0 cannot clash with one and also serves as no hot control.
constexpr int kWholeWindow = 0;

// Leave carries no point: Run turns it into a cursor move to a screen point outside the window,
// not a call on the dialog.
enum class Kind { Move, Down, Up, DoubleClick, RightUp, Leave };

// x and y default to 0 for Leave, whose point Run ignores.
struct Step {
    Kind kind;
    int x = 0;
    int y = 0;
};

// Short builders so each case reads as a plain list of mouse steps.
Step Move(int x, int y) {
    return {Kind::Move, x, y};
}
Step Down(int x, int y) {
    return {Kind::Down, x, y};
}
Step Up(int x, int y) {
    return {Kind::Up, x, y};
}
Step DoubleClick(int x, int y) {
    return {Kind::DoubleClick, x, y};
}
Step RightUp(int x, int y) {
    return {Kind::RightUp, x, y};
}
Step Leave() {
    return {Kind::Leave};
}

// Expectations for one routing case. Left at their defaults, events, invalidations, moved and
// systemMoves expect that nothing happened, and hot expects no hot control. An empty states or
// resets map and an unset lastPoint check nothing.
struct RoutingCase {
    std::string name;
    std::vector<Step> steps;
    int hot = 0;                             // id of the hot control afterwards, 0 for none
    std::map<int, int> states;               // control id -> state afterwards
    std::vector<Event> events;               // every event of the controls, in order
    std::vector<int> lastStepInvalidations;  // control ids, kWholeWindow for the whole window
    ui::Point moved{0, 0};                   // how far the window moved
    int systemMoves = 0;                     // window moves started
    std::optional<ui::Point> lastPoint;      // the dialog's last mouse point afterwards
    std::map<int, int> resets;               // control id -> OnReset calls

    // Each setter is const and returns a changed copy, so a case is built as one chained
    // expression inside the table's initializer.
    RoutingCase Hot(int id) const {
        return With([&](RoutingCase& c) { c.hot = id; });
    }
    RoutingCase States(std::map<int, int> s) const {
        return With([&](RoutingCase& c) { c.states = s; });
    }
    RoutingCase Events(std::vector<Event> e) const {
        return With([&](RoutingCase& c) { c.events = e; });
    }
    RoutingCase Invalidated(std::vector<int> ids) const {
        return With([&](RoutingCase& c) { c.lastStepInvalidations = ids; });
    }
    RoutingCase Moved(ui::Point by, int starts) const {
        return With([&](RoutingCase& c) {
            c.moved = by;
            c.systemMoves = starts;
        });
    }
    RoutingCase LastPoint(ui::Point p) const {
        return With([&](RoutingCase& c) { c.lastPoint = p; });
    }
    RoutingCase Resets(std::map<int, int> r) const {
        return With([&](RoutingCase& c) { c.resets = r; });
    }

private:
    // Copies the case, applies the change to the copy and returns it; the lambdas capture their
    // arguments by reference, which holds because the change runs before With returns.
    template <class F>
    RoutingCase With(F change) const {
        RoutingCase copy = *this;
        change(copy);
        return copy;
    }
};

// Starts a case with every expectation at its default.
RoutingCase Case(std::string name, std::vector<Step> steps) {
    RoutingCase c;
    c.name = std::move(name);
    c.steps = std::move(steps);
    return c;
}

// A covers x 10 to 59 and B starts at 60, so Move(59, 20) is the last point in A and Move(60, 20)
// the first in B. In the first case, the background press at (250, 150) and the move to (300, 180)
// drag the window by (50, 30) and start one system move. Releasing outside or leaving sets the
// dialog's last point to (-1, -1).
const std::vector<RoutingCase> kCases = {
    Case("a press on the background moves the window",
         {Move(250, 150), Down(250, 150), Move(300, 180), Up(300, 180)})
        .Moved({50, 30}, 1),
    Case("a press on a disabled control does not move the window",
         {Move(20, 60), Down(20, 60), Move(40, 90), Up(40, 90)})
        .States({{kC, ui::kStateNormal}}),
    Case("moving between adjacent controls repaints both and the second becomes hot",
         {Move(30, 20), Move(59, 20), Move(60, 20)})
        .Hot(kB)
        .States({{kA, ui::kStateNormal}, {kB, ui::kStateHover}})
        .Invalidated({kA, kB}),
    Case("holding the button outside keeps the pressed control hot",
         {Move(30, 20), Down(30, 20), Move(80, 20)})
        .Hot(kA)
        .States({{kA, ui::kStatePressed}, {kB, ui::kStateNormal}})
        .Events({Press(kA)}),
    Case("releasing outside drops the hot control without a click",
         {Move(30, 20), Down(30, 20), Move(80, 20), Up(80, 20)})
        .States({{kA, ui::kStateNormal}, {kB, ui::kStateNormal}})
        .Events({Press(kA)})
        .Invalidated({kA})
        .LastPoint({-1, -1}),
    Case("after releasing over another control the next move makes it hot",
         {Move(30, 20), Down(30, 20), Move(80, 20), Up(80, 20), Move(81, 20)})
        .Hot(kB)
        .States({{kA, ui::kStateNormal}, {kB, ui::kStateHover}})
        .Events({Press(kA)})
        .Invalidated({kB}),
    Case("a click inside sends press then click", {Move(30, 20), Down(30, 20), Up(30, 20)})
        .Hot(kA)
        .States({{kA, ui::kStateHover}})
        .Events({Press(kA), Click(kA)})
        .Invalidated({kA})
        .LastPoint({30, 20}),
    Case("leaving the window drops the hot control", {Move(30, 20), Leave()})
        .States({{kA, ui::kStateNormal}})
        .Invalidated({kA})
        .LastPoint({-1, -1}),
    Case("leaving while the button is held keeps the pressed control",
         {Move(30, 20), Down(30, 20), Leave()})
        .Hot(kA)
        .States({{kA, ui::kStatePressed}})
        .Events({Press(kA)}),
    // Both see the move inside them and take their hover look; only the later one is hot.
    Case("of overlapping controls the later one is hot and clicked",
         {Move(160, 40), Down(160, 40), Up(160, 40)})
        .Hot(kE)
        .States({{kD, ui::kStateHover}, {kE, ui::kStateHover}})
        .Events({Press(kE), Click(kE)})
        .Invalidated({kE}),
    Case("a right click in the first collection reaches the hot control",
         {Move(30, 20), RightUp(30, 20)})
        .Hot(kA)
        .Events({{kA, "RightClick", {}}}),
    Case("a right click outside the first collection reaches nobody",
         {Move(20, 110), RightUp(20, 110)})
        .Hot(kF),
    Case("a click on a whole-window control repaints the whole window",
         {Move(130, 110), Down(130, 110), Up(130, 110)})
        .Hot(kG)
        .Events({Press(kG), Click(kG)})
        .Invalidated({kWholeWindow}),
    Case("a double click sends press, click, double click, click",
         {Move(30, 20), Down(30, 20), Up(30, 20), DoubleClick(30, 20), Up(30, 20)})
        .Hot(kA)
        .States({{kA, ui::kStateHover}})
        .Events({Press(kA), Click(kA), {kA, "DoubleClick", {}}, Click(kA)}),
    Case("a control that is visible but not shown is background",
         {Move(20, 150), Down(20, 150), Up(20, 150)})
        .States({{kH, ui::kStateNormal}})
        .Moved({0, 0}, 1),
    Case("a press elsewhere resets the control pressed before",
         {Move(30, 20), Down(30, 20), Up(30, 20), Move(250, 150), Down(250, 150), Up(250, 150)})
        .Events({Press(kA), Click(kA)})
        .Moved({0, 0}, 1)
        .Resets({{kA, 1}}),
};

// Builds one dialog per test, with its eight controls added by the build callback assigned before
// Create. AddRecording takes the collection, the id and the bounds, then flags: a 1 in the fourth
// argument marks C, and (0, 1, 0) marks H.
class DlgBaseRouting : public UiTest, public ::testing::WithParamInterface<RoutingCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_dialog = std::make_unique<CRecordingDialog>(ui::Size{300, 200});
        m_dialog->build = [](CRecordingDialog& d, ui::Rect) {
            d.AddRecording(0, kA, {10, 10, 60, 40});
            d.AddRecording(0, kB, {60, 10, 110, 40});
            d.AddRecording(0, kC, {10, 50, 60, 80}, 1);
            d.AddRecording(0, kD, {120, 10, 200, 60});
            d.AddRecording(1, kE, {150, 30, 230, 80});
            d.AddRecording(2, kF, {10, 100, 60, 130});
            // G asks for the whole window to be repainted instead of its own bounds, which cases
            // expect as kWholeWindow.
            d.AddRecording(0, kG, {120, 100, 170, 130})->SetRepaintsWindow(true);
            d.AddRecording(0, kH, {10, 140, 60, 170}, 0, 1, 0);
        };
        ASSERT_TRUE(m_dialog->Create());
    }

    // Destroys the dialog before the base fixture's own teardown, the reverse of the order in
    // SetUp.
    void TearDown() override {
        m_dialog.reset();
        UiTest::TearDown();
    }

    // Steps are in client coordinates of the window where it stood at the start, so that a
    // window moved by the mouse does not move the points that follow.
    void Run(const Step& original, const ui::Rect& start) {
        // Keeps each step on the same screen spot: for a window dragged from left 100 to 150, a
        // step at x 300 is sent as 300 + 100 - 150 = 250.
        const ui::WindowHandle w = m_dialog->Handle();
        const ui::Rect now = m_host.GetWindowRect(w);
        const Step step{original.kind, original.x + start.left - now.left,
                        original.y + start.top - now.top};
        switch (step.kind) {
            case Kind::Move:
                m_host.MouseMove(w, step.x, step.y);
                break;
            case Kind::Down:
                m_host.LButtonDown(w, step.x, step.y);
                break;
            case Kind::Up:
                m_host.LButtonUp(w, step.x, step.y);
                break;
            case Kind::DoubleClick:
                m_host.LButtonDblClk(w, step.x, step.y);
                break;
            case Kind::RightUp:
                m_host.RButtonUp(w, step.x, step.y);
                break;
            case Kind::Leave:
                // Screen point (2, 2) is asserted to lie outside the window, so the dialog is left
                // by a real cursor move.
                m_host.MouseMoveScreen({2, 2});
                break;
        }
    }

    std::unique_ptr<CRecordingDialog> m_dialog;
};

// Runs the steps in order, then checks every expectation of the case; repaints are checked only
// for the last step.
TEST_P(DlgBaseRouting, EventSequence) {
    const RoutingCase& c = GetParam();
    const ui::Rect before = m_host.GetWindowRect(m_dialog->Handle());
    // The Leave step depends on (2, 2) being outside the dialog.
    ASSERT_FALSE(before.Contains({2, 2}));
    for (size_t i = 0; i < c.steps.size(); ++i) {
        // Drains invalidations just before the last step, so only that step's repaints are
        // compared.
        if (i + 1 == c.steps.size()) {
            m_host.TakeInvalidations();
        }
        Run(c.steps[i], before);
    }

    const ui::CControlBase* hot = m_dialog->HotControl();
    // 0 stands for no hot control, matching the default of hot.
    EXPECT_EQ(hot != nullptr ? hot->Id() : 0, c.hot);
    for (const auto& [id, state] : c.states) {
        EXPECT_EQ(m_dialog->Recording(id)->State(), state) << "control " << id;
    }
    EXPECT_EQ(m_dialog->events, c.events);

    std::vector<Invalidation> expected;
    for (int id : c.lastStepInvalidations) {
        // kWholeWindow becomes an invalidation with no rectangle and any other id that control's
        // bounds, in the order listed.
        expected.push_back(
            {m_dialog->Handle(), id == kWholeWindow
                                     ? std::nullopt
                                     : std::optional(m_dialog->Recording(id)->GetBounds())});
    }
    EXPECT_EQ(m_host.TakeInvalidations(), expected);

    const ui::Rect after = m_host.GetWindowRect(m_dialog->Handle());
    // The window rect's displacement over the whole case.
    EXPECT_EQ((ui::Point{after.left - before.left, after.top - before.top}), c.moved);
    // Counts window moves started, even ones that end where they began, as in the cases expecting
    // a (0, 0) move and one start.
    EXPECT_EQ(m_host.SystemMoveCount(), c.systemMoves);
    // Checked only when the case sets it.
    if (c.lastPoint) {
        EXPECT_EQ(m_dialog->LastMousePoint(), *c.lastPoint);
    }
    for (const auto& [id, count] : c.resets) {
        EXPECT_EQ(m_dialog->Recording(id)->resets, count) << "control " << id;
    }
}

// Same cleanup as for the control tests: every character but a letter or digit becomes an
// underscore.
INSTANTIATE_TEST_SUITE_P(Cases, DlgBaseRouting, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoutingCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// The move from (30, 20) in A to (60, 20) in B changes the hot control. Each displayed control,
// disabled C and those of other collections included, gets exactly one move, while H, which is not
// shown, gets none.
TEST_F(DlgBaseRouting, EveryDisplayedControlSeesTheMoveThatChangesTheHotControl) {
    m_host.MouseMove(m_dialog->Handle(), 30, 20);
    std::map<int, int> before;
    for (int id : {kA, kB, kC, kD, kE, kF, kG, kH}) {
        before[id] = m_dialog->Recording(id)->moves;
    }
    m_host.MouseMove(m_dialog->Handle(), 60, 20);
    for (int id : {kA, kB, kC, kD, kE, kF, kG}) {
        EXPECT_EQ(m_dialog->Recording(id)->moves, before[id] + 1) << "control " << id;
    }
    EXPECT_EQ(m_dialog->Recording(kH)->moves, before[kH]);
    // Within the hot control only the hot control hears about the move.
    m_host.MouseMove(m_dialog->Handle(), 61, 21);
    // A stays at one extra move while B, now hot, has two.
    EXPECT_EQ(m_dialog->Recording(kA)->moves, before[kA] + 1);
    EXPECT_EQ(m_dialog->Recording(kB)->moves, before[kB] + 2);
}

// On leave, the hot control is told (-1, -1) as its last point. On a maximised window with the
// cursor still over A, a direct OnMouseLeave passes the real point (30, 20) and still drops the
// hot control.
TEST_F(DlgBaseRouting, LeavingTellsTheHotControlItsLastPoint) {
    m_host.MouseMove(m_dialog->Handle(), 30, 20);
    m_host.MouseMoveScreen({2, 2});
    EXPECT_EQ(m_dialog->Recording(kA)->lastMove, (ui::Point{-1, -1}));

    // A maximised window whose hot control still lies under the cursor keeps the cursor's point
    // (the leave came although the pointer is still inside the control).
    m_host.SetMaximized(m_dialog->Handle(), true);
    // Puts the cursor back over A so that A is hot again before the direct leave.
    m_host.MouseMove(m_dialog->Handle(), 30, 20);
    m_dialog->OnMouseLeave();
    EXPECT_EQ(m_dialog->Recording(kA)->lastMove, (ui::Point{30, 20}));
    EXPECT_EQ(m_dialog->HotControl(), nullptr);
}

// After the mouse rests, the dialog repaints the hot control once and keeps the latest move as its
// last point; waiting longer brings no second report.
TEST_F(DlgBaseRouting, AHoverReportRepaintsTheHotControlAtTheCursor) {
    const ui::WindowHandle w = m_dialog->Handle();
    m_host.MouseMove(w, 30, 20);
    m_host.MouseMove(w, 35, 25);
    // Drains the repaints of the two moves so only the hover report is compared.
    m_host.TakeInvalidations();
    // The mouse rests for the hover time (1 ms): one report, then none until the next tracking.
    m_host.Advance(1);
    EXPECT_EQ(m_host.TakeInvalidations(),
              (std::vector<Invalidation>{{w, m_dialog->Recording(kA)->GetBounds()}}));
    EXPECT_EQ(m_dialog->LastMousePoint(), (ui::Point{35, 25}));
    m_host.Advance(10);
    EXPECT_TRUE(m_host.TakeInvalidations().empty());
}

// A press on A captures the mouse in both the dialog and the host and records A's bounds as the
// pressed rectangle. The release at (-500, -500), outside the window, still reaches the dialog,
// which drops capture, clears the rectangle and returns A to Normal without a click.
TEST_F(DlgBaseRouting, CaptureFollowsTheButton) {
    const ui::WindowHandle w = m_dialog->Handle();
    m_host.MouseMove(w, 30, 20);
    m_host.LButtonDown(w, 30, 20);
    EXPECT_TRUE(m_dialog->IsCaptured());
    EXPECT_EQ(m_host.GetCapture(), w);
    EXPECT_EQ(m_dialog->PressedRect(), (ui::Rect{10, 10, 60, 40}));
    // Outside the window the captured dialog still gets the release.
    m_host.MouseMoveScreen({2, 2});
    m_host.LButtonUp(w, -500, -500);
    EXPECT_FALSE(m_dialog->IsCaptured());
    EXPECT_EQ(m_host.GetCapture(), ui::kNoWindow);
    EXPECT_EQ(m_dialog->PressedRect(), ui::kNoRect);
    EXPECT_EQ(m_dialog->Recording(kA)->State(), ui::kStateNormal);
}

// A's press handler opens a modal dialog that takes the button release, so the outer dialog never
// sees it. Afterwards the outer dialog must still press and click B, start no window drag and hold
// no capture.
TEST_F(DlgBaseRouting, APressWhoseReleaseWentToAModalDialogDoesNotWedgeTheDialog) {
    const ui::WindowHandle w = m_dialog->Handle();
    ui::CControlBase* a = m_dialog->FindControl(kA);
    // Keeps the original handler by value inside the new one, so Press is still recorded before
    // the modal opens.
    a->onPress = [&, recorded = a->onPress] {
        recorded();
        CRecordingDialog inner({100, 50}, w);
        // The modal handler releases the button inside the modal at (5, 5) and asks it to close,
        // which ends DoModal with kIdCancel.
        m_host.SetModalHandler([](HeadlessHost& h, ui::WindowHandle modal) {
            h.LButtonUp(modal, 5, 5);
            h.RequestClose(modal);
        });
        EXPECT_EQ(inner.DoModal(), ui::kIdCancel);
    };
    m_host.MouseMove(w, 30, 20);
    m_host.LButtonDown(w, 30, 20);
    // Checked after the modal has closed: the outer dialog never got a release, so its button is
    // still marked down.
    EXPECT_TRUE(m_dialog->IsButtonDown());

    // The release went to the modal dialog. The next press, on B, presses B.
    m_host.MouseMove(w, 80, 20);
    m_host.LButtonDown(w, 80, 20);
    m_host.LButtonUp(w, 80, 20);
    // No system move means the stale down state was not taken for a press on the background.
    EXPECT_EQ(m_host.SystemMoveCount(), 0);
    EXPECT_EQ(m_dialog->Recording(kA)->State(), ui::kStateNormal);
    EXPECT_EQ(m_dialog->events, (std::vector<Event>{Press(kA), Press(kB), Click(kB)}));
    EXPECT_FALSE(m_dialog->IsCaptured());
}

}  // namespace
}  // namespace ostrel::testing
