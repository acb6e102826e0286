/*
 * Builds the three lines of the DPI on-screen display from a profile record and shows them in a
 * small overlay window that closes itself after a countdown. DpiDisplayTextFor turns the record
 * into a DpiDisplayText. DpiDisplayController::Show makes a COSDDialog on first use, starts the
 * main window's timer and resets the countdown, and COSDDialog::Show stores the text and asks for
 * a repaint. OnPaint and DescribeAccessible place the lines from the same constants and x helpers,
 * so a change to one must be made in both. Each timer tick uses one count; once the count is spent
 * the timer stops and the dialog is destroyed, and its destructor destroys the window.
 */
#include "app/dpi_display.h"

#include "base/number_text.h"
#include "model/dpi_levels.h"
#include "ui/host.h"
#include "ui/skin_font.h"
#include "ui/skin_painter.h"
#include "ui/skin_surface.h"
#include "ui/toolkit_context.h"

namespace ostrel::app {
namespace {

// Design pixels; Show passes both through ui::Scaled before sizing the window.
constexpr int kWidth = 180;
constexpr int kHeight = 140;
// About 0.502, which is half opacity on a 0-255 scale.
constexpr double kOpacity = 128.0 / 255.0;
constexpr ui::ColorRef kBackground = ui::Rgb(0xA4, 0x49, 0xA4);
constexpr ui::ColorRef kTextColor = ui::Rgb(0xFF, 0xFF, 0xFF);
constexpr int kBoldHeight = 24;
constexpr int kLargeHeight = 48;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// Design position of the level line; the other two lines take their x from the length of their
// text.
constexpr ui::Point kLevelLine{58, 20};
constexpr int kValueLineY = 44;
constexpr int kPollingLineY = 92;
// Compared with the UI font's face to pick the narrower x offsets in DpiValueLineX.
constexpr std::u16string_view kCjkFace = u"宋体";

// Only indices 0, 1 and 2 have their own text; every other value, 3 or out of range, shows 1000Hz.
std::u16string PollingText(uint8_t rateIndex) {
    switch (rateIndex) {
        case 0:
            return u"125Hz";
        case 1:
            return u"250Hz";
        case 2:
            return u"500Hz";
        default:
            return u"1000Hz";
    }
}

}  // namespace

DpiDisplayText DpiDisplayTextFor(const ProfileRecord& record, uint8_t levelPosition,
                                 const DpiStepTable& steps) {
    // The level the DPI page's position maps to under the record's on/off flags.
    const uint8_t level = LevelAtPosition(record.DPIOffOnFlagValue, levelPosition);
    // An out-of-range level reads step 0 so that XYSetting is never indexed past kDpiLevelCount;
    // the label below still shows the level as given.
    const uint8_t looked = level < kDpiLevelCount ? level : 0;
    uint32_t dpi = 0;
    // An empty step table leaves the value at 0, shown as "0".
    if (steps.count > 0)
        dpi = steps.DpiOfStep(record.XYSetting[looked]);
    // Levels count from 0, so level 2 is shown as "DPI-3". Only the first polling rate entry is
    // read.
    return {u"DPI-" + FormatDecimal(level + 1), FormatUnsigned(dpi),
            PollingText(record.PollingRateValue[0])};
}

int DpiValueLineX(size_t length, bool cjkFace) {
    // A five-digit value such as "12000" starts at 16 in other faces or at 34 in the CJK face.
    if (length == 5)
        return cjkFace ? 34 : 16;
    if (length == 4)
        return cjkFace ? 44 : 34;
    // Values of any other length, including one to three digits, start at 50.
    return 50;
}

int PollingLineX(size_t length) {
    // "1000Hz" has six characters and starts at 50; the five-character rates start at 57.
    return length == 6 ? 50 : 57;
}

COSDDialog::COSDDialog(const UiFont& font) : m_font(font) {}

COSDDialog::~COSDDialog() {
    if (m_window != ui::kNoWindow)
        ui::CurrentHost().DestroyWindow(m_window);
}

// The text is stored before the window exists, so the first paint already draws it.
void COSDDialog::Show(const DpiDisplayText& text) {
    ui::Host& host = ui::CurrentHost();
    m_text = text;
    // The window is made and placed only once. Later calls just repaint, and the window stays
    // where it was first put even if the work area changes.
    if (m_window == ui::kNoWindow) {
        m_window = host.CreateWindow(*this, {ui::WindowKind::Overlay, ui::kNoWindow, false});
        const ui::Size size{ui::Scaled(kWidth), ui::Scaled(kHeight)};
        const ui::Rect work = host.WorkArea();
        host.ResizeWindow(m_window, size);
        // Bottom-right corner: the right and bottom edges of the window meet those of the work
        // area.
        host.MoveWindow(m_window, {work.right - size.width, work.bottom - size.height});
        host.SetTopmost(m_window, true);
        // Half transparent where the desktop composes windows; opaque elsewhere.
        host.SetOpacity(m_window, kOpacity);
        host.ShowWindow(m_window, ui::ShowMode::ShowNoActivate);
    }
    // Every call repaints, so a new text replaces the old one straight away.
    host.InvalidateWindow(m_window);
}

// The invalid rectangle is ignored: the whole client area is filled and all three lines are
// redrawn.
void COSDDialog::OnPaint(ui::Surface& target, const ui::Rect&) {
    ui::SkinPainter painter(target);
    const ui::Rect client = ui::CurrentHost().GetClientRect(m_window);
    painter.FillRect(client, kBackground);
    ui::SkinFont bold;
    // Both fonts are made again on each paint from the font given at construction, scaled like the
    // positions.
    bold.Create(ui::Scaled(kBoldHeight), kBoldWeight, m_font.charset, m_font.face);
    ui::SkinFont large;
    large.Create(ui::Scaled(kLargeHeight), kNormalWeight, m_font.charset, m_font.face);
    const unsigned flags = ui::kDtLeft | ui::kDtSingleLine | ui::kDtNoClip;
    // Each line is drawn from its scaled design point to the client's bottom-right corner,
    // left-aligned on one line without clipping.
    auto line = [&](const std::u16string& text, int x, int y, const ui::SkinFont& font) {
        painter.DrawText(text, {ui::Scaled(x), ui::Scaled(y), client.right, client.bottom}, flags,
                         kTextColor, font);
    };
    line(m_text.level, kLevelLine.x, kLevelLine.y, bold);
    line(m_text.value, DpiValueLineX(m_text.value.size(), m_font.face == kCjkFace), kValueLineY,
         large);
    line(m_text.polling, PollingLineX(m_text.polling.size()), kPollingLineY, bold);
}

ui::AccessibleWindow COSDDialog::DescribeAccessible() const {
    ui::AccessibleWindow window;
    window.role = ui::AccessibleRole::Dialog;
    // Holds references into m_text, which are valid for as long as this call runs.
    const struct {
        const std::u16string& text;
        int x, y, height;
    } lines[] = {
        {m_text.level, kLevelLine.x, kLevelLine.y, kBoldHeight},
        {m_text.value, DpiValueLineX(m_text.value.size(), m_font.face == kCjkFace), kValueLineY,
         kLargeHeight},
        {m_text.polling, PollingLineX(m_text.polling.size()), kPollingLineY, kBoldHeight},
    };
    int index = 0;
    for (const auto& line : lines) {
        ui::AccessibleNode node;
        // Keys 0, 1 and 2 tell the three labels apart within this window.
        node.key = {this, index++};
        node.role = ui::AccessibleRole::Label;
        node.name = line.text;
        // Each label reaches to the scaled window width and is as tall as its font's design
        // height, e.g. the value line covers design y 44 to 92.
        node.rect = {ui::Scaled(line.x), ui::Scaled(line.y), ui::Scaled(kWidth),
                     ui::Scaled(line.y + line.height)};
        window.children.push_back(std::move(node));
    }
    return window;
}

void DpiDisplayController::Show(const DpiDisplayText& text, const UiFont& font) {
    // The font is used only when the display is made, so a later font change waits until the
    // display has closed.
    if (!m_display) {
        m_display = std::make_unique<COSDDialog>(font);
        ui::CurrentHost().SetTimer(m_mainWindow, kTimerDpiDisplay, kDpiDisplayTickMs);
    }
    // Each update restarts the count. Five decrements and then a closing tick make about 6 × 300 =
    // 1800 ms after the last update.
    m_countdown = kDpiDisplayTicks;
    m_display->Show(text);
}

void DpiDisplayController::OnTimer() {
    // Ticks with count left only use one count, so the display stays up.
    if (m_countdown > 0) {
        --m_countdown;
        return;
    }
    // When the count is spent, the timer stops before the display is destroyed, and no further
    // ticks arrive until the next Show.
    ui::CurrentHost().KillTimer(m_mainWindow, kTimerDpiDisplay);
    m_display.reset();
}

}  // namespace ostrel::app
