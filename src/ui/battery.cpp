/*
 * Draws the battery gauge by stacking its four skin pictures and clipping one of them to a band
 * that rises from the bottom of a fixed design strip. The setters clamp levels to 0–100 and
 * repaint. FillRect turns a percent into that band's rectangle at the current UI scale, and Draw
 * picks the stacking order by mode. ReleaseImages frees all four pictures.
 */
#include "ui/battery.h"

#include <algorithm>

#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {
constexpr int kFullPercent = 100;
}  // namespace

CBattery::CBattery(WindowHandle parent, int id, int left, int top, int right, int bottom,
                   int visible, int shown)
    : CControlBase(parent, id, left, top, right, bottom, {}, visible, shown, 1, 1) {}

bool CBattery::LoadFullImage(const std::filesystem::path& file) {
    return m_full.LoadFile(file);
}

bool CBattery::LoadEmptyImage(const std::filesystem::path& file) {
    return m_empty.LoadFile(file);
}

bool CBattery::LoadChargeFillImage(const std::filesystem::path& file) {
    return m_chargeFill.LoadFile(file);
}

bool CBattery::LoadChargingImage(const std::filesystem::path& file) {
    return m_charging.LoadFile(file);
}

void CBattery::SetMode(int mode) {
    m_mode = mode;
    InvalidateSelf();
}

void CBattery::SetLevel(int percent) {
    // m_level is a byte, so clamping must come before the cast: 300 is stored as 100 and -5 as 0,
    // never as a wrapped value.
    m_level = static_cast<std::uint8_t>(std::clamp(percent, 0, kFullPercent));
    InvalidateSelf();
}

void CBattery::SetChargeLevel(int percent) {
    m_chargeLevel = std::clamp(percent, 0, kFullPercent);
    InvalidateSelf();
}

Rect CBattery::FillRect(int percent) const {
    const Rect bounds = GetBounds();
    const double scale = UiScale();
    const int kept = std::clamp(percent, 0, kFullPercent);
    // Integer division of design pixels: 50 percent gives 50*50/100 = 25. Both 1 and 0 percent
    // give 0, which is raised to 1, so a gauge at 0 percent still shows one pixel of fill.
    const int height = std::max(1, kept * kFillHeight / kFullPercent);
    const int bottom = bounds.top + static_cast<int>((kFillTop + kFillHeight) * scale);
    int top = bounds.top + static_cast<int>((kFillTop + kFillHeight - height) * scale);
    // Scaled pictures move in whole design pixels; an odd distance starts one pixel higher.
    if (scale > 1 && (bottom - top) % 2 == 1) {
        // Worked example at scale 1.5 with height 25: bottom is top+85 (57*1.5 truncated), top is
        // top+48 (32*1.5). The distance is 37, which is odd, so the top moves up to 47.
        --top;
    }
    return {bounds.left, top, bounds.right, bottom};
}

void CBattery::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect bounds = GetBounds();
    switch (m_mode) {
        case kDischarging: {
            painter.DrawImage(m_empty, bounds);
            // The clip lasts until the end of the case, so the full picture covers the empty one
            // only inside the level's band.
            const ClipScope fill(painter, FillRect(m_level));
            painter.DrawImage(m_full, bounds);
            break;
        }
        case kCharging: {
            {
                // The inner block ends this clip before the charging mark is drawn, so the mark
                // covers the whole gauge.
                const ClipScope fill(painter, FillRect(m_chargeLevel));
                painter.DrawImage(m_chargeFill, bounds);
            }
            painter.DrawImage(m_charging, bounds);
            break;
        }
        case kCharged:
            painter.DrawImage(m_full, bounds);
            painter.DrawImage(m_charging, bounds);
            break;
        // An unknown mode draws nothing, not even the empty picture.
        default:
            break;
    }
}

void CBattery::ReleaseImages() {
    m_full.Release();
    m_empty.Release();
    m_chargeFill.Release();
    m_charging.Release();
}

}  // namespace ostrel::ui
