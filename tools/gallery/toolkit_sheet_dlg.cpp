/*
 * Builds a dialog that lays out the skinned toolkit's controls in captioned rows, one sheet at a
 * time: buttons, value and display controls, or a popup demo. CreateControls adds the title, then
 * one Build function stacks rows through BeginRow and EndRow, which advance m_rowTop. It then fits
 * the window's height to those rows and forwards every control's events to m_observer. Mark files
 * controls into m_hover and m_press, and m_drag takes a slider and a scroll bar; ShowStates
 * replays mouse input on these lists for a still picture. On the popup sheet, OpenMenu and
 * OpenSubMenu place CGalleryPopup windows by the combo and keep them in two popup slots.
 */
#include "toolkit_sheet_dlg.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "base/utf.h"
#include "gallery_popup.h"
#include "gallery_stand_ins.h"
#include "pages/popup_kinds.h"
#include "pages/popup_placement.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/edit_show_list.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/image_show_list.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/skin_image.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/toolkit_context.h"
#include "ui/vertical_slider_control.h"
#include "ui/vscroll_bar.h"

namespace ostrel::gallery {

namespace {

constexpr ui::ColorRef kWindowColor = ui::Rgb(34, 36, 40);
constexpr ui::ColorRef kTitleColor = ui::Rgb(82, 146, 254);
constexpr ui::ColorRef kCaptionColor = ui::Rgb(150, 150, 150);
constexpr ui::ColorRef kTextColor = ui::Rgb(180, 180, 180);
constexpr ui::ColorRef kTrackColor = ui::Rgb(90, 92, 98);
// Flags for the single-line, vertically centred text of the title and the captions.
constexpr unsigned kSingleLine = ui::kDtSingleLine | ui::kDtVCenter;

// Gallery ids: any that the program's tables do not give a meaning.
constexpr int kIdTitle = 2600;
// Caption ids add the number of controls already present. The title comes first, so the first
// caption gets 2602.
constexpr int kIdFirstCaption = 2601;
// Cell ids start here and go up by one per control within a sheet. The popup sheet uses only this
// id and the next.
constexpr int kIdCell = 2700;

// Design pixels of the sheets' layout.
constexpr int kSheetWidth = 860;
// The first row's top, below the title. It is also the provisional design height of the row
// sheets.
constexpr int kFirstRow = 40;
// Every row's cells start at this x. Captions end 8 design pixels before it.
constexpr int kCellLeft = 180;
constexpr int kGap = 10;
constexpr int kLineGap = 8;
constexpr int kRowGap = 12;
// Also the minimum row height that EndRow allows, so a caption never overlaps the next row.
constexpr int kCaptionHeight = 26;

// Dereferenced during static initialisation, so both popup kinds must be found by PopupKindOf.
const ui::PopupKindInfo kMenuKind = *pages::PopupKindOf(pages::kPopupKindFunctionMenu);
const ui::PopupKindInfo kSubMenuKind = *pages::PopupKindOf(pages::kPopupKindDpi);

// Subfolders such as "mouse\\" are passed inside `name` and end up below "skins".
std::filesystem::path Skin(const char16_t* name) {
    return ui::ProgramFile(std::u16string(u"skins\\") + name);
}

// The size of a skin picture, which is its size in design pixels; `fallback` when it is missing.
ui::Size PictureSize(const char16_t* name, ui::Size fallback) {
    // With a missing or unreadable file, the layout still gets a cell size from `fallback`.
    ui::SkinImage picture;
    if (picture.LoadFile(Skin(name))) {
        return {picture.Width(), picture.Height()};
    }
    return fallback;
}

// A cell of `size` design pixels at a design position.
ui::Rect Cell(const ui::Rect& client, int left, int top, ui::Size size) {
    // Both corners go through CDlgBase::Design, so the size is in design pixels like the position.
    return ui::CDlgBase::Design(client, left, top, left + size.width, top + size.height);
}

// A name for assistive technology of the controls that show no text: "Slider 2".
std::u16string Numbered(const char16_t* name, int number) {
    return name + Utf8ToUtf16(" " + std::to_string(number));
}

ui::Point Centre(const ui::CControlBase& control) {
    const ui::Rect r = control.GetBounds();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

CToolkitSheetDlg::CToolkitSheetDlg(Sheet sheet, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent), m_sheet(sheet) {
    // The row sheets start at 860×40 here. CreateControls replaces the height once every row is
    // placed.
    const ui::Size size = DesignSize(sheet);
    m_designWidth = ui::Scaled(size.width);
    m_designHeight = ui::Scaled(size.height);
    m_backgroundColor = kWindowColor;

    // The lists' data: a folder tree and a macro with every kind of action.
    MacroRecord first;
    first.name = u"Burst fire";
    MacroRecord second;
    second.name = u"Copy and paste";
    MacroRecord deep;
    deep.name = u"Build order";
    // Places two items at top level: the folder "Games", which holds a macro and the folder
    // "Strategy" with one more macro, and then a second macro at position 1. Each location is
    // built from Top and Child indices.
    const MacroLocation games = MacroLocation::Top(0);
    m_library.Place(games, MacroItem::Folder(u"Games", true));
    m_library.Place(games.Child(0), MacroItem::Macro(first));
    m_library.Place(games.Child(1), MacroItem::Folder(u"Strategy", false));
    m_library.Place(games.Child(1).Child(0), MacroItem::Macro(deep));
    m_library.Place(MacroLocation::Top(1), MacroItem::Macro(second));
    // The indices run 0 to 5, so each action is appended after the previous one.
    InsertAction(m_macro, 0, MakeKeyAction(0xA2, false));  // left Ctrl
    InsertAction(m_macro, 1, MakeKeyAction('C', false));
    InsertAction(m_macro, 2, MakeDelayAction(50));
    InsertAction(m_macro, 3, MakeKeyAction('C', true));
    InsertAction(m_macro, 4, MakeKeyAction(0xA2, true));
    InsertAction(m_macro, 5, {0xE5, 0x00, 0x00, static_cast<std::uint8_t>(-12)});
}

ui::Size CToolkitSheetDlg::DesignSize(Sheet sheet) {
    // The rows of the first two sheets decide their height once the skins are known.
    return sheet == Sheet::Popup ? ui::Size{680, 320} : ui::Size{kSheetWidth, kFirstRow};
}

bool CToolkitSheetDlg::OnInitDialog() {
    // The base dialog is initialised before the dialog registers itself as open.
    CDlgBase::OnInitDialog();
    RegisterOpenDialog();
    return true;
}

void CToolkitSheetDlg::AddCaption(const ui::Rect& client, int top, const std::u16string& text) {
    // For example, with the title and five cells already added, this caption's id is 2607.
    const int id = kIdFirstCaption + static_cast<int>(Controls(0).size());
    // The caption spans x 12 to 172 in design pixels and is 26 tall, starting at the row's top.
    const ui::Rect r = ui::CDlgBase::Design(client, 12, top, kCellLeft - 8, top + kCaptionHeight);
    auto caption = std::make_unique<ui::CStaticText>(Handle(), id, r.left, r.top, r.right, r.bottom,
                                                     kCaptionColor, kSingleLine, text);
    caption->SetFont(ui::Scaled(13), ui::UiFontSetting().face);
    AddControl(0, std::move(caption));
}

void CToolkitSheetDlg::CreateControls(ui::Rect client) {
    static const char16_t* const kTitles[] = {u"Buttons", u"Value and display controls",
                                              u"Popup frame"};
    const ui::Rect title = ui::CDlgBase::Design(client, 12, 6, 500, 28);
    auto heading = std::make_unique<ui::CStaticText>(
        Handle(), kIdTitle, title.left, title.top, title.right, title.bottom, kTitleColor,
        kSingleLine, kTitles[static_cast<int>(m_sheet)]);
    AddControl(0, std::move(heading));
    switch (m_sheet) {
        case Sheet::Buttons:
            BuildButtons(client);
            break;
        case Sheet::Values:
            BuildValues(client);
            break;
        case Sheet::Popup:
            BuildPopup(client);
            break;
    }
    // The row sheets take their final height from where the last row ended. For example, m_rowTop
    // ending at 400 gives a window 400 design pixels tall, scaled by ui::Scaled.
    if (m_sheet != Sheet::Popup) {
        m_designHeight = ui::Scaled(m_rowTop);
        ui::CurrentHost().ResizeWindow(Handle(), {m_designWidth, m_designHeight});
    }
    for (const auto& control : Controls(0)) {
        // m_observer is read at each event, not when the hook is installed, so an observer set
        // after the controls exist still hears them.
        ui::ObserveControlEvents(*control, [this](const ui::ObservedEvent& event) {
            if (m_observer) {
                m_observer(event);
            }
        });
    }
}

void CToolkitSheetDlg::BuildButtons(const ui::Rect& client) {
    const ui::WindowHandle window = Handle();
    // One id counter runs through all the rows of the sheet, so every cell gets its own id.
    int id = kIdCell;

    int top = BeginRow(client, u"CImageButton");
    const ui::Size button = PictureSize(u"button1_nr.png", {90, 26});
    const char16_t* imageTexts[] = {u"Normal", u"Hover", u"Pressed", u"Disabled"};
    for (int i = 0; i < 4; ++i) {
        // Cells follow each other with a 10-pixel gap. With the 90-wide fallback, they start at x
        // 180, 280, 380 and 480.
        const ui::Rect r = Cell(client, kCellLeft + (button.width + kGap) * i, top, button);
        auto image =
            std::make_unique<ui::CImageButton>(window, id++, r.left, r.top, r.right, r.bottom,
                                               imageTexts[i], ui::kDtCenter, 1, 1, i == 3 ? 1 : 0);
        image->LoadNormalImage(Skin(u"button1_nr.png"));
        image->LoadHoverImage(Skin(u"button1_ov.png"));
        // The second button is drawn hovered and the third pressed, once ShowStates runs.
        Mark(AddControl(0, std::move(image)), i == 1, i == 2);
    }
    EndRow(button.height);

    // Check buttons are wide pictures: two to a line.
    top = BeginRow(client, u"CCheckButton");
    const ui::Size check = PictureSize(u"check_nr.png", {90, 26});
    const char16_t* checkTexts[] = {u"Normal", u"Hover", u"", u"Pressed"};
    for (int i = 0; i < 4; ++i) {
        // The column is i % 2 and the line is i / 2. With the 90×26 fallback, the cells sit at
        // (180, top), (280, top), (180, top + 34) and (280, top + 34).
        const ui::Rect r = Cell(client, kCellLeft + (check.width + kGap) * (i % 2),
                                top + (check.height + kLineGap) * (i / 2), check);
        auto box = std::make_unique<ui::CCheckButton>(window, id++, r.left, r.top, r.right,
                                                      r.bottom, checkTexts[i], ui::kDtLeft);
        box->LoadNormalImage(Skin(u"check_nr.png"));
        box->LoadHoverImage(Skin(u"check_ov.png"));
        box->LoadCheckedImage(Skin(u"check_dn.png"));
        // The left margin is the smaller of the picture's width and its height plus 6, scaled. For
        // 90×26 that is 32 design pixels.
        box->SetMargins(ui::Scaled(std::min(check.width, check.height + 6)), 0);
        // The third cell has no label of its own: it shows the caption for its checked state, and
        // it is the only one set checked.
        if (i == 2) {
            box->SetCaptions(u"Off", u"Checked");
            box->SetAccessibleName(u"Captioned");
            box->SetChecked(1);
        }
        Mark(AddControl(0, std::move(box)), i == 1, i == 3);
    }
    // Two lines of check buttons with one line gap between them.
    EndRow(2 * check.height + kLineGap);

    top = BeginRow(client, u"CRadioButton");
    // One group of four: the second selected, the third hovered, the fourth pressed.
    m_radioGroup.Select(1);
    const ui::Size radio = PictureSize(u"radio_nr.png", {16, 16});
    for (int i = 0; i < 4; ++i) {
        // Radios are small, so they are spaced by twice the usual gap.
        const ui::Rect r = Cell(client, kCellLeft + (radio.width + 2 * kGap) * i, top, radio);
        auto choice =
            std::make_unique<ui::CRadioButton>(window, id++, r.left, r.top, r.right, r.bottom, u"");
        choice->SetGroup(&m_radioGroup, i);
        choice->LoadNormalImage(Skin(u"radio_nr.png"));
        choice->LoadHoverImage(Skin(u"radio_ov.png"));
        choice->LoadSelectedImage(Skin(u"radio_dn.png"));
        choice->SetAccessibleName(Numbered(u"Radio", i + 1));
        Mark(AddControl(0, std::move(choice)), i == 2, i == 3);
    }
    EndRow(radio.height);

    // The DPI value sits in a band over the top of each level button.
    top = BeginRow(client, u"CDPIRadioButton");
    m_levelMask.bits = 0x0F;
    const ui::Size natural = PictureSize(u"check_button_dpi_nr.png", {40, 34});
    // Each level button is at least 36×30 design pixels, even when its picture is smaller or
    // missing.
    const ui::Size level{std::max(natural.width, 36), std::max(natural.height, 30)};
    for (int n = 0; n < ui::kDpiLevelButtonCount; ++n) {
        const ui::Rect r = Cell(client, kCellLeft + (level.width + kGap) * n, top, level);
        auto dpi = std::make_unique<ui::CDPIRadioButton>(window, id++, r.left, r.top, r.right,
                                                         r.bottom, u"");
        dpi->SetLevel(&m_levelMask, n);
        dpi->LoadNormalImage(Skin(u"check_button_dpi_nr.png"));
        dpi->LoadHoverImage(Skin(u"check_button_dpi_ov.png"));
        dpi->LoadSelectedImage(Skin(u"check_button_dpi_dn.png"));
        // Each level button shows a different value: 8, 16, 24 and so on.
        dpi->SetDpiValue(8 * (n + 1));
        dpi->SetFont(ui::Scaled(11), ui::UiFontSetting().face);
        // Only the sixth level button is drawn hovered.
        Mark(AddControl(0, std::move(dpi)), n == 5, false);
    }
    EndRow(level.height);

    top = BeginRow(client, u"Colour buttons");
    const ui::ColorRef swatches[] = {ui::Rgb(230, 40, 40), ui::Rgb(40, 200, 90),
                                     ui::Rgb(40, 110, 240)};
    const ui::Size swatch{30, 20};
    for (int i = 0; i < 3; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (swatch.width + kGap) * i, top, swatch);
        auto colour = std::make_unique<ui::CColorSelectButton>(window, id++, r.left, r.top, r.right,
                                                               r.bottom, u"", r);
        colour->SetColor(swatches[i]);
        colour->SetAccessibleName(Numbered(u"Swatch", i + 1));
        AddControl(0, std::move(colour));
    }
    const ui::ColorRef slots[] = {ui::Rgb(255, 140, 0), ui::Rgb(53, 160, 222),
                                  ui::Rgb(200, 60, 220)};
    const ui::Size slot = PictureSize(u"color_select_nr.png", {26, 26});
    for (int i = 0; i < 3; ++i) {
        // Slots start 150 design pixels right of the swatches, clear of the three 30-wide swatches
        // and their gaps.
        const ui::Rect r = Cell(client, kCellLeft + 150 + (slot.width + kGap) * i, top, slot);
        auto frame = std::make_unique<ui::CColorSelectCheckButton>(window, id++, r.left, r.top,
                                                                   r.right, r.bottom, u"");
        frame->LoadNormalImage(Skin(u"color_select_nr.png"));
        frame->LoadCheckedImage(Skin(u"color_select_check.png"));
        frame->SetColor(slots[i]);
        // Only the middle slot is checked, so both looks appear side by side.
        frame->SetChecked(i == 1 ? 1 : 0);
        frame->SetAccessibleName(Numbered(u"Colour slot", i + 1));
        AddControl(0, std::move(frame));
    }
    EndRow(std::max(swatch.height, slot.height));

    top = BeginRow(client, u"CComboButton");
    const ui::Size combo = PictureSize(u"combo2_nr.png", {96, 22});
    // The fourth combo's text stays on its cell, which is set to show its disabled look.
    const char16_t* values[] = {u"1000 Hz", u"Hover", u"Open", u"unused"};
    for (int i = 0; i < 4; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (combo.width + kGap) * i, top, combo);
        auto drop = std::make_unique<ui::CComboButton>(
            window, id++, r.left, r.top, r.right, r.bottom, u"", ui::kDtLeft, 1, 1, 0, values[i]);
        drop->LoadNormalImage(Skin(u"combo2_nr.png"));
        drop->LoadHoverImage(Skin(u"combo2_ov.png"));
        drop->SetMargins(ui::Scaled(6), ui::Scaled(18));
        // Only the third combo shows the open look.
        drop->SetOpen(i == 2 ? 1 : 0);
        drop->SetShowsDisable(i == 3 ? 1 : 0);
        Mark(AddControl(0, std::move(drop)), i == 1, false);
    }
    EndRow(combo.height);

