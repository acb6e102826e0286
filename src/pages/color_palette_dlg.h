#pragma once

#include <cstddef>

#include "model/profile_record.h"
#include "ui/dlg_base.h"
#include "ui/skin_surface.h"

namespace ostrel::ui {
class CStaticText;
}

namespace ostrel::pages {

inline constexpr int kIdPaletteRed = 2011;
inline constexpr int kIdPaletteGreen = 2012;
inline constexpr int kIdPaletteBlue = 2013;
// The colour chart's own ground between its two fields; a click there picks nothing.
inline constexpr ColorValue kPaletteGround = 0x0F0F0F;

// Where a chosen colour goes on OK.
enum class PaletteTarget { LightingSlot = 0, DpiLevel = 1 };

// Picks a colour from the colour chart: a click inside one of its two fields takes the pixel of
// the chart under the pointer, shown in the preview square and as its red, green and blue. OK or
// Enter stores it into the profile; the close button leaves the profile as it was.
class CColorPaletteDlg : public ui::CDlgBase {
public:
    static constexpr int kDesignWidth = 500;
    static constexpr int kDesignHeight = 291;

    // `index` is the effect (lighting slot) or the level (DPI); a level above 7 means level 1.
    // The record must outlive the dialog.
    CColorPaletteDlg(ProfileRecord& record, PaletteTarget target, size_t index, size_t slot,
                     ColorValue start, ui::WindowHandle parent);

    ColorValue Chosen() const { return m_chosen; }
    // The chart as the dialog draws it, at the UI scale; empty before the controls exist.
    const ui::Surface& Chart() const { return m_chart; }

    // Listed among the open dialogs, so that the program's exit ends its modal run.
    bool OnInitDialog() override;
    void CreateControls(ui::Rect client) override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;
    void OnOK() override;
    void OnKeyDown(const ui::KeyEvent& key) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;

private:
    // Takes the chart's pixel at (x, y) of the client when it lies in a field and is not the
    // ground; returns whether it did.
    bool PickAt(int x, int y);
    void ShowChosen();

    ProfileRecord& m_record;
    PaletteTarget m_target;
    size_t m_index;
    size_t m_slot;
    ColorValue m_chosen;
    ui::Surface m_chart;
    ui::CStaticText* m_red = nullptr;
    ui::CStaticText* m_green = nullptr;
    ui::CStaticText* m_blue = nullptr;
};

}  // namespace ostrel::pages
