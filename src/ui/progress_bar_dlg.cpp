/*
 * A self-closing progress dialog. OnInitDialog loads the two pictures, builds the title and starts
 * the step timer. OnTimer advances the fill through Step until the percent reaches kFullPercent,
 * then swaps to the close timer, whose tick frees the pictures and ends the dialog. Step only
 * records the fill width and invalidates the bar rows; DrawContent does the painting from
 * m_fillWidth.
 */
#include "ui/progress_bar_dlg.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

constexpr char16_t kBackgroundPicture[] = u"skins\\Frame_progress_nr.bmp";
constexpr char16_t kFillPicture[] = u"skins\\Frame_progress_ov.bmp";
constexpr ColorRef kTitleColor = Rgb(190, 190, 190);
constexpr int kTitleFontHeight = 18;
// The bar: design rows 66 to 78 of both pictures, as wide as the dialog at 100 percent.
constexpr int kBarTop = 66;
constexpr int kBarHeight = 12;

}  // namespace

CProgressBarDlg::CProgressBarDlg(std::u16string title, std::u16string secondText,
                                 WindowHandle parent)
    : CDlgBase(kIdTemplateShared, parent),
      m_title(std::move(title)),
      m_secondText(std::move(secondText)) {
    // The dialog's size is the design size passed through Scaled.
    m_designWidth = Scaled(kDesignWidth);
    m_designHeight = Scaled(kDesignHeight);
}

bool CProgressBarDlg::OnInitDialog() {
    // Pictures are loaded only when absent; since the close timer releases them, every showing
    // loads them again.
    if (!m_background.IsLoaded()) {
        m_background.LoadFile(ProgramFile(kBackgroundPicture));
    }
    if (!m_fill.IsLoaded()) {
        m_fill.LoadFile(ProgramFile(kFillPicture));
    }
    // The base sizes the window first and builds nothing more: the controls exist by then.
    CreateControls(CurrentHost().GetClientRect(Handle()));
    CDlgBase::OnInitDialog();
    // Percent and fill are reset so a dialog shown again starts from an empty bar, and the first
    // Step runs at once rather than after the first tick.
    m_percent = 0;
    m_fillWidth = -1;
    Step();
    CurrentHost().SetTimer(Handle(), kTimerProgressStep, kStepMs);
    return true;
}

void CProgressBarDlg::CreateControls(Rect client) {
    // The guard keeps a second call from adding a second title control.
    if (m_controlsCreated) {
        return;
    }
    m_controlsCreated = 1;
    auto title = std::make_unique<CStaticText>(Handle(), kIdProgressTitle, client.left + Scaled(10),
                                               client.top + Scaled(3), client.left + Scaled(164),
                                               client.top + Scaled(23), kTitleColor, 0, m_title);
    title->SetFont(static_cast<int>(kTitleFontHeight * UiScale()), UiFontSetting().face);
    AddControl(0, std::move(title));
}

void CProgressBarDlg::Step() {
    // The width comes from the percent before it advances, in design pixels: the first step draws
    // 0, percent 2 gives 2 * 429 / 100 = 8, and the last, percent 98, gives 420.
    m_fillWidth = static_cast<int>(m_percent * kDesignWidth / kFullPercent);
    const double scale = UiScale();
    // Only the bar's rows, scaled, are invalidated, across the full design width.
    InvalidateRect({0, static_cast<int>(kBarTop * scale), static_cast<int>(kDesignWidth * scale),
                    static_cast<int>((kBarTop + kBarHeight) * scale)});
    // Clamped at kFullPercent; once the percent gets there, the next tick stops stepping instead
    // of calling Step.
    m_percent = std::min(m_percent + kPercentStep, kFullPercent);
}

void CProgressBarDlg::OnTimer(unsigned id) {
    Host& host = CurrentHost();
    if (id == kTimerProgressStep) {
        if (m_percent < kFullPercent) {
            Step();
        } else {
            host.KillTimer(Handle(), kTimerProgressStep);
            host.SetTimer(Handle(), kTimerProgressClose, kCloseDelayMs);
        }
    } else if (id == kTimerProgressClose) {
        host.KillTimer(Handle(), kTimerProgressClose);
        // Pictures and control images are freed before OnOK ends the dialog.
        m_background.Release();
        m_fill.Release();
        ReleaseControlImages();
        OnOK();
    }
}

void CProgressBarDlg::OnKeyDown(const KeyEvent& /*key*/) {
    // The dialog ends only by itself.
}

void CProgressBarDlg::DrawContent(SkinPainter& painter, const Rect& /*client*/) {
    const double scale = UiScale();
    painter.DrawImage(
        m_background,
        {0, 0, static_cast<int>(kDesignWidth * scale), static_cast<int>(kDesignHeight * scale)},
        {0, 0, kDesignWidth, kDesignHeight});
    // A zero width, as on the first step, draws no fill; the source is the same bar rows of the
    // fill picture, cut at m_fillWidth design pixels and scaled on the way.
    if (m_fillWidth > 0) {
        const int top = static_cast<int>(kBarTop * scale);
        painter.DrawImage(m_fill,
                          {0, top, static_cast<int>(m_fillWidth * scale),
                           top + static_cast<int>(kBarHeight * scale)},
                          {0, kBarTop, m_fillWidth, kBarTop + kBarHeight});
    }
    // Controls are drawn over the pictures, within the scaled design rectangle.
    DrawControls(painter, {0, 0, static_cast<int>(kDesignWidth * scale),
                           static_cast<int>(kDesignHeight * scale)});
}

}  // namespace ostrel::ui