    top = BeginRow(client, u"CLinkButton");
    const char16_t* links[] = {u"Normal link", u"Hover link", u"Pressed link"};
    const ui::Size link{110, 20};
    for (int i = 0; i < 3; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (link.width + kGap) * i, top, link);
        // The second link is hovered and the third pressed.
        Mark(AddControl(0, std::make_unique<ui::CLinkButton>(window, id++, r.left, r.top, r.right,
                                                             r.bottom, links[i], ui::kDtLeft)),
             i == 1, i == 2);
    }
    EndRow(link.height);

    top = BeginRow(client, u"CPowerManageButton");
    const ui::Size dial = PictureSize(u"power_manage_3min.png", {140, 80});
    const int dialValues[] = {3, 6, 10};
    for (int i = 0; i < 3; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (dial.width + 2 * kGap) * i, top, dial);
        auto power = std::make_unique<ui::CPowerManageButton>(window, id++, r.left, r.top, r.right,
                                                              r.bottom);
        // Every picture from 3 to 10 minutes is loaded, so each dial can show any of those values.
        // The three dials select 3, 6 and 10.
        for (int minutes = 3; minutes <= 10; ++minutes) {
            power->LoadValueImage(
                minutes, ui::ProgramFile(u"skins\\power_manage_" +
                                         Utf8ToUtf16(std::to_string(minutes)) + u"min.png"));
        }
        power->SetSelectedValue(dialValues[i]);
        power->SetAccessibleName(Numbered(u"Power dial", i + 1));
        AddControl(0, std::move(power));
    }
    EndRow(dial.height);
}

