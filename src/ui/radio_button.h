#pragma once

#include <filesystem>
#include <string>

#include "ui/control_base.h"
#include "ui/radio_group.h"
#include "ui/skin_image.h"

namespace ostrel::ui {

// A radio button: a click selects its member of its group before the click is reported, and
// repaints the whole window when the selection moved, since the button that lost it lies
// elsewhere. Pictures only: normal, hover, and selected while its member is the group's selection
// (or while pressed). A button without a group only reports its click.
class CRadioButton : public CControlBase {
public:
    CRadioButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                 std::u16string text, int visible = 1, int shown = 1, int disabled = 0);

    // Makes the button member `member` of `group`, which must outlive the button; null leaves
    // every group.
    void SetGroup(RadioGroup* group, int member);
    RadioGroup* Group() const { return m_group; }
    int Member() const { return m_member; }

    bool LoadNormalImage(const std::filesystem::path& file);
    bool LoadHoverImage(const std::filesystem::path& file);
    bool LoadSelectedImage(const std::filesystem::path& file);

    bool IsSelected() const;
    // 0 normal, 1 hover, 2 pressed or selected.
    int PictureIndex() const;

    void Draw(SkinPainter& painter, Rect clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

private:
    SkinImage m_normal;
    SkinImage m_hover;
    SkinImage m_selected;
    RadioGroup* m_group = nullptr;
    int m_member = RadioGroup::kNone;
};

}  // namespace ostrel::ui
