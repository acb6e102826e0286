/*
 * Picks a colour from the colour chart picture, which is loaded once, stretched to the UI scale
 * and kept in m_chart, so drawing and picking read the same pixels. A left click goes through
 * PickAt: a hit updates m_chosen, the red, green and blue texts and the preview square, and
 * anything else goes to the base dialog. Only OnOK writes m_chosen into the record, into a
 * lighting slot or a DPI level's indication colour as m_target says.
 */
#include "pages/color_palette_dlg.h"

#include <memory>

#include "base/number_text.h"
#include "ui/image_button.h"
#include "ui/skin_image.h"
#include "ui/skin_painter.h"
#include "ui/skin_resources.h"
#include "ui/small_dlg.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

constexpr ui::ColorRef kTextColor = ui::Rgb(0xB4, 0xB4, 0xB4);
// The two fields of the chart, in design pixels.
constexpr ui::Rect kFields[] = {{18, 26, 222, 270}, {244, 26, 473, 190}};
constexpr ui::Rect kPreview = {245, 212, 303, 270};

// Scales a design rectangle corner by corner, so field tests compare with client pixels of the
// scaled chart.
ui::Rect Scaled(const ui::Rect& design) {
    return {ui::Scaled(design.left), ui::Scaled(design.top), ui::Scaled(design.right),
            ui::Scaled(design.bottom)};
}

}  // namespace

CColorPaletteDlg::CColorPaletteDlg(ProfileRecord& record, PaletteTarget target, size_t index,
                                   size_t slot, ColorValue start, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent),
      m_record(record),
      m_target(target),
      m_index(index),
      m_slot(slot),
      m_chosen(start) {
    m_designWidth = ui::Scaled(kDesignWidth);
    m_designHeight = ui::Scaled(kDesignHeight);
}

bool CColorPaletteDlg::OnInitDialog() {
    const bool ok = CDlgBase::OnInitDialog();
    RegisterOpenDialog();
    return ok;
}

void CColorPaletteDlg::CreateControls(ui::Rect client) {
    ui::SkinImage chart;
    // If the bitmap fails to load, m_chart stays null: no chart is drawn and PickAt refuses every
    // click.
    if (chart.LoadBitmapResource(ui::kResourcePalettePicture)) {
        m_chart.Reset(ui::Scaled(kDesignWidth), ui::Scaled(kDesignHeight));
        ui::SkinPainter painter(m_chart);
        painter.DrawBitmapStretched(chart, ui::UiScale());
    }
    const ui::WindowHandle window = Handle();
    auto at = [&](int left, int top, int right, int bottom) {
        return Design(client, left, top, right, bottom);
    };
    AddCloseButton(at(476, 4, 491, 19));
    AddImageButton(ui::kIdOkButton, at(400, 250, 469, 270), ui::LanguageText(kTextOk),
                   u"skins\\button2_nr.png", u"skins\\button2_ov.png")
        ->onClick = [this] { OnOkControl(); };

    const auto& font = ui::UiFontSetting();
    // One read-only value text 18 design pixels high; the three rows sit 20 apart, at 212, 232 and
    // 252.
    auto text = [&](int id, int top) {
        const ui::Rect rect = at(315, top, 385, top + 18);
        auto made = std::make_unique<ui::CStaticText>(
            window, id, rect.left, rect.top, rect.right, rect.bottom, kTextColor,
            ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine, u"");
        made->SetFont(font.height, ui::UiFontSetting().face);
        return static_cast<ui::CStaticText*>(AddControl(0, std::move(made)));
    };
    m_red = text(kIdPaletteRed, 212);
    m_green = text(kIdPaletteGreen, 232);
    m_blue = text(kIdPaletteBlue, 252);
    // The texts exist only from here on, so the starting colour is shown now rather than in the
    // constructor.
    ShowChosen();
}

void CColorPaletteDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    painter.FillRect(client, m_backgroundColor);
    if (!m_chart.IsNull()) {
        // The chart sits at the client's top-left, so a click's client coordinates are chart pixel
        // coordinates.
        painter.CopySurface(m_chart, {client.left, client.top},
                            {m_chart.Width(), m_chart.Height()});
    }
    const ui::Rect preview = Scaled(kPreview);
    painter.FillRect({client.left + preview.left, client.top + preview.top,
                      client.left + preview.right, client.top + preview.bottom},
                     m_chosen);
    DrawControls(painter, client);
}

bool CColorPaletteDlg::PickAt(int x, int y) {
    if (m_chart.IsNull() || x < 0 || y < 0 || x >= m_chart.Width() || y >= m_chart.Height()) {
        return false;
    }
    // The point must fall in one of the fields; design x 230, for example, lies right of the first
    // field (ends at 222) and left of the second (starts at 244), so it is refused.
    bool inField = false;
    for (const ui::Rect& field : kFields) {
        inField = inField || Scaled(field).Contains({x, y});
    }
    if (!inField) {
        return false;
    }
    // Only the low 24 bits are the colour; the top byte is dropped before the ground test.
    const ColorValue pixel = m_chart.PixelAt(x, y) & 0xFFFFFF;
    if (pixel == kPaletteGround) {
        return false;
    }
    m_chosen = pixel;
    ShowChosen();
    return true;
}

void CColorPaletteDlg::ShowChosen() {
    if (m_red == nullptr) {
        return;
    }
    m_red->SetText(FormatDecimal(RedOf(m_chosen)));
    m_green->SetText(FormatDecimal(GreenOf(m_chosen)));
    m_blue->SetText(FormatDecimal(BlueOf(m_chosen)));
    InvalidateWindow();
}

void CColorPaletteDlg::OnLButtonDown(unsigned flags, int x, int y) {
    if (!PickAt(x, y)) {
        CDlgBase::OnLButtonDown(flags, x, y);
    }
}

void CColorPaletteDlg::OnOK() {
    if (m_target == PaletteTarget::LightingSlot) {
        if (m_index < kEffectCount && m_slot < kColorSlotCount) {
            // An index or slot out of range stores nothing, yet the dialog still closes with OK.
            m_record.Lighting1FixedColor[m_index][m_slot] = m_chosen;
        }
    } else {
        // A level out of range falls back to index 0; index 9, for example, writes
        // DPILevelIndication[0].
        m_record.DPILevelIndication[m_index < kDpiLevelCount ? m_index : 0] = m_chosen;
    }
    CDlgBase::OnOK();
}

void CColorPaletteDlg::OnKeyDown(const ui::KeyEvent& key) {
    // Escape is swallowed: only the close button cancels.
    if (key.virtualKey == ui::kVkReturn) {
        // Enter stores and closes like OK, after the control images are released.
        ReleaseControlImages();
        OnOK();
    }
}

}  // namespace ostrel::pages