void CToolkitSheetDlg::BuildValues(const ui::Rect& client) {
    const ui::WindowHandle window = Handle();
    int id = kIdCell;

    int top = BeginRow(client, u"CSliderControl");
    const ui::Size thumb = PictureSize(u"Slider_Circle.png", {16, 16});
    // The slider is exactly as tall as its thumb picture.
    const ui::Size slider{150, thumb.height};
    for (int i = 0; i < 4; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (slider.width + 2 * kGap) * i, top, slider);
        // Half the thumb's width is kept free at each end of the slider, and the painted track
        // uses the same inset.
        const int pad = ui::Scaled(thumb.width / 2);
        auto steps = std::make_unique<ui::CSliderControl>(window, id++, r.left, r.top, r.right,
                                                          r.bottom, 5, pad, pad, u"");
        steps->LoadThumbImage(Skin(u"Slider_Circle.png"));
        // The first three sliders rest at 0, 2 and 4 of their 5 steps. The fourth starts at 1, and
        // ShowStates then drags it.
        steps->SetValue(i == 3 ? 1 : 2 * i);
        steps->SetAccessibleName(Numbered(u"Slider", i + 1));
        const int middle = (r.top + r.bottom) / 2;
        // A track drawn by DrawContent under the slider, centred on its middle and at least one
        // pixel tall.
        m_tracks.push_back(
            {r.left + pad, middle - 1, r.right - pad, middle + std::max(1, ui::Scaled(2)) - 1});
        ui::CControlBase* added = AddControl(0, std::move(steps));
        if (i == 3) {
            m_drag.push_back(added);
        }
    }
    EndRow(slider.height);

    top = BeginRow(client, u"Gauges, scroll bars");
    const ui::Size gauge = PictureSize(u"mouse\\dpi_bar_1.png", {16, 100});
    // The first three cells are vertical sliders at 0, 24 and 49 of 50. The others are value
    // displays: one with count 0, one given 58 against a count of 50, and one at 24 that is drawn
    // hovered.
    const int counts[] = {50, 50, 50, 0, 50, 50};
    const int shown[] = {0, 24, 49, 0, 58, 24};
    for (int i = 0; i < 6; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (gauge.width + kGap) * i, top, gauge);
        std::unique_ptr<ui::CControlBase> control;
        if (i < 3) {
            auto drag = std::make_unique<ui::CVerticalSliderControl>(
                window, id++, r.left, r.top, r.right, r.bottom, counts[i], u"");
            drag->LoadBackgroundImage(Skin(u"mouse\\dpi_bar_1.png"));
            drag->LoadFillImage(Skin(u"mouse\\dpi_bar_2.png"));
            drag->SetValue(shown[i]);
            control = std::move(drag);
        } else {
            auto show = std::make_unique<ui::CDPIValueShowControl>(
                window, id++, r.left, r.top, r.right, r.bottom, counts[i], u"");
            show->LoadBackgroundImage(Skin(u"mouse\\dpi_bar_1.png"));
            show->LoadFillImage(Skin(u"mouse\\dpi_bar_2.png"));
            show->SetValue(shown[i]);
            control = std::move(show);
        }
        control->SetAccessibleName(Numbered(u"Gauge", i + 1));
        Mark(AddControl(0, std::move(control)), i == 5, false);
    }
    // Each triple goes to SetScrollInfo in order. The third bar is hovered on its thumb and the
    // fourth is dragged by ShowStates.
    const int scrollInfo[][3] = {{0, 5, 0}, {0, 10, 40}, {30, 10, 40}, {10, 10, 40}};
    // The scroll bars start after the six gauges and an extra 30-pixel gap.
    const int barsLeft = kCellLeft + (gauge.width + kGap) * 6 + 3 * kGap;
    for (int i = 0; i < 4; ++i) {
        const ui::Rect r = Cell(client, barsLeft + 26 * i, top, {12, gauge.height});
        auto bar =
            std::make_unique<ui::CVScrollBar>(window, id++, r.left, r.top, r.right, r.bottom, u"");
        // When the arrow pictures cannot be loaded, arrow strips drawn in code are used instead.
        if (!bar->LoadArrowResources()) {
            bar->SetArrowImages(ScrollArrowStrip(true), ScrollArrowStrip(false));
        }
        bar->SetScrollInfo(scrollInfo[i][0], scrollInfo[i][1], scrollInfo[i][2]);
        bar->SetAccessibleName(Numbered(u"Scroll bar", i + 1));
        ui::CControlBase* added = AddControl(0, std::move(bar));
        if (i == 2) {
            m_hover.push_back(added);
        } else if (i == 3) {
            m_drag.push_back(added);
        }
    }
    EndRow(gauge.height);

    top = BeginRow(client, u"CEditShowList");
    const ui::Size list{220, 100};
    const ui::Rect tree = Cell(client, kCellLeft, top, list);
    auto library = std::make_unique<ui::CEditShowList>(window, id++, tree.left, tree.top,
                                                       tree.right, tree.bottom, u"");
    library->LoadFolderOpenImage(Skin(u"foldr_open.png"));
    library->LoadFolderClosedImage(Skin(u"foldr_close.png"));
    library->Bind(&m_library);
    // The second row of the library is shown selected.
    library->SetSelectedRow(1);
    library->SetAccessibleName(u"Macro library");
    AddControl(0, std::move(library));
    const ui::Rect actions = Cell(client, kCellLeft + list.width + 2 * kGap, top, list);
    auto actionList = std::make_unique<ui::CImageShowList>(window, id++, actions.left, actions.top,
                                                           actions.right, actions.bottom, u"");
    actionList->LoadPressIcon(Skin(u"macro_down.png"));
    actionList->LoadReleaseIcon(Skin(u"macro_up.png"));
    actionList->LoadDelayIcon(Skin(u"macro_time.png"));
    actionList->BindMacro(&m_macro);
    // The delay action in the macro's third row is shown selected.
    actionList->SetSelectedRow(2);
    actionList->SetAccessibleName(u"Macro actions");
    AddControl(0, std::move(actionList));
    EndRow(list.height);

    top = BeginRow(client, u"CBattery, CStaticImage");
    const ui::Size cell = PictureSize(u"battery_full.png", {40, 70});
    // Charge states shown in turn: discharging at levels 100, 50 and 1, then charging, then
    // charged. Every battery gets a charge level of 60.
    const int modes[] = {ui::CBattery::kDischarging, ui::CBattery::kDischarging,
                         ui::CBattery::kDischarging, ui::CBattery::kCharging,
                         ui::CBattery::kCharged};
    const int levels[] = {100, 50, 1, 100, 100};
    for (int i = 0; i < 5; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (cell.width + 2 * kGap) * i, top, cell);
        auto battery =
            std::make_unique<ui::CBattery>(window, id++, r.left, r.top, r.right, r.bottom);
        battery->LoadFullImage(Skin(u"battery_full.png"));
        battery->LoadEmptyImage(Skin(u"battery_empty.png"));
        battery->LoadChargeFillImage(Skin(u"battery_charging.png"));
        battery->LoadChargingImage(Skin(u"battery_lighting.png"));
        battery->SetMode(modes[i]);
        battery->SetLevel(levels[i]);
        battery->SetChargeLevel(60);
        battery->SetAccessibleName(Numbered(u"Battery", i + 1));
        AddControl(0, std::move(battery));
    }
    // The mouse picture, shrunk to a small cell.
    const ui::Size figure{50, 85};
    // The mouse pictures start after the five batteries and an extra 30-pixel gap.
    const int figuresLeft = kCellLeft + (cell.width + 2 * kGap) * 5 + 3 * kGap;
    for (int i = 0; i < 2; ++i) {
        const ui::Rect r = Cell(client, figuresLeft + (figure.width + 2 * kGap) * i, top, figure);
        auto image =
            std::make_unique<ui::CStaticImage>(window, id++, r.left, r.top, r.right, r.bottom, u"");
        image->LoadImage(Skin(u"mouse\\mouse_nr.png"));
        image->SetAccessibleName(Numbered(u"Mouse picture", i + 1));
        // The second mouse picture is drawn hovered.
        Mark(AddControl(0, std::move(image)), i == 1, false);
    }
    EndRow(std::max(cell.height, figure.height));

    top = BeginRow(client, u"CStaticText");
    const ui::Rect one = Cell(client, kCellLeft, top, {160, 20});
    AddControl(0, std::make_unique<ui::CStaticText>(window, id++, one.left, one.top, one.right,
                                                    one.bottom, kTextColor, ui::kDtSingleLine,
                                                    u"One line that is cut off at a word"));
    const ui::Rect wrapped = Cell(client, kCellLeft + 180, top, {300, 40});
    AddControl(0, std::make_unique<ui::CStaticText>(
                      window, id++, wrapped.left, wrapped.top, wrapped.right, wrapped.bottom,
                      ui::Rgb(230, 230, 230), ui::kDtCenter | ui::kDtWordBreak | ui::kDtEditControl,
                      u"Several lines: the text breaks at words and stays centred in its box."));
    // A fixed height of 40 fits the two-line wrapped text.
    EndRow(40);

    // A row of tabs with its third member selected: the last two cells are that member, one of
    // them hovered.
    top = BeginRow(client, u"CTabControl");
    // The tab row's selection is set before its members join. The last two cells are both member
    // 2, so the selected look appears plain and hovered.
    m_tabRow.Select(2);
    const ui::Size tab = PictureSize(u"profile_slot_nr.png", {90, 24});
    const int tabMembers[] = {0, 1, 2, 2};
    const char16_t* tabTexts[] = {u"Normal", u"Hover", u"Selected", u"Selected and hovered"};
    for (int i = 0; i < 4; ++i) {
        const ui::Rect r = Cell(client, kCellLeft + (tab.width + kGap) * (i % 2),
                                top + (tab.height + kLineGap) * (i / 2), tab);
        auto page = std::make_unique<ui::CTabControl>(window, id++, r.left, r.top, r.right,
                                                      r.bottom, tabTexts[i], ui::kDtLeft);
        page->SetGroup(&m_tabRow, tabMembers[i]);
        // A click changes the look of the tab selected before, elsewhere in the row.
        page->SetRepaintsWindow(true);
        page->LoadNormalImage(Skin(u"profile_slot_nr.png"));
        page->LoadHoverImage(Skin(u"profile_slot_ov.png"));
        page->LoadSelectedImage(Skin(u"profile_slot_nr2.png"));
        page->LoadSelectedHoverImage(Skin(u"profile_slot_ov2.png"));
        page->SetMargins(ui::Scaled(6), 0);
        Mark(AddControl(0, std::move(page)), i == 1 || i == 3, false);
    }
    EndRow(2 * tab.height + kLineGap);
}

