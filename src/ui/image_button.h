#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/control_base.h"
#include "ui/skin_image.h"

namespace ostrel::ui {

// A push button drawn from a normal and a hover picture with a caption on top. Without its normal
// picture it shows nothing (caption included) but still takes the mouse. Its events are the
// standard press and click; a button given the hover reports also tells of every move over it.
class CImageButton : public CControlBase {
public:
    // `alignment` is kDtLeft, kDtCenter or kDtRight.
    CImageButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                 std::u16string text, unsigned alignment, int visible = 1, int shown = 1,
                 int disabled = 0);

    bool LoadNormalImage(const std::filesystem::path& file);
    bool LoadHoverImage(const std::filesystem::path& file);
    void SetMargins(int left, int right);
    // With the reports on, every move of the mouse inside the button calls onHoverMove.
    void SetReportsHover(bool reports) { m_reportsHover = reports; }
    bool ReportsHover() const { return m_reportsHover; }

    // A move of the mouse inside the button, after its hover state is set (reports on only).
    std::function<void()> onHoverMove;
    bool HasEventHandlers() const override;

    void Draw(SkinPainter& painter, Rect clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

private:
    SkinImage m_normal;
    SkinImage m_hover;
    unsigned m_alignment;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    bool m_reportsHover = false;
};

}  // namespace ostrel::ui
