#include "pages/dpi_value_setting_dlg.h"

#include <memory>

#include "base/number_text.h"
#include "ui/control_base.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

constexpr int kDpiPerUnit = 50;
constexpr ui::ColorRef kTextColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr ui::ColorRef kEditColor = ui::Rgb(0xFF, 0xFF, 0xFF);
constexpr int kSliderPad = 8;
constexpr int kVkBack = 0x08;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr int kVk0 = 0x30;
constexpr int kVk9 = 0x39;
constexpr int kVkA = 0x41;
constexpr int kVkZ = 0x5A;
// Five digits reach past every sensor's highest DPI.
constexpr size_t kTypedMax = 6;

int DpiOf(const DpiStepTable& steps, int step) {
    return kDpiPerUnit * static_cast<int>(steps.value[static_cast<size_t>(step)]);
}

}  // namespace

int StepForTypedDpi(std::u16string_view typed, const DpiStepTable& steps) {
    const int wanted = ParseDecimal(typed);
    const int count = static_cast<int>(steps.count);
    for (int step = 0; step < count; ++step) {
        if (DpiOf(steps, step) >= wanted) {
            return step;
        }
    }
    return count - 1;
}

CDPIValueSettingDlg::CDPIValueSettingDlg(const DpiStepTable& steps, int step,
                                         ui::WindowHandle parent)
    : CSmallDlg(u"skins\\Frame_DPI.bmp", parent),
      m_steps(steps),
      m_step(static_cast<int>(steps.ClampStep(static_cast<std::uint32_t>(step < 0 ? 0 : step)))) {
    for (int code : {ui::kEventDrag, ui::kEventClick}) {
        Notifications().Bind(kIdDpiValueSlider, code,
                             [this](const ui::Notification&) { ShowStep(m_slider->Value()); });
    }
}

void CDPIValueSettingDlg::CreateBodyControls(const ui::Rect& client) {
    const ui::WindowHandle window = Handle();
    const ui::SkinFont& font = DialogFont();
    const std::u16string& face = ui::UiFontSetting().face;

    const ui::Rect label = Design(client, 20, 30, 409, 50);
    auto caption = std::make_unique<ui::CStaticText>(
        window, 0, label.left, label.top, label.right, label.bottom, kTextColor,
        ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine, ui::LanguageText(kTextDpiValueLabel));
    caption->SetFont(font.Height(), face);
    AddControl(0, std::move(caption));

    const ui::Rect bar = Design(client, 20, 62, 300, 82);
    auto track = std::make_unique<ui::CStaticImage>(window, 0, bar.left, bar.top, bar.right,
                                                    bar.bottom, u"");
    track->LoadImage(ui::ProgramFile(u"skins\\Slider_bar.png"));
    AddControl(0, std::move(track));
    const int pad = ui::Scaled(kSliderPad);
    auto slider = std::make_unique<ui::CSliderControl>(
        window, kIdDpiValueSlider, bar.left, bar.top, bar.right, bar.bottom,
        static_cast<int>(m_steps.count), pad, pad, u"");
    slider->LoadThumbImage(ui::ProgramFile(u"skins\\Slider_Circle.png"));
    slider->SetAccessibleName(ui::LanguageText(kTextDpiValueLabel));
    m_slider = static_cast<ui::CSliderControl*>(AddControl(0, std::move(slider)));

    const ui::Rect shown = Design(client, 310, 62, 360, 82);
    auto text = std::make_unique<ui::CStaticText>(
        window, kIdDpiValueText, shown.left, shown.top, shown.right, shown.bottom, kTextColor,
        ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine, u"");
    text->SetFont(font.Height(), face);
    m_text = static_cast<ui::CStaticText*>(AddControl(0, std::move(text)));

    const ui::Rect box = Design(client, 365, 62, 419, 82);
    auto edit = std::make_unique<ui::CStaticText>(
        window, kIdDpiValueEdit, box.left, box.top, box.right, box.bottom, kEditColor,
        ui::kDtCenter | ui::kDtVCenter | ui::kDtSingleLine, u"");
    edit->SetFont(font.Height(), face);
    m_edit = static_cast<ui::CStaticText*>(AddControl(0, std::move(edit)));
    ShowStep(m_step);
}

void CDPIValueSettingDlg::ShowStep(int step) {
    const int last = static_cast<int>(m_steps.count) - 1;
    m_step = step < 0 ? 0 : (step > last ? last : step);
    m_typed = FormatDecimal(DpiOf(m_steps, m_step));
    m_typedFresh = false;
    if (m_slider != nullptr) {
        m_slider->SetValue(m_step);
        m_text->SetText(m_typed);
        m_edit->SetText(m_typed);
        InvalidateWindow();
    }
}

void CDPIValueSettingDlg::TakeTyped() {
    ShowStep(StepForTypedDpi(m_typed, m_steps));
}

void CDPIValueSettingDlg::OnOK() {
    TakeTyped();
    CSmallDlg::OnOK();
}

void CDPIValueSettingDlg::OnKeyDown(const ui::KeyEvent& key) {
    const int vk = key.virtualKey;
    if (vk == ui::kVkReturn) {
        TakeTyped();
    } else if (vk == kVkLeft) {
        if (m_step > 0) {
            ShowStep(m_step - 1);
        }
    } else if (vk == kVkRight) {
        if (m_step < static_cast<int>(m_steps.count) - 1) {
            ShowStep(m_step + 1);
        }
    } else if (vk == kVkBack) {
        if (!m_typed.empty()) {
            m_typed.pop_back();
        }
        m_typedFresh = true;
    } else if ((vk >= kVk0 && vk <= kVk9) || (vk >= kVkA && vk <= kVkZ)) {
        // The box takes what a key types; the number is read on Enter or OK. The shown value
        // is replaced by the first key, as a selected text would be.
        if (!m_typedFresh) {
            m_typed.clear();
            m_typedFresh = true;
        }
        if (m_typed.size() < kTypedMax) {
            m_typed.push_back(static_cast<char16_t>(vk));
        }
    } else {
        return;
    }
    if (m_edit != nullptr) {
        m_edit->SetText(m_typed);
        InvalidateWindow();
    }
}

}  // namespace ostrel::pages