// The caption goes at the current row top, and that top is returned so the row's cells line up
// with it.
int CToolkitSheetDlg::BeginRow(const ui::Rect& client, const std::u16string& caption) {
    AddCaption(client, m_rowTop, caption);
    return m_rowTop;
}

void CToolkitSheetDlg::EndRow(int height) {
    // Rows are never shorter than a caption. For example, starting at 40, a row of height 26 moves
    // the top to 78, and one of height 100 moves it to 152.
    m_rowTop += std::max(height, kCaptionHeight) + kRowGap;
}

// A control can go into both lists. ShowStates hovers the m_hover list first and then presses the
// m_press list.
void CToolkitSheetDlg::Mark(ui::CControlBase* control, bool hover, bool press) {
    if (hover) {
        m_hover.push_back(control);
    }
    if (press) {
        m_press.push_back(control);
    }
}

void CToolkitSheetDlg::BuildPopup(const ui::Rect& client) {
    // Fixed design positions: the popup sheet does not use the row layout.
    AddCaption(client, 48, u"CComboButton");
    const ui::Rect r = ui::CDlgBase::Design(client, 170, 50, 330, 72);
    auto combo =
        std::make_unique<ui::CComboButton>(Handle(), kIdCell, r.left, r.top, r.right, r.bottom, u"",
                                           ui::kDtLeft, 1, 1, 0, u"Left click");
    combo->LoadNormalImage(Skin(u"combo2_nr.png"));
    combo->LoadHoverImage(Skin(u"combo2_ov.png"));
    combo->SetMargins(ui::Scaled(6), ui::Scaled(18));
    // A click on the combo opens the function menu, replacing any menu already open.
    combo->onClick = [this] { OpenMenu(); };
    // AddControl returns the control just added, which is the CComboButton made above, so the cast
    // holds.
    m_combo = static_cast<ui::CComboButton*>(AddControl(0, std::move(combo)));
    const ui::Rect note = ui::CDlgBase::Design(client, 20, 250, 480, 310);
    AddControl(0, std::make_unique<ui::CStaticText>(
                      Handle(), kIdCell + 1, note.left, note.top, note.right, note.bottom,
                      kTextColor, ui::kDtWordBreak,
                      u"A click on the combo opens its menu; hovering an item with a sub-menu "
                      u"opens that beside it. A press outside both closes them."));
}

