/*
 * A picture-only radio button that keeps a RadioGroup pointer and a member number. Drawing asks
 * the group whether its member is selected, and a completed click selects that member through the
 * callback given to StandardLButtonUp.
 */
#include "ui/radio_button.h"

#include <utility>

#include "ui/host.h"
#include "ui/skin_painter.h"

namespace ostrel::ui {

namespace {
constexpr int kPictureSelected = 2;
}  // namespace

CRadioButton::CRadioButton(WindowHandle parent, int id, int left, int top, int right, int bottom,
                           std::u16string text, int visible, int shown, int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1) {}

void CRadioButton::SetGroup(RadioGroup* group, int member) {
    m_group = group;
    // Without a group the member becomes kNone, which neither IsSelected nor the group treats as
    // selected.
    m_member = group != nullptr ? member : RadioGroup::kNone;
}

bool CRadioButton::LoadNormalImage(const std::filesystem::path& file) {
    return m_normal.LoadFile(file);
}

bool CRadioButton::LoadHoverImage(const std::filesystem::path& file) {
    return m_hover.LoadFile(file);
}

bool CRadioButton::LoadSelectedImage(const std::filesystem::path& file) {
    return m_selected.LoadFile(file);
}

bool CRadioButton::IsSelected() const {
    return m_group != nullptr && m_group->IsSelected(m_member);
}

int CRadioButton::PictureIndex() const {
    // Selection outranks the mouse state; when unselected, the base's m_state is used as the
    // index.
    return IsSelected() ? kPictureSelected : m_state;
}

void CRadioButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    const int index = PictureIndex();
    // Index 2 picks the selected picture, the hover state picks the hover picture, and anything
    // else picks the normal one.
    const SkinImage& picture = index == kPictureSelected ? m_selected
                               : index == kStateHover    ? m_hover
                                                         : m_normal;
    painter.DrawImage(picture, GetBounds());
}

bool CRadioButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CRadioButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CRadioButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y, [this] {
        // Select returns false when the member was already selected, so clicking the current
        // choice causes no window repaint here.
        if (m_group != nullptr && m_group->Select(m_member)) {
            CurrentHost().InvalidateWindow(Parent());
        }
    });
}

void CRadioButton::ReleaseImages() {
    m_normal.Release();
    m_hover.Release();
    m_selected.Release();
}

}  // namespace ostrel::ui
