#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/control_base.h"
#include "ui/radio_group.h"
#include "ui/skin_image.h"

namespace ostrel::ui {

// A tab: normal, hover, selected and selected-hover pictures with its caption. A tab of a group
// (a row of tabs, one of them selected) selects its member of the group when it is clicked,
// before onClick is reported; a tab without a group only reports the click. A right click
// inside reports onRightClick with the click point.
class CTabControl : public CControlBase {
public:
    CTabControl(WindowHandle parent, int id, int left, int top, int right, int bottom,
                std::u16string text, unsigned alignment, int visible = 1, int shown = 1,
                int disabled = 0);

    // Makes the tab member `member` of `group`, which must outlive the tab; null leaves every
    // group.
    void SetGroup(RadioGroup* group, int member);
    RadioGroup* Group() const { return m_group; }
    int Member() const { return m_member; }

    bool LoadNormalImage(const std::filesystem::path& file);
    bool LoadHoverImage(const std::filesystem::path& file);
    bool LoadSelectedImage(const std::filesystem::path& file);
    bool LoadSelectedHoverImage(const std::filesystem::path& file);
    void SetMargins(int left, int right);

    // 0 normal, 1 hover, 2 selected, 3 selected and hovered.
    int PictureIndex() const;

    // A right click inside: the point, in client coordinates. The tab's look does not change.
    std::function<void(Point point)> onRightClick;
    bool HasEventHandlers() const override;

    void Draw(SkinPainter& painter, Rect clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    bool OnRButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

private:
    SkinImage m_normal;
    SkinImage m_hover;
    SkinImage m_selected;
    SkinImage m_selectedHover;
    unsigned m_alignment;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    RadioGroup* m_group = nullptr;
    int m_member = RadioGroup::kNone;
};

}  // namespace ostrel::ui