void CToolkitSheetDlg::ShowStates() {
    for (ui::CControlBase* control : m_hover) {
        // A scroll bar shows its hover look on the thumb.
        const auto* bar = dynamic_cast<const ui::CVScrollBar*>(control);
        // For a scroll bar the pointer goes to the thumb's centre. Other controls get their own
        // centre.
        const ui::Rect r = bar != nullptr ? bar->ThumbRect() : control->GetBounds();
        control->OnMouseMove(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    for (ui::CControlBase* control : m_press) {
        // The pointer moves onto the control before the press, so the control is hovered when the
        // button goes down.
        const ui::Point p = Centre(*control);
        control->OnMouseMove(0, p.x, p.y);
        control->OnLButtonDown(0, p.x, p.y);
    }
    for (ui::CControlBase* control : m_drag) {
        if (auto* slider = dynamic_cast<ui::CSliderControl*>(control)) {
            const ui::Rect thumb = slider->ThumbRect();
            const int y = (thumb.top + thumb.bottom) / 2;
            slider->OnLButtonDown(0, (thumb.left + thumb.right) / 2, y);
            // The slider's thumb is dragged 20 design pixels, scaled, past its right edge.
            slider->Drag(thumb.right + ui::Scaled(20));
        } else if (auto* bar = dynamic_cast<ui::CVScrollBar*>(control)) {
            const ui::Rect thumb = bar->ThumbRect();
            const int x = (thumb.left + thumb.right) / 2;
            // The scroll bar is pressed one pixel inside the thumb's top and dragged 25 scaled
            // pixels down.
            bar->OnMouseMove(0, x, thumb.top + 1);
            bar->OnLButtonDown(0, x, thumb.top + 1);
            bar->Drag(x, thumb.top + 1 + ui::Scaled(25));
        }
    }
    // OpenMenu sets m_openedMenu. The sub-menu pointer is cleared first, so only a sub-menu opened
    // by this hover, through the menu's callback, is lit.
    if (m_sheet == Sheet::Popup && OpenMenu() != ui::kNoWindow && m_openedMenu != nullptr) {
        // The pointer on the menu's "DPI" item opens the sub-menu; its second item is lit too.
        m_openedSubMenu = nullptr;
        const ui::Rect dpi = m_openedMenu->Items()[kMenuSubMenuItem].rect;
        m_openedMenu->OnMouseMove(0, (dpi.left + dpi.right) / 2, (dpi.top + dpi.bottom) / 2);
        if (m_openedSubMenu != nullptr) {
            const ui::Rect item = m_openedSubMenu->Items()[1].rect;
            m_openedSubMenu->OnMouseMove(0, (item.left + item.right) / 2,
                                         (item.top + item.bottom) / 2);
        }
    }
    // These pointers refer to popups handed to CWndPopup::Open, so they are used only within this
    // call.
    m_openedMenu = nullptr;
    m_openedSubMenu = nullptr;
    InvalidateWindow();
}

ui::WindowHandle CToolkitSheetDlg::OpenMenu() {
    // Closing first means a second click replaces the menu instead of stacking another.
    ClosePopups();
    ui::Host& host = ui::CurrentHost();
    const double scale = ui::UiScale();
    const ui::Rect anchor = m_combo->GetBounds();
    const ui::Rect window = host.GetWindowRect(Handle());
    // The place comes from the combo's bounds, the window's top, the work area's bottom and the
    // scale. It is in client coordinates, so only its corner is turned into screen coordinates.
    const ui::Rect place =
        pages::FunctionMenuRect(anchor, window.top, host.WorkArea().bottom, scale);
    const ui::Point corner = host.ClientToScreen(Handle(), {place.left, place.top});
    auto menu = std::make_unique<CGalleryPopup>(
        kMenuKind,
        std::vector<std::u16string>{u"Left click", u"Right click", u"Middle click", u"-", u"DPI>",
                                    u"Multimedia>", u"-", u"Disable"},
        [this](bool opens) {
            // Landing on an item with a sub-menu opens a fresh sub-menu. Landing on any other item
            // closes it.
            if (opens) {
                OpenSubMenu();
            } else {
                ClosePopup(kSubMenuSlot);
            }
        });
    menu->LoadMenuSkin(Skin(u"menu_nr.png"), Skin(u"menu_ov.png"), Skin(u"menusub_nr.png"),
                       Skin(u"menusub_ov.png"));
    // The pointer is kept before ownership moves into Open, so that ShowStates can hover the
    // menu's items.
    m_openedMenu = menu.get();
    const ui::WindowHandle opened = ui::CWndPopup::Open(
        std::move(menu), Handle(),
        {corner.x, corner.y, corner.x + place.Width(), corner.y + place.Height()}, MenuEvents());
    SetPopup(kMenuSlot, opened);
    // The combo shows its open look only when the menu window actually opened.
    m_combo->SetOpen(opened != ui::kNoWindow ? 1 : 0);
    return opened;
}

void CToolkitSheetDlg::OpenSubMenu() {
    // Any earlier sub-menu is closed, so moving from "DPI" to "Multimedia" shows only one
    // sub-menu.
    ClosePopup(kSubMenuSlot);
    ui::Host& host = ui::CurrentHost();
    const ui::Rect anchor = m_combo->GetBounds();
    const ui::Rect window = host.GetWindowRect(Handle());
    const ui::Rect place =
        pages::SubMenuRect(anchor, window.top, host.WorkArea().bottom, ui::UiScale());
    const ui::Point corner = host.ClientToScreen(Handle(), {place.left, place.top});
    auto sub = std::make_unique<CGalleryPopup>(
        kSubMenuKind, std::vector<std::u16string>{u"DPI up", u"DPI down", u"DPI loop"});
    sub->LoadMenuSkin(Skin(u"menu_nr.png"), Skin(u"menu_ov.png"), Skin(u"menusub_nr.png"),
                      Skin(u"menusub_ov.png"));
    m_openedSubMenu = sub.get();
    SetPopup(kSubMenuSlot, ui::CWndPopup::Open(std::move(sub), Handle(),
                                               {corner.x, corner.y, corner.x + place.Width(),
                                                corner.y + place.Height()},
                                               MenuEvents()));
}

void CToolkitSheetDlg::ClosePopups() {
    ClosePopup(kMenuSlot);
    ClosePopup(kSubMenuSlot);
    if (m_combo != nullptr) {
        m_combo->SetOpen(0);
    }
}

ui::PopupEvents CToolkitSheetDlg::MenuEvents() {
    ui::PopupEvents events;
    events.onChoose = [this](const ui::PopupSelection& chosen) {
        // The chosen item's name becomes the combo's text before both popups close.
        m_combo->SetValueText(chosen.name);
        ClosePopups();
    };
    // When the popup loses activation, both popups close and the combo loses its open look.
    events.onDeactivate = [this] { ClosePopups(); };
    return events;
}

void CToolkitSheetDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    // The background is painted first, then the slider tracks, then the controls, so the tracks
    // lie under the sliders.
    painter.FillRect(client, m_backgroundColor);
    for (const ui::Rect& track : m_tracks) {
        painter.FillRect(track, kTrackColor);
    }
    DrawControls(painter, client);
}

}  // namespace ostrel::gallery
