#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ui/control_base.h"
#include "ui/dlg_base.h"

namespace ostrel::testing {

// One event a control reported, as the tests compare it: the control's id, the event's name as
// its callback is named without "on" ("Click", "Change", "RightClick") and its arguments (a
// point as x and y).
struct Event {
    int id = 0;
    std::string name;
    std::vector<int> args;
    bool operator==(const Event&) const = default;
};
void PrintTo(const Event& event, std::ostream* out);

// Shorthands for the events of the standard state machine.
inline Event Press(int id) {
    return {id, "Press", {}};
}
inline Event Click(int id) {
    return {id, "Click", {}};
}
inline Event DoubleClick(int id) {
    return {id, "DoubleClick", {}};
}

// A control of the standard state machine that counts what reaches it. Its picture is a solid
// fill per state (normal grey, hover blue, pressed amber) with its text on top.
class CRecordingControl : public ui::CControlBase {
public:
    static constexpr ui::ColorRef kNormalFill = ui::Rgb(60, 60, 60);
    static constexpr ui::ColorRef kHoverFill = ui::Rgb(0, 128, 255);
    static constexpr ui::ColorRef kPressedFill = ui::Rgb(255, 200, 0);

    CRecordingControl(ui::WindowHandle parent, int id, ui::Rect rect, int disabled = 0,
                      int visible = 1, int shown = 1);

    void Draw(ui::SkinPainter& painter, ui::Rect clip) override;
    int OnReset(int reason) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    bool OnLButtonDblClk(unsigned flags, int x, int y) override;
    // Inside and enabled: onRightClick.
    bool OnRButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

    std::function<void()> onRightClick;

    int moves = 0;
    ui::Point lastMove{-100, -100};
    int resets = 0;
    int rightUps = 0;
    int releases = 0;
};

// A dialog whose controls and picture the test decides; it records every event of its controls
// (those `build` makes, those AddRecording adds and those given to Listen) before the handlers
// bound to them until then run. By default its picture is the background colour, the frame
// surface and the controls.
class CRecordingDialog : public ui::CDlgBase {
public:
    // `designSize` in design pixels; the dialog keeps it times the UI scale.
    CRecordingDialog(ui::Size designSize, ui::WindowHandle parent = ui::kNoWindow);

    // A recording control, listened to at once.
    CRecordingControl* AddRecording(int collection, int id, ui::Rect rect, int disabled = 0,
                                    int visible = 1, int shown = 1);
    CRecordingControl* Recording(int id) const;
    // Records the events of `control` from now on (once, however often it is called).
    void Listen(ui::CControlBase& control);
    // Adds `control` to `collection` and listens to it.
    template <class Control>
    Control* AddListened(int collection, std::unique_ptr<Control> control) {
        auto* added = static_cast<Control*>(AddControl(collection, std::move(control)));
        if (added != nullptr) {
            Listen(*added);
        }
        return added;
    }

    void CreateControls(ui::Rect client) override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;
    void OnClose() override;

    std::function<void(CRecordingDialog& dialog, ui::Rect client)> build;
    std::function<void(CRecordingDialog& dialog, ui::SkinPainter& painter, const ui::Rect& client)>
        paint;
    std::function<void()> onClose;
    std::vector<Event> events;
    ui::Rect createdWith;

    // For the picture tests, which draw the steps themselves.
    using CDlgBase::DrawFrameBitmapFile;
    using CDlgBase::DrawFrameSurface;

private:
    std::set<const ui::CControlBase*> m_listened;
};

}  // namespace ostrel::testing
