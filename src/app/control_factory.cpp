/*
 * Builds the main window's controls from layout entries. For each entry, MakeTypedControl picks
 * the control class, scales the rectangle, takes the text from the language table or from the
 * entry, and loads each numbered skin into the picture that index stands for; MakeControl then
 * applies the font and accessibility overrides. LayoutControls::Create hands each control to the
 * dialog's collection in entry order and keeps only the entry's address beside the raw pointer
 * AddControl returns, so FindAny can later look up a control by id and tag. The span given to
 * Create must therefore outlive the LayoutControls.
 */
#include "app/control_factory.h"

#include <string>

#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dlg_base.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/vertical_slider_control.h"

namespace ostrel::app {

namespace {

// Every static text is drawn in this grey.
constexpr ui::ColorRef kTextGrey = ui::Rgb(180, 180, 180);
// Flags for a static text whose entry gives none of its own: left-aligned, centred vertically, one
// line.
constexpr unsigned kOneLine = ui::kDtLeft | ui::kDtVCenter | ui::kDtSingleLine;
// Text inside a drop-down stays clear of its arrow; a profile tab's caption starts 6 in.
constexpr int kComboTextLeft = 6;
constexpr int kComboTextRight = 18;
constexpr int kTabTextLeft = 6;
// Left margin for check-button captions taken from the language table when the entry gives no
// captionLeft.
constexpr int kCaptionLeft = 8;
// The power dial's pictures are those of 3 to 10 minutes.
constexpr int kFirstDialMinutes = 3;

// Calls `load` with skin n of the entry, where the entry has one.
template <class Load>
void LoadSkin(const ControlPlace& place, size_t n, Load load) {
    // A skin index past the entry's list is skipped, so an entry with fewer skins leaves the later
    // pictures unloaded instead of failing.
    if (n < place.skins.size()) {
        load(ui::ProgramFile(place.skins[n]));
    }
}

std::unique_ptr<ui::CControlBase> MakeTypedControl(const ControlPlace& place,
                                                   ui::WindowHandle parent) {
    // Each edge is scaled on its own; at scale 2 the rectangle 10,20,110,40 becomes 20,40,220,80.
    const int left = ui::Scaled(place.rect.left);
    const int top = ui::Scaled(place.rect.top);
    const int right = ui::Scaled(place.rect.right);
    const int bottom = ui::Scaled(place.rect.bottom);
    const int id = place.id;
    // A nonzero textEntry takes precedence over the literal text; entry 0 means place.text is
    // used.
    const std::u16string text =
        place.textEntry != 0 ? ui::LanguageText(place.textEntry) : std::u16string(place.text);
    using enum ControlClass;
    switch (place.cls) {
        case CStaticImage: {
            auto image =
                std::make_unique<ui::CStaticImage>(parent, id, left, top, right, bottom, u"");
            LoadSkin(place, 0, [&](const auto& file) { image->LoadImage(file); });
            return image;
        }
        case CStaticText:
            return std::make_unique<ui::CStaticText>(
                parent, id, left, top, right, bottom, kTextGrey,
                place.textFlags != 0 ? place.textFlags : kOneLine, text);
        case CBattery: {
            auto battery = std::make_unique<ui::CBattery>(parent, id, left, top, right, bottom);
            LoadSkin(place, 0, [&](const auto& file) { battery->LoadFullImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { battery->LoadEmptyImage(file); });
            LoadSkin(place, 2, [&](const auto& file) { battery->LoadChargeFillImage(file); });
            LoadSkin(place, 3, [&](const auto& file) { battery->LoadChargingImage(file); });
            return battery;
        }
        case CPowerManageButton: {
            auto dial =
                std::make_unique<ui::CPowerManageButton>(parent, id, left, top, right, bottom);
            // Skin n becomes the picture for 3 + n minutes, so eight skins cover 3 to 10 minutes.
            for (size_t n = 0; n < place.skins.size(); ++n) {
                LoadSkin(place, n, [&](const auto& file) {
                    dial->LoadValueImage(kFirstDialMinutes + static_cast<int>(n), file);
                });
            }
            return dial;
        }
        case CCheckButton: {
            auto check = std::make_unique<ui::CCheckButton>(parent, id, left, top, right, bottom,
                                                            text, ui::kDtLeft);
            LoadSkin(place, 0, [&](const auto& file) { check->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { check->LoadHoverImage(file); });
            LoadSkin(place, 2, [&](const auto& file) { check->LoadCheckedImage(file); });
            // Only captions from the language table get a margin, and a captionLeft of 0 falls
            // back to 8. At scale 2 that caption starts 16 in.
            if (place.textEntry != 0) {
                // A caption on a tab or a heading stays clear of the picture's edge.
                check->SetMargins(
                    ui::Scaled(place.captionLeft != 0 ? place.captionLeft : kCaptionLeft), 0);
            }
            return check;
        }
        case CImageButton: {
            auto button = std::make_unique<ui::CImageButton>(parent, id, left, top, right, bottom,
                                                             text, ui::kDtCenter);
            LoadSkin(place, 0, [&](const auto& file) { button->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { button->LoadHoverImage(file); });
            return button;
        }
        case CTabControl: {
            auto tab = std::make_unique<ui::CTabControl>(parent, id, left, top, right, bottom, text,
                                                         ui::kDtLeft);
            LoadSkin(place, 0, [&](const auto& file) { tab->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { tab->LoadHoverImage(file); });
            LoadSkin(place, 2, [&](const auto& file) { tab->LoadSelectedImage(file); });
            LoadSkin(place, 3, [&](const auto& file) { tab->LoadSelectedHoverImage(file); });
            tab->SetMargins(ui::Scaled(kTabTextLeft), 0);
            return tab;
        }
        case CComboButton: {
            // FindAny matches on the entry's id and tag, not on the control's id, so a tagged
            // drop-down is found by the shared id together with its tag.
            auto combo = std::make_unique<ui::CComboButton>(parent, place.tag != 0 ? place.tag : id,
                                                            left, top, right, bottom, u"",
                                                            ui::kDtLeft, 1, 1, 0, text);
            LoadSkin(place, 0, [&](const auto& file) { combo->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { combo->LoadHoverImage(file); });
            // At scale 2 the text keeps 12 clear on the left and 36 on the right.
            combo->SetMargins(ui::Scaled(kComboTextLeft), ui::Scaled(kComboTextRight));
            return combo;
        }
        case CLinkButton:
            return std::make_unique<ui::CLinkButton>(parent, id, left, top, right, bottom, text,
                                                     ui::kDtLeft);
        case CRadioButton: {
            auto radio =
                std::make_unique<ui::CRadioButton>(parent, id, left, top, right, bottom, text);
            LoadSkin(place, 0, [&](const auto& file) { radio->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { radio->LoadHoverImage(file); });
            LoadSkin(place, 2, [&](const auto& file) { radio->LoadSelectedImage(file); });
            return radio;
        }
        case CDPIRadioButton: {
            auto level =
                std::make_unique<ui::CDPIRadioButton>(parent, id, left, top, right, bottom, text);
            LoadSkin(place, 0, [&](const auto& file) { level->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { level->LoadHoverImage(file); });
            LoadSkin(place, 2, [&](const auto& file) { level->LoadSelectedImage(file); });
            return level;
        }
        case CColorSelectButton:
            // The button's own scaled rectangle is passed again as a Rect.
            return std::make_unique<ui::CColorSelectButton>(
                parent, id, left, top, right, bottom, text, ui::Rect{left, top, right, bottom});
        case CColorSelectCheckButton: {
            auto slot = std::make_unique<ui::CColorSelectCheckButton>(parent, id, left, top, right,
                                                                      bottom, text);
            LoadSkin(place, 0, [&](const auto& file) { slot->LoadNormalImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { slot->LoadCheckedImage(file); });
            return slot;
        }
        case CSliderControl: {
            // The same scaled pad is used at both ends of the slider.
            const int pad = ui::Scaled(place.sliderPad);
            auto slider = std::make_unique<ui::CSliderControl>(parent, id, left, top, right, bottom,
                                                               place.stepCount, pad, pad, text);
            LoadSkin(place, 0, [&](const auto& file) { slider->LoadThumbImage(file); });
            return slider;
        }
        case CVerticalSliderControl: {
            // The sensor's step table gives the count when the view is shown.
            auto slider = std::make_unique<ui::CVerticalSliderControl>(parent, id, left, top, right,
                                                                       bottom, 0, text);
            LoadSkin(place, 0, [&](const auto& file) { slider->LoadBackgroundImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { slider->LoadFillImage(file); });
            return slider;
        }
        case CDPIValueShowControl: {
            // Like the vertical slider, the gauge starts with a count of 0.
            auto gauge = std::make_unique<ui::CDPIValueShowControl>(parent, id, left, top, right,
                                                                    bottom, 0, text);
            LoadSkin(place, 0, [&](const auto& file) { gauge->LoadBackgroundImage(file); });
            LoadSkin(place, 1, [&](const auto& file) { gauge->LoadFillImage(file); });
            return gauge;
        }
    }
    // Reached only with a class value that no case names; on a null result MakeControl skips every
    // setting.
    return nullptr;
}

}  // namespace

std::unique_ptr<ui::CControlBase> MakeControl(const ControlPlace& place, ui::WindowHandle parent) {
    std::unique_ptr<ui::CControlBase> control = MakeTypedControl(place, parent);
    // The font is set only when the entry overrides the face or the height; the other half comes
    // from the UI font setting. A nonzero fontHeight is scaled, but the shared height is used as
    // it stands.
    if (control && (!place.face.empty() || place.fontHeight != 0)) {
        const UiFont& font = ui::UiFontSetting();
        control->SetFont(place.fontHeight != 0 ? ui::Scaled(place.fontHeight) : font.height,
                         place.face.empty() ? font.face : std::u16string(place.face));
    }
    if (control && place.nameEntry != 0)
        control->SetAccessibleName(ui::LanguageText(place.nameEntry));
    // When an entry has both nameEntry and name, the literal name is applied second and wins.
    if (control && !place.name.empty())
        control->SetAccessibleName(std::u16string(place.name));
    if (control && place.role)
        control->SetAccessibleRole(*place.role);
    return control;
}

LayoutControls LayoutControls::Create(ui::CDlgBase& dialog, std::span<const ControlPlace> places) {
    LayoutControls made;
    for (const ControlPlace& place : places) {
        // The control's ownership goes to AddControl; only the raw pointer it returns is kept.
        ui::CControlBase* control = dialog.AddControl(static_cast<int>(place.collection),
                                                      MakeControl(place, dialog.Handle()));
        // This stores the address of the span's element, not a copy of the entry.
        made.m_controls.emplace_back(&place, control);
    }
    return made;
}

// The search is linear and returns the first entry matching both id and tag, so among duplicates
// the earlier entry wins. It returns null when nothing matches, or when the matching control was
// null.
ui::CControlBase* LayoutControls::FindAny(int id, int tag) const {
    for (const auto& [place, control] : m_controls) {
        if (place->id == id && place->tag == tag) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace ostrel::app
