/*
 * Draws a tab with one of four pictures and passes its clicks on. PictureIndex picks the picture
 * from the hover state and from whether the group has this tab's member selected. A left click on
 * the tab selects its member of the group, and a right click only reports the point.
 */
#include "ui/tab_control.h"

#include <utility>

#include "ui/button_text.h"
#include "ui/skin_painter.h"

namespace ostrel::ui {

namespace {

// These follow the plain state values, so PictureIndex can return either a state or one of them.
constexpr int kPictureSelected = 2;
constexpr int kPictureSelectedHover = 3;
constexpr ColorRef kCaptionColor = Rgb(180, 180, 180);

}  // namespace

CTabControl::CTabControl(WindowHandle parent, int id, int left, int top, int right, int bottom,
                         std::u16string text, unsigned alignment, int visible, int shown,
                         int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1),
      m_alignment(alignment) {}

void CTabControl::SetGroup(RadioGroup* group, int member) {
    m_group = group;
    // Without a group the member becomes kNone, so no old member number is left behind.
    m_member = group != nullptr ? member : RadioGroup::kNone;
}

bool CTabControl::LoadNormalImage(const std::filesystem::path& file) {
    return m_normal.LoadFile(file);
}

bool CTabControl::LoadHoverImage(const std::filesystem::path& file) {
    return m_hover.LoadFile(file);
}

bool CTabControl::LoadSelectedImage(const std::filesystem::path& file) {
    return m_selected.LoadFile(file);
}

bool CTabControl::LoadSelectedHoverImage(const std::filesystem::path& file) {
    return m_selectedHover.LoadFile(file);
}

void CTabControl::SetMargins(int left, int right) {
    m_leftMargin = left;
    m_rightMargin = right;
}

int CTabControl::PictureIndex() const {
    // Being selected wins over being pressed: a pressed, selected tab shows the selected picture.
    if (m_group != nullptr && m_group->IsSelected(m_member)) {
        return m_state == kStateHover ? kPictureSelectedHover : kPictureSelected;
    }
    return m_state;
}

void CTabControl::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect bounds = GetBounds();
    const int index = PictureIndex();
    // Any index other than the three named ones, such as a pressed state, falls back to the normal
    // picture.
    const SkinImage& picture = index == kPictureSelectedHover ? m_selectedHover
                               : index == kPictureSelected    ? m_selected
                               : index == kStateHover         ? m_hover
                                                              : m_normal;
    painter.DrawImage(picture, bounds);
    // The caption sits inside the margins, and the alignment flags are combined with the shared
    // button text flags.
    painter.DrawText(GetText(), ButtonTextRect(bounds, m_leftMargin, m_rightMargin),
                     m_alignment | kButtonTextFlags, kCaptionColor, Font());
}

bool CTabControl::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CTabControl::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CTabControl::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    // The group selection is passed in as the action that StandardLButtonUp takes for a click.
    return StandardLButtonUp(x, y, [this] {
        if (m_group != nullptr) {
            m_group->Select(m_member);
        }
    });
}

bool CTabControl::OnRButtonUp(unsigned /*flags*/, int x, int y) {
    if (Disabled() || !Contains(x, y)) {
        return false;
    }
    // The handler is called with the click point, but false is returned because nothing about the
    // tab's look changed.
    FireEvent(onRightClick, Point{x, y});
    return false;
}

bool CTabControl::HasEventHandlers() const {
    return CControlBase::HasEventHandlers() || onRightClick;
}

void CTabControl::ReleaseImages() {
    // All four pictures are released together; they must be loaded again before they can be drawn.
    m_normal.Release();
    m_hover.Release();
    m_selected.Release();
    m_selectedHover.Release();
}

}  // namespace ostrel::ui
