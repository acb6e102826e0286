#include "recording_dialog.h"

#include <memory>

#include "ui/control_events.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::testing {

namespace {
constexpr unsigned kTextFlags = ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine;
constexpr ui::ColorRef kTextColor = ui::Rgb(255, 255, 255);
}  // namespace

void PrintTo(const Event& event, std::ostream* out) {
    *out << event.id << " " << event.name;
    for (int argument : event.args) {
        *out << " " << argument;
    }
}

RecordingControl::RecordingControl(ui::WindowHandle parent, int id, ui::Rect rect, int disabled,
                                   int visible, int shown)
    : CControlBase(parent, id, rect.left, rect.top, rect.right, rect.bottom, u"", visible, shown,
                   disabled, 1) {}

void RecordingControl::Draw(ui::SkinPainter& painter, ui::Rect /*clip*/) {
    const ui::ColorRef fill = m_state == ui::kStatePressed ? kPressedFill
                              : m_state == ui::kStateHover ? kHoverFill
                                                           : kNormalFill;
    painter.FillRect(GetBounds(), fill);
    painter.DrawText(GetText(), GetBounds(), kTextFlags, kTextColor, Font());
}

int RecordingControl::OnReset(int reason) {
    ++resets;
    return CControlBase::OnReset(reason);
}

bool RecordingControl::OnMouseMove(unsigned /*flags*/, int x, int y) {
    ++moves;
    lastMove = {x, y};
    return StandardMouseMove(x, y);
}

bool RecordingControl::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool RecordingControl::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y);
}

bool RecordingControl::OnLButtonDblClk(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDblClk(x, y);
}

bool RecordingControl::OnRButtonUp(unsigned /*flags*/, int x, int y) {
    ++rightUps;
    if (!Disabled() && Contains(x, y)) {
        ui::FireEvent(onRightClick);
    }
    return false;
}

void RecordingControl::ReleaseImages() {
    ++releases;
}

RecordingDialog::RecordingDialog(ui::Size designSize, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent) {
    m_designWidth = ui::Scaled(designSize.width);
    m_designHeight = ui::Scaled(designSize.height);
}

RecordingControl* RecordingDialog::AddRecording(int collection, int id, ui::Rect rect, int disabled,
                                                int visible, int shown) {
    auto* control = static_cast<RecordingControl*>(AddControl(
        collection,
        std::make_unique<RecordingControl>(Handle(), id, rect, disabled, visible, shown)));
    if (control != nullptr) {
        Listen(*control);
    }
    return control;
}

void RecordingDialog::Listen(ui::CControlBase& control) {
    if (!m_listened.insert(&control).second) {
        return;
    }
    const auto record = [this](const ui::ObservedEvent& event) {
        events.push_back({event.control->Id(), std::string(event.name), event.args});
    };
    ui::ObserveControlEvents(control, record);
    if (auto* recording = dynamic_cast<RecordingControl*>(&control)) {
        recording->onRightClick = [this, recording, before = std::move(recording->onRightClick)] {
            events.push_back({recording->Id(), "RightClick", {}});
            ui::FireEvent(before);
        };
    }
}

RecordingControl* RecordingDialog::Recording(int id) const {
    return dynamic_cast<RecordingControl*>(FindControl(id));
}

void RecordingDialog::CreateControls(ui::Rect client) {
    createdWith = client;
    if (build) {
        build(*this, client);
    }
    for (int collection = 0; collection < kCollectionCount; ++collection) {
        for (const auto& control : Controls(collection)) {
            if (control) {
                Listen(*control);
            }
        }
    }
}

void RecordingDialog::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    if (paint) {
        paint(*this, painter, client);
        return;
    }
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    DrawControls(painter, client);
}

void RecordingDialog::OnClose() {
    if (onClose) {
        onClose();
    }
    CDlgBase::OnClose();
}

}  // namespace ostrel::testing
