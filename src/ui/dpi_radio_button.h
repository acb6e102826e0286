#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/profile_record.h"
#include "ui/color_ref.h"
#include "ui/control_base.h"
#include "ui/skin_image.h"

namespace ostrel::ui {

// One button for each DPI level of a profile.
inline constexpr int kDpiLevelButtonCount = static_cast<int>(kDpiLevelCount);

// Which DPI levels draw as in use: bit n for level n. The page that shows the level buttons owns
// it and hands it to them. UI thread only.
struct DpiLevelMask {
    std::uint8_t bits = 0;
};

// A DPI level button: a click on the button of level n puts levels 0 to n in use in its mask,
// and repaints the whole window when that changed the mask (the other level buttons change
// their pictures too). It shows its selected picture while its level is in use, and its DPI
// value on top. A button without a mask only reports its click.
class CDPIRadioButton : public CControlBase {
public:
    CDPIRadioButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                    std::u16string text, int visible = 1, int shown = 1, int disabled = 0);

    // Makes the button the one of level `level` (0 to 7) in `mask`, which must outlive the
    // button; null (or a level outside 0 to 7) leaves the mask alone.
    void SetLevel(DpiLevelMask* mask, int level);

    bool LoadNormalImage(const std::filesystem::path& file);
    bool LoadHoverImage(const std::filesystem::path& file);
    bool LoadSelectedImage(const std::filesystem::path& file);

    // The DPI value in the step table's units (kDpiUnit); shown as dpi.
    int DpiValue() const { return m_dpiValue; }
    void SetDpiValue(int value);
    ColorRef TextColor() const { return m_textColor; }
    void SetTextColor(ColorRef color);

    // The level this button stands for, or -1 without a mask.
    int Level() const { return m_level; }
    // Whether its level is in use in its mask.
    bool InUse() const {
        return m_mask != nullptr && m_level >= 0 && (m_mask->bits & (1u << m_level)) != 0;
    }
    // 0 normal, 1 hover, 2 pressed or in use.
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
    int m_dpiValue = 0;
    ColorRef m_textColor;
    DpiLevelMask* m_mask = nullptr;
    int m_level = -1;
};

}  // namespace ostrel::ui
