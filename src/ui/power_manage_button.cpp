/*
 * A dial control whose rim is split into triangular segments. SegmentAt scales a design corner
 * table by the UI scale into the control's rectangle, and ValueAt hit-tests those segments with
 * InTriangle. OnLButtonUp turns a hit into the selected value before firing onClick. Draw shows
 * the picture loaded for the selected value, so the pictures and m_value share the range 1 to
 * kValueCount.
 */
#include "ui/power_manage_button.h"

#include <cstdint>

#include "ui/power_dial_geometry.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

// Segments 0 and 1 stand for values the dial does not offer.
constexpr int kFirstDialSegment = 2;

// The sign of the cross product tells which side of the line from a to b the point p lies on, and
// it is zero when p is on the line; the products are taken in 64 bits so large coordinate
// differences cannot overflow int.
std::int64_t Cross(Point a, Point b, Point p) {
    return static_cast<std::int64_t>(b.x - a.x) * (p.y - a.y) -
           static_cast<std::int64_t>(b.y - a.y) * (p.x - a.x);
}

// Inside the triangle or on its edges, whichever way round its corners go.
bool InTriangle(const CPowerManageButton::Segment& s, Point p) {
    const std::int64_t d1 = Cross(s.first, s.second, p);
    const std::int64_t d2 = Cross(s.second, s.centre, p);
    const std::int64_t d3 = Cross(s.centre, s.first, p);
    // The point is outside only when it lies strictly on opposite sides of two edges; for corners
    // (0,0), (10,0), (0,10) and point (1,1) the three values are 10, 80 and 10, all positive, so
    // it is inside.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

CPowerManageButton::CPowerManageButton(WindowHandle parent, int id, int left, int top, int right,
                                       int bottom, int visible, int shown, int disabled)
    : CControlBase(parent, id, left, top, right, bottom, {}, visible, shown, disabled, 1) {}

bool CPowerManageButton::LoadValueImage(int value, const std::filesystem::path& file) {
    // Value v goes to slot v - 1, so value 1 is m_images[0] and value 10 is m_images[9].
    if (value < 1 || value > kValueCount) {
        return false;
    }
    return m_images[static_cast<size_t>(value - 1)].LoadFile(file);
}

void CPowerManageButton::SetSelectedValue(int value) {
    // Repaints only when the value changes; the value is not range-checked here, and one outside 1
    // to kValueCount makes Draw show nothing.
    if (value != m_value) {
        m_value = value;
        InvalidateSelf();
    }
}

CPowerManageButton::Segment CPowerManageButton::SegmentAt(int index) const {
    const Rect bounds = GetBounds();
    const double scale = UiScale();
    // Design coordinates are scaled and then truncated: at scale 1.5 with bounds.left 100, design
    // x 10 lands on 115.
    const auto place = [&](Point design) {
        return Point{static_cast<int>(bounds.left + design.x * scale),
                     static_cast<int>(bounds.top + design.y * scale)};
    };
    // Indices outside the dial get a tiny triangle at the control's top-left corner, so the call
    // still returns three points.
    if (index < kFirstDialSegment || index >= kValueCount) {
        return {place({0, 0}), place({1, 1}), place(kPowerDialCentre)};
    }
    // Dial segment 2 uses the first row of kPowerDialCorners.
    const auto& corners = kPowerDialCorners[static_cast<size_t>(index - kFirstDialSegment)];
    return {place(corners[0]), place(corners[1]), place(kPowerDialCentre)};
}

std::optional<int> CPowerManageButton::ValueAt(Point point) const {
    // Segment index i reports value i + 1, so segments 2 to 9 give 3 to 10; where two triangles
    // share an edge, the lower index wins.
    for (int index = kFirstDialSegment; index < kValueCount; ++index) {
        if (InTriangle(SegmentAt(index), point)) {
            return index + 1;
        }
    }
    return std::nullopt;
}

void CPowerManageButton::Draw(SkinPainter& painter, Rect /*clip*/) {
    if (m_value >= 1 && m_value <= kValueCount) {
        painter.DrawImage(m_images[static_cast<size_t>(m_value - 1)], GetBounds());
    }
}

bool CPowerManageButton::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CPowerManageButton::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    return StandardLButtonDown(x, y);
}

bool CPowerManageButton::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    if (Disabled()) {
        return false;
    }
    // A release outside the control drops the pressed look without selecting anything.
    if (!Contains(x, y)) {
        return SetState(kStateNormal);
    }
    const std::optional<int> value = ValueAt({x, y});
    // Inside the rectangle but off every segment, nothing changes and no click is reported.
    if (!value) {
        return false;
    }
    const bool changed = *value != m_value;
    m_value = *value;
    const bool stateChanged = SetState(kStateHover);
    // The click is reported even when the same value is chosen again; the return says whether the
    // value or the state changed.
    FireEvent(onClick);
    return changed || stateChanged;
}

void CPowerManageButton::ReleaseImages() {
    for (SkinImage& image : m_images) {
        image.Release();
    }
}

}  // namespace ostrel::ui
