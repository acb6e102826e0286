/*
 * Test doubles for the dialog tests. CRecordingControl fills its bounds by state and counts
 * resets, mouse moves, right-button releases and image releases. CRecordingDialog hosts the
 * controls and appends each event they report to its public events vector. Every way of adding a
 * control leads to Listen: AddRecording, AddListened and the sweep in CreateControls. Listen keeps
 * a set of the controls it has already hooked, so a control reached twice is recorded once.
 * CreateControls runs the test's build callback before that sweep, which picks up controls build
 * added any way. DrawContent and OnClose hand over to the test's paint and onClose callbacks when
 * these are set.
 */
#include "recording_dialog.h"

#include <memory>

#include "ui/control_events.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::testing {

namespace {
// A recording control's text is one line, centred both ways in its bounds.
constexpr unsigned kTextFlags = ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine;
constexpr ui::ColorRef kTextColor = ui::Rgb(255, 255, 255);
}  // namespace

// Lets gtest print an Event in failure messages as id, name and arguments separated by spaces,
// e.g. "3202 Change 4".
void PrintTo(const Event& event, std::ostream* out) {
    *out << event.id << " " << event.name;
    for (int argument : event.args) {
        *out << " " << argument;
    }
}

// The rectangle's four edges become the base's coordinates and the text starts empty. The flags go
// to the base as visible, shown, disabled, which is not this constructor's order; the trailing 1
// is passed as it stands.
CRecordingControl::CRecordingControl(ui::WindowHandle parent, int id, ui::Rect rect, int disabled,
                                     int visible, int shown)
    : CControlBase(parent, id, rect.left, rect.top, rect.right, rect.bottom, u"", visible, shown,
                   disabled, 1) {}

void CRecordingControl::Draw(ui::SkinPainter& painter, ui::Rect /*clip*/) {
    // Pressed is checked before hover; any other state value draws the normal fill.
    const ui::ColorRef fill = m_state == ui::kStatePressed ? kPressedFill
                              : m_state == ui::kStateHover ? kHoverFill
                                                           : kNormalFill;
    painter.FillRect(GetBounds(), fill);
    // The text is drawn after the fill so that it stays visible on top.
    painter.DrawText(GetText(), GetBounds(), kTextFlags, kTextColor, Font());
}

int CRecordingControl::OnReset(int reason) {
    // Counted before the base runs; the base's result is returned unchanged.
    ++resets;
    return CControlBase::OnReset(reason);
}

bool CRecordingControl::OnMouseMove(unsigned /*flags*/, int x, int y) {
    // Every move is counted and its point kept before the standard state machine runs, so tests
    // see moves even when they change nothing.
    ++moves;
    lastMove = {x, y};
    return StandardMouseMove(x, y);
}

bool CRecordingControl::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    // Left-button presses, releases and double clicks go straight to the standard state machine
    // and are not counted.
    return StandardLButtonDown(x, y);
}

bool CRecordingControl::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y);
}

bool CRecordingControl::OnLButtonDblClk(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDblClk(x, y);
}

bool CRecordingControl::OnRButtonUp(unsigned /*flags*/, int x, int y) {
    // Every right release is counted, even outside the bounds or while disabled. Only an enabled
    // release inside the bounds fires onRightClick, and the method returns false either way.
    ++rightUps;
    if (!Disabled() && Contains(x, y)) {
        ui::FireEvent(onRightClick);
    }
    return false;
}

void CRecordingControl::ReleaseImages() {
    // Only counts the call; the control holds no images of its own to free.
    ++releases;
}

CRecordingDialog::CRecordingDialog(ui::Size designSize, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent) {
    // The design size is multiplied by the UI scale here, once, so after a scale change a new
    // dialog is needed.
    m_designWidth = ui::Scaled(designSize.width);
    m_designHeight = ui::Scaled(designSize.height);
}

CRecordingControl* CRecordingDialog::AddRecording(int collection, int id, ui::Rect rect,
                                                  int disabled, int visible, int shown) {
    // AddControl's result is cast back to the concrete type. A null result is returned as null
    // without listening.
    auto* control = static_cast<CRecordingControl*>(AddControl(
        collection,
        std::make_unique<CRecordingControl>(Handle(), id, rect, disabled, visible, shown)));
    if (control != nullptr) {
        Listen(*control);
    }
    return control;
}

void CRecordingDialog::Listen(ui::CControlBase& control) {
    // A control already in m_listened is skipped, so AddRecording followed by CreateControls's
    // sweep hooks it only once.
    if (!m_listened.insert(&control).second) {
        return;
    }
    // Each observed event is stored with the control's id and its own copy of the name.
    const auto record = [this](const ui::ObservedEvent& event) {
        events.push_back({event.control->Id(), std::string(event.name), event.args});
    };
    ui::ObserveControlEvents(control, record);
    // For a recording control, onRightClick is replaced by a wrapper that records RightClick first
    // and then calls whatever handler was set before.
    if (auto* recording = dynamic_cast<CRecordingControl*>(&control)) {
        recording->onRightClick = [this, recording, before = std::move(recording->onRightClick)] {
            events.push_back({recording->Id(), "RightClick", {}});
            ui::FireEvent(before);
        };
    }
}

CRecordingControl* CRecordingDialog::Recording(int id) const {
    // Null when no control has that id or when the control found is not a recording control.
    return dynamic_cast<CRecordingControl*>(FindControl(id));
}

void CRecordingDialog::CreateControls(ui::Rect client) {
    // Kept so tests can check which client rectangle the dialog was created with.
    createdWith = client;
    if (build) {
        build(*this, client);
    }
    // Sweeping after build catches controls build added with plain AddControl; controls already
    // listened to are skipped.
    for (int collection = 0; collection < kCollectionCount; ++collection) {
        for (const auto& control : Controls(collection)) {
            if (control) {
                Listen(*control);
            }
        }
    }
}

void CRecordingDialog::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    // A paint callback replaces the whole default picture, background and controls included.
    if (paint) {
        paint(*this, painter, client);
        return;
    }
    // The default order is background, then frame surface, then the controls on top.
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawControls(painter, client);
}

void CRecordingDialog::OnClose() {
    // The test's callback runs before the base's close handling.
    if (onClose) {
        onClose();
    }
    CDlgBase::OnClose();
}

}  // namespace ostrel::testing
