#pragma once

#include <functional>
#include <string>

#include "ui/control_base.h"

namespace ostrel::ui {

// A text link: its caption in the state's colour, no picture. Besides its press and click it
// reports entering and leaving once each per pass of the mouse.
class CLinkButton : public CControlBase {
public:
    CLinkButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                std::u16string text, unsigned alignment, int visible = 1, int shown = 1,
                int disabled = 0);

    void Draw(SkinPainter& painter, Rect clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

    // The mouse came over the link, and left it; once each per pass.
    std::function<void()> onEnter;
    std::function<void()> onLeave;
    bool HasEventHandlers() const override;

private:
    unsigned m_alignment;
    bool m_hoverSent = false;
};

}  // namespace ostrel::ui
