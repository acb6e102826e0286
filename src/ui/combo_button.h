#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/control_base.h"
#include "ui/skin_image.h"

namespace ostrel::ui {

// The drop-down button that opens a popup. Its events: onPress and onClick (the base's), onEnter
// on each of the first five moves of one entry of the mouse, and onLeave once when the mouse
// has gone; while its popup is open (the open flag) the leave is held back. An inactive combo
// changes its look but reports no press or click; the "Disable" flag shows that word instead of
// the value.
class CComboButton : public CControlBase {
public:
    // Hover reports per entry of the mouse: the count runs to this, then one more report.
    static constexpr int kHoverReports = 4;

    CComboButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                 std::u16string text, unsigned alignment, int visible = 1, int shown = 1,
                 int disabled = 0, std::u16string valueText = {});

    bool LoadNormalImage(const std::filesystem::path& file);
    bool LoadHoverImage(const std::filesystem::path& file);
    void SetMargins(int left, int right);

    const std::u16string& ValueText() const { return m_valueText; }
    // Stores the text and repaints the button.
    void SetValueText(const std::u16string& text);
    int Open() const { return m_open; }
    // Set while the combo's popup is shown: the button keeps its hover look and holds back its
    // leave report.
    void SetOpen(int open);
    int Inactive() const { return m_inactive; }
    void SetInactive(int inactive);
    int ShowsDisable() const { return m_disableWord; }
    void SetShowsDisable(int disable);

    // The mouse came over the button (one of the first moves of an entry), and left it.
    std::function<void()> onEnter;
    std::function<void()> onLeave;
    bool HasEventHandlers() const override;

    void Draw(SkinPainter& painter, Rect clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

private:
    std::u16string m_valueText;
    int m_open = 0;
    SkinImage m_normal;
    SkinImage m_hover;
    int m_inactive = 0;
    int m_disableWord = 0;
    int m_hoverSent = 0;
    int m_left = 1;
    unsigned m_alignment;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_hoverCount = 0;
};

}  // namespace ostrel::ui
