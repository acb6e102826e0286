/*
 * Describes the main window's layout as data: every control's id, tag, class, collection, design
 * rectangle, skins and texts, plus the rectangles of the six sections and of the header areas.
 * BuildControls fills the control table once, on the first call to MainWindowControls;
 * FindControlPlace searches that table by id and tag, because several controls share an id.
 * ProfileTabRect and AddProfileButtonRect work out the profile tab positions from the list
 * position, and BuildControls uses them for the initial tabs and add button. All coordinates are
 * design pixels.
 */
#include "app/main_window_layout.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "model/language_entries.h"
#include "ui/dlg_base.h"
#include "ui/skin_painter.h"

namespace ostrel::app {

// The dialog holds the window's collections, one for each Collection.
static_assert(kCollectionCount == ui::CDlgBase::kCollectionCount);

namespace {

using ui::Rect;
using Skins = std::span<const std::u16string_view>;

// Skins, as the system names them, by the controls that share them.
constexpr std::u16string_view kMouseSkins[] = {u"skins\\mouse\\mouse_nr.png"};
// One single-skin array per badge, so kBadgeSkins[n] is the whole skin span of badge n + 1.
constexpr std::u16string_view kBadgeSkins[][1] = {
    {u"skins\\mouse\\serial_number1.png"}, {u"skins\\mouse\\serial_number2.png"},
    {u"skins\\mouse\\serial_number3.png"}, {u"skins\\mouse\\serial_number4.png"},
    {u"skins\\mouse\\serial_number5.png"}, {u"skins\\mouse\\serial_number6.png"},
    {u"skins\\mouse\\serial_number7.png"}, {u"skins\\mouse\\serial_number8.png"},
    {u"skins\\mouse\\serial_number9.png"}};
// Indexed by function row, as for the badges. kChipSkins[n] limits the number of function rows to
// nine.
constexpr std::u16string_view kChipSkins[][1] = {
    {u"skins\\mouse\\number1.png"}, {u"skins\\mouse\\number2.png"}, {u"skins\\mouse\\number3.png"},
    {u"skins\\mouse\\number4.png"}, {u"skins\\mouse\\number5.png"}, {u"skins\\mouse\\number6.png"},
    {u"skins\\mouse\\number7.png"}, {u"skins\\mouse\\number8.png"}, {u"skins\\mouse\\number9.png"}};
// Four pictures for the battery control, in the order full, empty, charging, lighting.
constexpr std::u16string_view kBatterySkins[] = {
    u"skins\\battery_full.png", u"skins\\battery_empty.png", u"skins\\battery_charging.png",
    u"skins\\battery_lighting.png"};
// One mark picture per row k of the battery legend.
constexpr std::u16string_view kBatteryMarkSkins[][1] = {
    {u"skins\\battery_green.png"}, {u"skins\\battery_orange.png"}, {u"skins\\battery_red.png"}};
// One picture for each step of the power dial, named from 3 to 10 minutes.
constexpr std::u16string_view kPowerDialSkins[] = {
    u"skins\\power_manage_3min.png", u"skins\\power_manage_4min.png",
    u"skins\\power_manage_5min.png", u"skins\\power_manage_6min.png",
    u"skins\\power_manage_7min.png", u"skins\\power_manage_8min.png",
    u"skins\\power_manage_9min.png", u"skins\\power_manage_10min.png"};
// Normal, hover and pressed pictures.
constexpr std::u16string_view kCheckSkins[] = {u"skins\\check_nr.png", u"skins\\check_ov.png",
                                               u"skins\\check_dn.png"};
constexpr std::u16string_view kExitSkins[] = {u"skins\\exit_nr.png", u"skins\\exit_ov.png"};
constexpr std::u16string_view kMinimiseSkins[] = {u"skins\\min_nr.png", u"skins\\min_ov.png"};
// A section tab shows its hover picture while checked too.
constexpr std::u16string_view kSectionTabSkins[] = {
    u"skins\\header_nr.png", u"skins\\header_ov.png", u"skins\\header_ov.png"};
constexpr std::u16string_view kHeadingSkins[] = {u"skins\\header2_nr.png", u"skins\\header2_ov.png",
                                                 u"skins\\header2_ov.png"};
// Normal, hover, selected, selected under the mouse.
constexpr std::u16string_view kProfileTabSkins[] = {
    u"skins\\profile_slot_nr.png", u"skins\\profile_slot_ov.png", u"skins\\profile_slot_nr2.png",
    u"skins\\profile_slot_ov2.png"};
constexpr std::u16string_view kAddSkins[] = {u"skins\\add_nr.png", u"skins\\add_ov.png"};
constexpr std::u16string_view kCombo2Skins[] = {u"skins\\combo2_nr.png", u"skins\\combo2_ov.png"};
constexpr std::u16string_view kCombo3Skins[] = {u"skins\\combo3_nr.png", u"skins\\combo3_ov.png"};
constexpr std::u16string_view kButton1Skins[] = {u"skins\\button1_nr.png",
                                                 u"skins\\button1_ov.png"};
constexpr std::u16string_view kButton2Skins[] = {u"skins\\button2_nr.png",
                                                 u"skins\\button2_ov.png"};
// The same picture twice, so this button does not change under the mouse.
constexpr std::u16string_view kButton4Skins[] = {u"skins\\button4_nr.png",
                                                 u"skins\\button4_nr.png"};
constexpr std::u16string_view kDpiEnableSkins[] = {u"skins\\check_button_dpi_nr.png",
                                                   u"skins\\check_button_dpi_ov.png",
                                                   u"skins\\check_button_dpi_dn.png"};
// The level plate keeps one picture in every state.
constexpr std::u16string_view kDpiLevelSkins[] = {u"skins\\dpi_value.png", u"skins\\dpi_value.png",
                                                  u"skins\\dpi_value.png"};
// Background, then the fill taken from its bottom.
constexpr std::u16string_view kGaugeSkins[] = {u"skins\\mouse\\dpi_bar_1.png",
                                               u"skins\\mouse\\dpi_bar_2.png"};
constexpr std::u16string_view kColorSlotSkins[] = {u"skins\\color_select_nr.png",
                                                   u"skins\\color_select_check.png"};
// The track under the lighting and debounce sliders.
constexpr std::u16string_view kSliderBarSkins[] = {u"skins\\Slider_bar.png"};
// The track under the pointer page's sliders.
constexpr std::u16string_view kSliderBar2Skins[] = {u"skins\\Slider_bar2.png"};
constexpr std::u16string_view kThumbSkins[] = {u"skins\\Slider_Circle.png"};
constexpr std::u16string_view kUpSkins[] = {u"skins\\up_nr.png", u"skins\\up_ov.png",
                                            u"skins\\up_check.png"};
constexpr std::u16string_view kDownSkins[] = {u"skins\\down_nr.png", u"skins\\down_ov.png",
                                              u"skins\\down_check.png"};
constexpr std::u16string_view kRadioSkins[] = {u"skins\\radio_nr.png", u"skins\\radio_ov.png",
                                               u"skins\\radio_dn.png"};
// The rate pictures have no hover look of their own: hover shows the lit one.
constexpr std::u16string_view kPollingSkins[][3] = {
    {u"skins\\125hz_nr.png", u"skins\\125hz_dn.png", u"skins\\125hz_dn.png"},
    {u"skins\\250hz_nr.png", u"skins\\250hz_dn.png", u"skins\\250hz_dn.png"},
    {u"skins\\500hz_nr.png", u"skins\\500hz_dn.png", u"skins\\500hz_dn.png"},
    {u"skins\\1000hz_nr.png", u"skins\\1000hz_dn.png", u"skins\\1000hz_dn.png"}};

// The thumb is 16 × 16: sliders are as high as it and pad half its width on each side.
constexpr int kSliderPad = 8;
// The steps of each slider: lighting speed 1-3 and brightness 25-100 %, pointer and
// double-click speed 1-11, wheel speed 1-10, debounce 0-30 ms in steps of 2.
constexpr int kSpeedSteps = 3;
// Four steps: 25, 50, 75 and 100 %.
constexpr int kBrightnessSteps = 4;
constexpr int kPointerSpeedSteps = 11;
constexpr int kDoubleClickSteps = 11;
constexpr int kWheelSpeedSteps = 10;
// Sixteen values: 0, 2, 4, … 30 ms.
constexpr int kDebounceSteps = 16;

// The numbers of the battery, the DPI levels and the lighting sliders have a face of their own.
constexpr std::u16string_view kTahoma = u"Tahoma";

// An area's heading: a caption on a picture, read as a label, since nothing answers its clicks.
void AddHeading(ControlPlace& place, size_t caption) {
    // The caption comes from the given language entry, and the heading is exposed as a label
    // rather than a button.
    place.textEntry = caption;
    place.role = ui::AccessibleRole::Label;
}

// A check box's caption starts past the box drawn at the picture's left.
constexpr int kCheckCaptionLeft = 26;

// The mouse picture and where its buttons are on it (centres of the 18 × 18 badges): 1 left,
// 2 right, 3 wheel, 4 and 5 the front and rear side buttons, 6 the DPI button, 7 the button
// behind it, 8 and 9 the wheel tilted left and right.
constexpr Rect kMousePicture{36, 90, 236, 430};
constexpr int kBadgeSize = 18;
// Relative to the picture's top-left corner. Badge 1 at (48, 80) gets the rectangle {75, 161, 93,
// 179}: 36 + 48 − 9 and 90 + 80 − 9.
constexpr ui::Point kBadgeCentres[] = {{48, 80},   {152, 80},  {100, 64}, {16, 150}, {16, 200},
                                       {100, 121}, {100, 153}, {74, 40},  {126, 40}};

// Reader names of the badges and chips, in the same order as the skins.
constexpr std::u16string_view kButtonNumbers[] = {u"1", u"2", u"3", u"4", u"5",
                                                  u"6", u"7", u"8", u"9"};

// Button function rows: a number chip, then the combo; 36 apart from y 92.
constexpr int kFunctionTop = 92;
// Row n starts at 92 + 36n; the ninth row, n = 8, covers y 380 to 402, above the macro manager at
// 414.
constexpr int kFunctionPitch = 36;
constexpr int kChipLeft = 293;
constexpr int kComboLeft = 319;
constexpr int kComboWidth = 160;
constexpr int kComboHeight = 22;

// DPI page: eight columns 72 apart; in each, the level plate, the slider and its read-only twin
// side by side, the enable box and the colour swatch.
constexpr int kDpiFirstCentre = 563;
// Column n is centred at 563 + 72n, so the eighth column is centred at 1067.
constexpr int kDpiPitch = 72;

// Controls go into the table in drawing order. A lookup returns the first control matching both id
// and tag, so controls that share an id must have different tags.
std::vector<ControlPlace> BuildControls() {
    std::vector<ControlPlace> c;
    // The returned reference points into the vector and is only valid until the next add, since
    // emplace_back may reallocate; each caller sets its fields before adding again.
    const auto add = [&c](int id, int tag, ControlClass cls, Collection collection, Rect rect,
                          Skins skins = {}, int sliderPad = 0) -> ControlPlace& {
        ControlPlace& place = c.emplace_back();
        place.id = id;
        place.tag = tag;
        place.cls = cls;
        place.collection = collection;
        place.rect = rect;
        place.skins = skins;
        place.sliderPad = sliderPad;
        return place;
    };
    using enum ControlClass;
    // Short aliases for the collections; everything on the title bar and the four left-hand areas
    // is in Header.
    constexpr Collection H = Collection::Header;

    // Title bar: section tabs, the current profile with its list button, minimise and close.
    constexpr int kTabIds[] = {kIdTabDpi,         kIdTabLighting, kIdTabPointer,
                               kIdTabPollingRate, kIdTabLiftOff,  kIdTabDebounce};
    // Tabs are 108 wide and 112 apart: tab 5 covers x 796 to 904. Their captions are consecutive
    // entries from kTextSectionTabFirst.
    for (int i = 0; i < 6; ++i) {
        add(kTabIds[i], 0, CCheckButton, H, {236 + 112 * i, 10, 344 + 112 * i, 40},
            kSectionTabSkins)
            .textEntry = kTextSectionTabFirst + static_cast<size_t>(i);
    }
    // Left without text; the current profile's name is filled in at run time.
    add(kIdProfileName, 0, CStaticText, H, {910, 15, 994, 35});
    add(kIdProfileListButton, 0, CImageButton, H, {998, 15, 1067, 35}, kButton2Skins).textEntry =
        kTextProfileList;
    // Minimise and close have a reader name but no caption.
    add(kIdMinimise, 0, CImageButton, H, {1076, 10, 1091, 25}, kMinimiseSkins).nameEntry =
        kTextMinimise;
    add(kIdExit, 0, CImageButton, H, {1100, 10, 1115, 25}, kExitSkins).nameEntry = kTextClose;

    // The mouse with its badges, and the function of each button beside its number.
    AddHeading(add(kIdHeadingMouse, 0, CCheckButton, H, {16, 56, 256, 80}, kHeadingSkins),
               kTextHeadingMouse);
    AddHeading(add(kIdHeadingFunctions, 0, CCheckButton, H, {268, 56, 508, 80}, kHeadingSkins),
               kTextHeadingFunctions);
    add(kIdDecoration, 0, CStaticImage, H, kMousePicture, kMouseSkins).nameEntry =
        kTextMousePicture;
    // Tags 1 to 9 tell the badges apart from the mouse picture, tag 0, under the shared decoration
    // id.
    for (int n = 0; n < 9; ++n) {
        const int left = kMousePicture.left + kBadgeCentres[n].x - kBadgeSize / 2;
        const int top = kMousePicture.top + kBadgeCentres[n].y - kBadgeSize / 2;
        add(kIdDecoration, n + 1, CStaticImage, H, {left, top, left + kBadgeSize, top + kBadgeSize},
            kBadgeSkins[n])
            .name = kButtonNumbers[n];
    }
    // The chips' tags start past kNumberChipTag so they never equal a badge's tag. Each combo
    // shows the Disable entry until a function is assigned.
    for (int n = 0; n < kButtonFunctionCount; ++n) {
        const int top = kFunctionTop + kFunctionPitch * n;
        add(kIdDecoration, kNumberChipTag + n + 1, CStaticImage, H,
            {kChipLeft, top, kChipLeft + 20, top + 22}, kChipSkins[n])
            .name = kButtonNumbers[n];
        add(kIdButtonFunction, kButtonFunctionFirst + n, CComboButton, H,
            {kComboLeft, top, kComboLeft + kComboWidth, top + kComboHeight}, kCombo2Skins)
            .textEntry = kTextDisable;
    }
    add(kIdMacroManager, 0, CImageButton, H, {319, 414, 469, 442}, kButton1Skins).textEntry =
        kTextMacroManager;

    // Profiles.
    AddHeading(add(kIdHeadingProfiles, 0, CCheckButton, H, {16, 452, 256, 476}, kHeadingSkins),
               kTextHeadingProfiles);
    // The initial five tabs take the positions of list places 0 to 4.
    for (int slot = 0; slot < 5; ++slot) {
        add(kIdProfileTabFirst + slot, 0, CTabControl, H, ProfileTabRect(slot), kProfileTabSkins);
    }
    // A sign in every language; readers get the command's name.
    ControlPlace& addProfile =
        add(kIdProfileAdd, 0, CImageButton, H, AddProfileButtonRect(3), kAddSkins);
    addProfile.text = u"+";
    addProfile.nameEntry = kTextAddProfile;
    add(kIdProfileCombo, 0, CComboButton, H, {24, 640, 184, 662}, kCombo2Skins).textEntry =
        kTextDisable;
    constexpr int kCommandIds[] = {kIdProfileEditName, kIdProfileExport, kIdProfileImport};
    constexpr size_t kCommandTexts[] = {kTextRename, kTextExport, kTextImport};
    // Rename, export and import are placed 77 apart from the tab column's left edge.
    for (int i = 0; i < 3; ++i) {
        const int left = kProfileTabLeft + 77 * i;
        add(kCommandIds[i], 0, CImageButton, H, {left, 670, left + kProfileCommandWidth, 691},
            kAddSkins)
            .textEntry = kCommandTexts[i];
    }

    // Battery and power.
    AddHeading(add(kIdHeadingBattery, 0, CCheckButton, H, {268, 452, 508, 476}, kHeadingSkins),
               kTextHeadingBattery);
    add(kIdBattery, 0, CBattery, H, {276, 486, 304, 548}, kBatterySkins).nameEntry =
        kTextHeadingBattery;
    ControlPlace& percent = add(kIdBatteryPercent, 0, CStaticText, H, {312, 486, 380, 506});
    percent.text = u"100%";
    percent.face = kTahoma;
    // Legend rows are 16 apart: row 2's mark covers y 544 to 554, and its text starts 3 higher and
    // is 16 tall.
    for (int k = 0; k < 3; ++k) {
        add(kIdBatteryMark, k, CStaticImage, H, {312, 512 + 16 * k, 322, 522 + 16 * k},
            kBatteryMarkSkins[k]);
        add(kIdBatteryMarkText, k, CStaticText, H, {326, 509 + 16 * k, 400, 525 + 16 * k})
            .textEntry = kTextBatteryMarkFirst + static_cast<size_t>(k);
    }
    add(kIdPowerDial, 0, CPowerManageButton, H, {276, 564, 416, 640}, kPowerDialSkins);
    add(kIdPowerText, 0, CStaticText, H, {420, 576, 506, 632}).textFlags =
        ui::kDtLeft | ui::kDtWordBreak;
    // The two check boxes differ only in id, caption and top, 648 and 672.
    for (const auto& [id, entry, top] : {std::tuple{kIdMovementLighting, kTextMovingLight, 648},
                                         std::tuple{kIdMotionWakeup, kTextMotionWakeup, 672}}) {
        ControlPlace& check = add(id, 0, CCheckButton, H, {276, top, 496, top + 20}, kCheckSkins);
        check.textEntry = entry;
        check.captionLeft = kCheckCaptionLeft;
    }

    // Command bar.
    add(kIdVersion, 0, CStaticText, H, {528, 704, 700, 724});
    add(kIdShopLink, 0, CLinkButton, H, {704, 704, 880, 724});
    add(kIdFactoryReset, 0, CImageButton, H, {954, 704, 1023, 724}, kButton2Skins).textEntry =
        kTextFactoryReset;
    add(kIdApply, 0, CImageButton, H, {1032, 704, 1101, 724}, kButton2Skins).textEntry = kTextApply;

    // DPI page.
    constexpr Collection D = Collection::DpiPage;
    // In each column the slider sits left of centre (cx − 16 to cx − 2) and its read-only twin
    // right of it (cx + 2 to cx + 16).
    for (int n = 0; n < static_cast<int>(kDpiLevelCount); ++n) {
        const int cx = kDpiFirstCentre + kDpiPitch * n;
        ControlPlace& level = add(kIdDpiLevelFirst + n, 0, CDPIRadioButton, D,
                                  {cx - 30, 66, cx + 30, 84}, kDpiLevelSkins);
        // The value is drawn in a band of 11 at the button's top.
        level.face = kTahoma;
        // The font for the level number is 11 pixels high.
        level.fontHeight = 11;
        add(kIdDpiSliderFirst + n, 0, CVerticalSliderControl, D, {cx - 16, 92, cx - 2, 268},
            kGaugeSkins);
        add(kIdDpiValueFirst + n, 0, CDPIValueShowControl, D, {cx + 2, 92, cx + 16, 268},
            kGaugeSkins);
        add(kIdDpiEnableFirst + n, 0, CCheckButton, D, {cx - 9, 276, cx + 9, 294}, kDpiEnableSkins);
        add(kIdDpiColorFirst + n, 0, CColorSelectButton, D, {cx - 15, 302, cx + 15, 322});
    }

    // Lighting page. Speed (effects other than 0, 3 and 6) and brightness (effect 3) have rows
    // of their own, although never both show.
    constexpr Collection L = Collection::LightingPage;
    // The lighting page's controls all share x 528 on the left; rows are listed from top to
    // bottom.
    add(kIdLightingEffect, 0, CComboButton, L, {528, 352, 717, 376}, kCombo3Skins).textEntry =
        kTextDisable;
    add(kIdLightingSlotsLabel, 0, CStaticText, L, {528, 384, 798, 402}).textEntry =
        kTextLightingSlots;
    // The swatches are 28 wide and 34 apart, so slot i starts at 528 + 34i.
    for (int i = 0; i < static_cast<int>(kShownColorSlotCount); ++i) {
        add(kIdColorSlotFirst + i, 0, CColorSelectCheckButton, L,
            {528 + 34 * i, 406, 556 + 34 * i, 434}, kColorSlotSkins);
    }
    add(kIdLightingSpeedLabel, 0, CStaticText, L, {528, 444, 700, 462}).textEntry =
        kTextLightingSpeed;
    add(kIdLightingSpeedText, 0, CStaticText, L, {740, 444, 798, 462}).face = kTahoma;
    // The 8-high track lies at the centre of the 16-high slider below: 470 to 478 within 466 to
    // 482.
    add(kIdSpeedBar, 0, CStaticImage, L, {528, 470, 798, 478}, kSliderBarSkins);
    // The pad keeps the thumb's centre inside the slider rectangle at both ends.
    ControlPlace& speed =
        add(kIdLightingSpeed, 0, CSliderControl, L, {528, 466, 798, 482}, kThumbSkins, kSliderPad);
    speed.stepCount = kSpeedSteps;
    speed.nameEntry = kTextLightingSpeed;
    add(kIdLightingBrightnessLabel, 0, CStaticText, L, {528, 492, 700, 510}).textEntry =
        kTextLightingBrightness;
    add(kIdLightingBrightnessText, 0, CStaticText, L, {740, 492, 798, 510}).face = kTahoma;
    add(kIdBrightnessBar, 0, CStaticImage, L, {528, 518, 798, 526}, kSliderBarSkins);
    ControlPlace& brightness = add(kIdLightingBrightness, 0, CSliderControl, L,
                                   {528, 514, 798, 530}, kThumbSkins, kSliderPad);
    brightness.stepCount = kBrightnessSteps;
    brightness.nameEntry = kTextLightingBrightness;
    add(kIdLightingDirectionLabel, 0, CStaticText, L, {528, 544, 650, 564}).textEntry =
        kTextLightingDirection;
    add(kIdDirectionUp, 0, CRadioButton, L, {660, 541, 686, 567}, kUpSkins).nameEntry =
        kTextDirectionUp;
    add(kIdDirectionDown, 0, CRadioButton, L, {694, 541, 720, 567}, kDownSkins).nameEntry =
        kTextDirectionDown;

    // System pointer page: three sliders over their bars, wheel mode, acceleration and the
    // desktop's own mouse settings.
    constexpr Collection P = Collection::PointerPage;
    // Each row has a caption, a value text at the right, an 8-high track and the 16-high slider
    // centred on it; rows are 46 apart.
    const struct {
        int label;
        size_t caption;
        int text, bar, slider, top, steps;
    } pointerRows[] = {{kIdPointerSpeedLabel, kTextPointerSpeed, kIdPointerSpeedText,
                        kIdPointerSpeedBar, kIdPointerSpeed, 350, kPointerSpeedSteps},
                       {kIdDoubleClickLabel, kTextDoubleClickSpeed, kIdDoubleClickText,
                        kIdDoubleClickBar, kIdDoubleClickSpeed, 396, kDoubleClickSteps},
                       {kIdWheelSpeedLabel, kTextWheelSpeed, kIdWheelSpeedText, kIdWheelSpeedBar,
                        kIdWheelSpeed, 442, kWheelSpeedSteps}};
    for (const auto& row : pointerRows) {
        add(row.label, 0, CStaticText, P, {830, row.top, 1020, row.top + 18}).textEntry =
            row.caption;
        // The value text starts empty and is filled in at run time.
        add(row.text, 0, CStaticText, P, {1040, row.top, 1099, row.top + 18});
        add(row.bar, 0, CStaticImage, P, {830, row.top + 26, 1100, row.top + 34}, kSliderBar2Skins);
        add(row.slider, 0, CSliderControl, P, {830, row.top + 22, 1100, row.top + 38}, kThumbSkins,
            kSliderPad)
            .stepCount = row.steps;
    }
    // Two radio buttons, each followed by its own caption, choose between scrolling by lines and
    // by pages.
    add(kIdWheelModeLabel, 0, CStaticText, P, {830, 490, 900, 510}).textEntry = kTextWheelMode;
    add(kIdWheelLines, 0, CRadioButton, P, {904, 492, 920, 508}, kRadioSkins);
    add(kIdWheelLinesLabel, 0, CStaticText, P, {924, 490, 1000, 510}).textEntry = kTextWheelLines;
    add(kIdWheelPages, 0, CRadioButton, P, {1004, 492, 1020, 508}, kRadioSkins);
    add(kIdWheelPagesLabel, 0, CStaticText, P, {1024, 490, 1099, 510}).textEntry = kTextWheelPages;
    ControlPlace& acceleration =
        add(kIdAcceleration, 0, CCheckButton, P, {830, 518, 1050, 538}, kCheckSkins);
    acceleration.textEntry = kTextAcceleration;
    acceleration.captionLeft = kCheckCaptionLeft;
    add(kIdSystemMouseSettings, 0, CImageButton, P, {830, 550, 1030, 574}, kButton4Skins)
        .textEntry = kTextMouseSettings;

    // Polling rate: the drop-down, the four rate pictures and the mark under the chosen one.
    constexpr Collection R = Collection::PollingRate;
    add(kIdPollingRateCombo, 0, CComboButton, R, {528, 604, 688, 626}, kCombo2Skins).textEntry =
        kTextDisable;
    // The rate pictures are 68 wide and 70 apart: rate 3 covers x 738 to 806. Since
    // kPollingSkins[i] is read here, there can be at most four rates.
    for (int i = 0; i < kPollingRateCount; ++i) {
        const int left = 528 + 70 * i;
        add(kIdPollingRateFirst + i, 0, CRadioButton, R, {left, 634, left + 68, 660},
            kPollingSkins[i]);
        // The mark under each rate is text, left empty here.
        add(kIdPollingMarkFirst + i, 0, CStaticText, R, {left, 662, left + 68, 680});
    }

    // Lift-off distance.
    constexpr Collection O = Collection::LiftOff;
    // The low and high radio buttons, each followed by its text.
    add(kIdLiftOffLow, 0, CRadioButton, O, {830, 608, 846, 624}, kRadioSkins);
    add(kIdLiftOffLowText, 0, CStaticText, O, {852, 606, 960, 626}).textEntry = kTextLiftOffLow;
    add(kIdLiftOffHigh, 0, CRadioButton, O, {966, 608, 982, 624}, kRadioSkins);
    add(kIdLiftOffHighText, 0, CStaticText, O, {988, 606, 1099, 626}).textEntry = kTextLiftOffHigh;

    // Debounce.
    constexpr Collection B = Collection::Debounce;
    // A placeholder value until the profile's debounce is shown.
    add(kIdDebounceText, 0, CStaticText, B, {1040, 650, 1099, 666}).text = u"12ms";
    add(kIdDebounceBar, 0, CStaticImage, B, {830, 674, 1100, 682}, kSliderBarSkins);
    add(kIdDebounce, 0, CSliderControl, B, {830, 670, 1100, 686}, kThumbSkins, kSliderPad)
        .stepCount = kDebounceSteps;
    // The vector is returned by value; MainWindowControls keeps the only lasting copy.
    return c;
}

// Each section tab, the collection it governs and the area that collection occupies on the
// right-hand side.
constexpr SectionPlace kSections[] = {
    {kIdTabDpi, Collection::DpiPage, {516, 56, 1111, 332}},
    {kIdTabLighting, Collection::LightingPage, {516, 340, 810, 586}},
    {kIdTabPointer, Collection::PointerPage, {818, 340, 1111, 586}},
    {kIdTabPollingRate, Collection::PollingRate, {516, 594, 810, 692}},
    {kIdTabLiftOff, Collection::LiftOff, {818, 594, 1111, 638}},
    {kIdTabDebounce, Collection::Debounce, {818, 646, 1111, 692}},
};

// The fixed areas of the Header collection; the title bar spans the full window width.
constexpr HeaderAreaPlace kHeaderAreas[] = {
    {HeaderArea::TitleBar, {0, 0, kMainWindowWidth, 48}},
    {HeaderArea::Mouse, {16, 56, 256, 448}},
    {HeaderArea::Functions, {268, 56, 508, 448}},
    {HeaderArea::Profiles, {16, 452, 256, 700}},
    {HeaderArea::Battery, {268, 452, 508, 700}},
    {HeaderArea::CommandBar, {516, 700, 1111, 728}},
};

}  // namespace

std::span<const ControlPlace> MainWindowControls() {
    // Built on the first call only and kept for the program's life, so the span returned stays
    // valid.
    static const std::vector<ControlPlace> controls = BuildControls();
    return controls;
}

std::span<const SectionPlace> MainWindowSections() {
    return kSections;
}

std::span<const HeaderAreaPlace> MainWindowHeaderAreas() {
    return kHeaderAreas;
}

// Gives the class's name as text; a value outside the enumeration gets the fallback text.
std::string_view ControlClassName(ControlClass cls) {
    switch (cls) {
        case ControlClass::CStaticImage:
            return "CStaticImage";
        case ControlClass::CStaticText:
            return "CStaticText";
        case ControlClass::CBattery:
            return "CBattery";
        case ControlClass::CPowerManageButton:
            return "CPowerManageButton";
        case ControlClass::CCheckButton:
            return "CCheckButton";
        case ControlClass::CImageButton:
            return "CImageButton";
        case ControlClass::CTabControl:
            return "CTabControl";
        case ControlClass::CComboButton:
            return "CComboButton";
        case ControlClass::CLinkButton:
            return "CLinkButton";
        case ControlClass::CRadioButton:
            return "CRadioButton";
        case ControlClass::CDPIRadioButton:
            return "CDPIRadioButton";
        case ControlClass::CColorSelectButton:
            return "CColorSelectButton";
        case ControlClass::CColorSelectCheckButton:
            return "CColorSelectCheckButton";
        case ControlClass::CSliderControl:
            return "CSliderControl";
        case ControlClass::CVerticalSliderControl:
            return "CVerticalSliderControl";
        case ControlClass::CDPIValueShowControl:
            return "CDPIValueShowControl";
    }
    return "an unknown class";
}

// A linear search that needs both id and tag to match; an unknown pair returns nullptr.
const ControlPlace* FindControlPlace(int id, int tag) {
    const auto controls = MainWindowControls();
    const auto found = std::find_if(controls.begin(), controls.end(), [&](const ControlPlace& c) {
        return c.id == id && c.tag == tag;
    });
    return found == controls.end() ? nullptr : &*found;
}

// List position p starts at kProfileTabTop + kProfileTabPitch × p; the position is not
// range-checked.
ui::Rect ProfileTabRect(int listPosition) {
    const int top = kProfileTabTop + kProfileTabPitch * listPosition;
    return {kProfileTabLeft, top, kProfileTabLeft + kProfileTabWidth, top + kProfileTabHeight};
}

ui::Rect AddProfileButtonRect(int showCount) {
    // Fewer than three shown tabs are treated as three, so the button never rises above the third
    // position; it then drops by kProfileAddDrop.
    const int top = kProfileTabTop + kProfileTabPitch * std::max(showCount, 3) + kProfileAddDrop;
    return {kProfileTabLeft, top, kProfileTabLeft + kProfileCommandWidth, top + kProfileTabHeight};
}

}  // namespace ostrel::app
