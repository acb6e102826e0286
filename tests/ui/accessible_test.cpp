// What assistive technology is told of the toolkit's windows: the role, states, value, name and
// default action of every control class, the displayed controls of a dialog in drawing order, the
// rows of the lists, the items of a popup, and pointer gestures that set every value as a drag
// would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/language_table.h"
#include "model/macro_library.h"
#include "model/macro_record.h"
#include "recording_dialog.h"
#include "ui/accessible_control.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/dlg_base.h"
#include "ui/dpi_radio_button.h"
#include "ui/dpi_value_show_control.h"
#include "ui/edit_show_list.h"
#include "ui/image_button.h"
#include "ui/image_show_list.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/vertical_slider_control.h"
#include "ui/vscroll_bar.h"
#include "ui/wnd_popup.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

using ui::AccessibleAction;
using ui::AccessibleRole;
using ui::AccessibleValue;

// Controls in the class table are made without a parent window; describing one needs only the
// control itself.
constexpr ui::WindowHandle kNoParent = ui::kNoWindow;
// Shared bounds for the class cases, as left, top, right and bottom. Each node's rect is compared
// with the control's GetBounds, not with this value.
constexpr ui::Rect kCell{10, 20, 110, 40};

// Fixture for the accessibility tests. m_host is the headless host from UiTest that windows are
// created on and that pointer input is sent through.
class Accessible : public UiTest {
protected:
    // Plays a gesture on the headless host as the pointer would.
    void Play(ui::WindowHandle window, const ui::PointerGesture& gesture) {
        // The move to the press point lets the control see the pointer over it before the button
        // goes down. The move to the release point while held is what a drag sends, so controls
        // that follow the pointer while pressed are updated before the release.
        m_host.MouseMove(window, gesture.press.x, gesture.press.y);
        m_host.LButtonDown(window, gesture.press.x, gesture.press.y);
        m_host.MouseMove(window, gesture.release.x, gesture.release.y);
        m_host.LButtonUp(window, gesture.release.x, gesture.release.y);
    }
};

// One row of the control-class table: a factory for a fresh control and everything DescribeControl
// is expected to report for it.
struct ClassCase {
    const char* name;
    // Called once per case after the toolkit is reset, so each control is built against a fresh
    // toolkit.
    std::function<std::unique_ptr<ui::CControlBase>()> make;
    // Expected; no role: the control is left out.
    std::optional<AccessibleRole> role;
    AccessibleAction action = AccessibleAction::None;
    // A mask of kAccessible flags compared for equality, so any flag the case does not list must
    // be absent.
    unsigned states = 0;
    std::u16string accessibleName;
    std::u16string valueText;
    // The ranged value in the order the cases write it: current, lowest, highest, and whether it
    // can be set. It is empty for controls that report no range.
    std::optional<AccessibleValue> value;
};

TEST_F(Accessible, EachControlClassHasItsRoleStatesValueNameAndAction) {
    using namespace ui;
    const Rect r = kCell;
    // The state pair that a checked check box, radio, DPI level or colour slot reports here; an
    // unchecked one reports kAccessibleCheckable alone.
    const unsigned checkedBox = kAccessibleCheckable | kAccessibleChecked;
    // The groups and the level mask the dialog or page would own.
    RadioGroup radios;
    RadioGroup tabs;
    // Bits 0 to 2 are set. Level 2 is therefore in use and reports checked, while level 3 is not
    // and reports only checkable.
    DpiLevelMask levelMask{0x07};
    const std::vector<ClassCase> cases = {
        {"an image button is a push button named by its caption",
         [&] {
             return std::make_unique<CImageButton>(kNoParent, 3001, r.left, r.top, r.right,
                                                   r.bottom, u"Apply", kDtCenter);
         },
         AccessibleRole::PushButton, AccessibleAction::Press, 0, u"Apply", u"", std::nullopt},
        {"a disabled button says so and offers no action",
         [&] {
             return std::make_unique<CImageButton>(kNoParent, 3001, r.left, r.top, r.right,
                                                   r.bottom, u"Apply", kDtCenter, 1, 1, 1);
         },
         AccessibleRole::PushButton, AccessibleAction::None, kAccessibleDisabled, u"Apply", u"",
         std::nullopt},
        {"a picture-only button takes the name the application gives it",
         [&] {
             // An empty caption leaves the button nameless, so its name comes only from
             // SetAccessibleName.
             auto button = std::make_unique<CImageButton>(kNoParent, 2001, r.left, r.top, r.right,
                                                          r.bottom, u"", kDtCenter);
             button->SetAccessibleName(u"Exit");
             return button;
         },
         AccessibleRole::PushButton, AccessibleAction::Press, 0, u"Exit", u"", std::nullopt},
        {"a checked check button",
         [&] {
             auto box = std::make_unique<CCheckButton>(kNoParent, 3100, r.left, r.top, r.right,
                                                       r.bottom, u"Sound", kDtLeft);
             box->SetChecked(1);
             return box;
         },
         AccessibleRole::CheckBox, AccessibleAction::Toggle, checkedBox, u"Sound", u"",
         std::nullopt},
        {"the selected radio of its group",
         [&] {
             auto radio = std::make_unique<CRadioButton>(kNoParent, 2032, r.left, r.top, r.right,
                                                         r.bottom, u"Loop");
             // This radio is member 1 of the group. Selecting member 1 in the group is what makes
             // it report checked.
             radio->SetGroup(&radios, 1);
             radios.Select(1);
             return radio;
         },
         AccessibleRole::RadioButton, AccessibleAction::Toggle, checkedBox, u"Loop", u"",
         std::nullopt},
        {"a DPI level in use is checked and named by the value it shows",
         [&] {
             // The name is built from the DPI value, not from the empty caption, so its text comes
             // from SetDpiValue.
             auto level = std::make_unique<CDPIRadioButton>(kNoParent, 3292, r.left, r.top, r.right,
                                                            r.bottom, u"");
             level->SetLevel(&levelMask, 2);
             level->SetDpiValue(16);
             return level;
         },
         AccessibleRole::CheckBox, AccessibleAction::Press, checkedBox, u"800", u"", std::nullopt},
        {"a DPI level out of use",
         [&] {
             auto level = std::make_unique<CDPIRadioButton>(kNoParent, 3293, r.left, r.top, r.right,
                                                            r.bottom, u"");
             // No DPI value is set, so the name is the text of zero. Bit 3 of the mask is clear,
             // so the level is checkable but not checked.
             level->SetLevel(&levelMask, 3);
             return level;
         },
         AccessibleRole::CheckBox, AccessibleAction::Press, kAccessibleCheckable, u"0", u"",
         std::nullopt},
        {"a colour swatch tells its colour",
         [&] {
             // The value text is the colour as #RRGGBB hex: 230, 40 and 10 give E6, 28 and 0A.
             auto swatch = std::make_unique<CColorSelectButton>(kNoParent, 3300, r.left, r.top,
                                                                r.right, r.bottom, u"Red", r);
             swatch->SetColor(Rgb(230, 40, 10));
             return swatch;
         },
         AccessibleRole::PushButton, AccessibleAction::Press, 0, u"Red", u"#E6280A", std::nullopt},
        {"a checked colour slot",
         [&] {
             // No colour is set here, so the value text is the slot's starting colour as this case
             // expects it.
             auto slot = std::make_unique<CColorSelectCheckButton>(kNoParent, 3180, r.left, r.top,
                                                                   r.right, r.bottom, u"Slot");
             slot->SetChecked(1);
             return slot;
         },
         AccessibleRole::CheckBox, AccessibleAction::Toggle, checkedBox, u"Slot", u"#00FF00",
         std::nullopt},
        {"an open combo is named by the value it shows",
         [&] {
             // The caption is empty, so the name falls back to the shown value. The open state
             // adds expanded to has-popup and expandable.
             auto combo =
                 std::make_unique<CComboButton>(kNoParent, 3010, r.left, r.top, r.right, r.bottom,
                                                u"", kDtLeft, 1, 1, 0, u"1000 Hz");
             combo->SetOpen(1);
             return combo;
         },
         AccessibleRole::ComboBox, AccessibleAction::ShowMenu,
         kAccessibleHasPopup | kAccessibleExpandable | kAccessibleExpanded, u"1000 Hz", u"1000 Hz",
         std::nullopt},
        {"an inactive combo showing the Disable word",
         [&] {
             // With a caption, the name is the caption. Inactive becomes the disabled state and
             // removes the action, and showing the Disable word replaces the shown value as the
             // value text.
             auto combo =
                 std::make_unique<CComboButton>(kNoParent, 3010, r.left, r.top, r.right, r.bottom,
                                                u"Button 4", kDtLeft, 1, 1, 0, u"Back");
             combo->SetInactive(1);
             combo->SetShowsDisable(1);
             return combo;
         },
         AccessibleRole::ComboBox, AccessibleAction::None,
         kAccessibleHasPopup | kAccessibleExpandable | kAccessibleDisabled, u"Button 4", u"Disable",
         std::nullopt},
        {"a link",
         [&] {
             return std::make_unique<CLinkButton>(kNoParent, 3503, r.left, r.top, r.right, r.bottom,
                                                  u"Shop", kDtLeft);
         },
         AccessibleRole::Link, AccessibleAction::Press, 0, u"Shop", u"", std::nullopt},
        {"the power dial is a dial of 3 to 10 minutes",
         [&] {
             // Created at 140 by 80; the selected value 7 lies in the 3 to 10 range, which the
             // dial reports as settable.
             auto dial = std::make_unique<CPowerManageButton>(kNoParent, 3500, 0, 0, 140, 80);
             dial->SetSelectedValue(7);
             return dial;
         },
         AccessibleRole::Dial, AccessibleAction::None, 0, u"", u"",
         AccessibleValue{7, 3, 10, true}},
        {"a slider of five steps",
         [&] {
             // Five steps give values 0 to 4, and the current value is the step set here.
             auto slider = std::make_unique<CSliderControl>(kNoParent, 3200, r.left, r.top, r.right,
                                                            r.bottom, 5, 8, 8, u"");
             slider->SetValue(2);
             return slider;
         },
         AccessibleRole::Slider, AccessibleAction::None, 0, u"", u"",
         AccessibleValue{2, 0, 4, true}},
        {"a slider without steps cannot be set",
         [&] {
             // With zero steps the range collapses to 0 to 0 and the value is reported as not
             // settable.
             return std::make_unique<CSliderControl>(kNoParent, 3200, r.left, r.top, r.right,
                                                     r.bottom, 0, 8, 8, u"");
         },
         AccessibleRole::Slider, AccessibleAction::None, 0, u"", u"",
         AccessibleValue{0, 0, 0, false}},
        {"a disabled vertical slider keeps its value but cannot be set",
         [&] {
             // Fifty values give the range 0 to 49. The value set while disabled is still
             // reported, but not as settable.
             auto gauge = std::make_unique<CVerticalSliderControl>(kNoParent, 3300, 0, 0, 16, 100,
                                                                   50, u"", 1, 1, 1);
             gauge->SetValue(9);
             return gauge;
         },
         AccessibleRole::Slider, AccessibleAction::None, kAccessibleDisabled, u"", u"",
         AccessibleValue{9, 0, 49, false}},
        {"the DPI value display shows its value and opens on a click",
         [&] {
             // The display reports the same 0 to 49 range as a progress bar that cannot be set,
             // yet it offers a press action.
             auto gauge =
                 std::make_unique<CDPIValueShowControl>(kNoParent, 3400, 0, 0, 16, 100, 50, u"");
             gauge->SetValue(12);
             return gauge;
         },
         AccessibleRole::ProgressBar, AccessibleAction::Press, 0, u"", u"",
         AccessibleValue{12, 0, 49, false}},
        {"a scroll bar runs from 0 to the total less a page",
         [&] {
             auto bar = std::make_unique<CVScrollBar>(kNoParent, 2016, 0, 0, 12, 100, u"Scroll");
             // Position 10; the other two arguments give 40 less 10, so the highest position is
             // 30.
             bar->SetScrollInfo(10, 10, 40);
             return bar;
         },
         AccessibleRole::ScrollBar, AccessibleAction::None, 0, u"Scroll", u"",
         AccessibleValue{10, 0, 30, true}},
        {"the battery shows its level, never as disabled",
         [&] {
             auto battery = std::make_unique<CBattery>(kNoParent, 3406, 0, 0, 28, 62);
             // Level 40 of 0 to 100, reported as a progress bar that cannot be set.
             battery->SetLevel(40);
             return battery;
         },
         AccessibleRole::ProgressBar, AccessibleAction::None, 0, u"", u"",
         AccessibleValue{40, 0, 100, false}},
        {"a static image is a picture that reports clicks",
         [&] {
             return std::make_unique<CStaticImage>(kNoParent, 3500, r.left, r.top, r.right,
                                                   r.bottom, u"Mouse");
         },
         AccessibleRole::Picture, AccessibleAction::Press, 0, u"Mouse", u"", std::nullopt},
        {"a static text is a label, never disabled",
         [&] {
             return std::make_unique<CStaticText>(kNoParent, 3161, r.left, r.top, r.right, r.bottom,
                                                  Rgb(0, 0, 0), 0, u"Speed");
         },
         AccessibleRole::Label, AccessibleAction::None, 0, u"Speed", u"", std::nullopt},
        {"a static text without text is left out",
         [&] {
             // An empty text makes DescribeControl return no node, which the loop checks through
             // the missing role.
             return std::make_unique<CStaticText>(kNoParent, 3161, r.left, r.top, r.right, r.bottom,
                                                  Rgb(0, 0, 0), 0, u"");
         },
         std::nullopt, AccessibleAction::None, 0, u"", u"", std::nullopt},
        {"the selected profile tab",
         [&] {
             auto tab = std::make_unique<CTabControl>(kNoParent, 2050, r.left, r.top, r.right,
                                                      r.bottom, u"Profile 2", kDtLeft);
             // Member 1 of the tab group, selected through the group, so it reports selected as
             // well as selectable.
             tab->SetGroup(&tabs, 1);
             tabs.Select(1);
             return tab;
         },
         AccessibleRole::PageTab, AccessibleAction::Press,
         kAccessibleSelectable | kAccessibleSelected, u"Profile 2", u"", std::nullopt},
        {"another profile tab",
         [&] {
             auto tab = std::make_unique<CTabControl>(kNoParent, 2052, r.left, r.top, r.right,
                                                      r.bottom, u"Profile 4", kDtLeft);
             // Member 3 of the same group. The group's selection stays on member 1, so this tab is
             // selectable only.
             tab->SetGroup(&tabs, 3);
             return tab;
         },
         AccessibleRole::PageTab, AccessibleAction::Press, kAccessibleSelectable, u"Profile 4", u"",
         std::nullopt},
        {"a class the toolkit does not know is a push button",
         [&] { return std::make_unique<CRecordingControl>(kNoParent, 4000, r); },
         AccessibleRole::PushButton, AccessibleAction::Press, 0, u"", u"", std::nullopt},
        {"an application's label class says so",
         [&] {
             // Setting the label role overrides the push-button default, and a label offers no
             // action.
             auto label = std::make_unique<CRecordingControl>(kNoParent, 4000, r, 1);
             label->SetText(u"Caption");
             label->SetAccessibleRole(AccessibleRole::Label);
             return label;
         },
         AccessibleRole::Label, AccessibleAction::None, 0, u"Caption", u"", std::nullopt},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset toolkit that is bound again to this fixture's host, so
        // nothing set by one case reaches the next.
        ResetToolkit();
        Toolkit().SetHost(&m_host);
        const std::unique_ptr<CControlBase> control = c.make();
        const std::optional<AccessibleNode> node = DescribeControl(*control);
        // A node exists exactly when the case names a role; for left-out controls the other fields
        // are not checked.
        ASSERT_EQ(node.has_value(), c.role.has_value());
        if (!node) {
            continue;
        }
        EXPECT_EQ(node->role, *c.role);
        EXPECT_EQ(node->action, c.action);
        EXPECT_EQ(node->states, c.states);
        EXPECT_EQ(node->name, c.accessibleName);
        EXPECT_EQ(node->valueText, c.valueText);
        EXPECT_EQ(node->value, c.value);
        EXPECT_EQ(node->rect, control->GetBounds());
        // The key pairs the control with index -1, which stands for the control itself rather than
        // one of its rows or items.
        EXPECT_EQ(node->key, (AccessibleKey{control.get(), -1}));
    }
}

// A dialog of either template whose controls the test adds.
class CTemplateDialog : public ui::CDlgBase {
public:
    // Fixes the design size at 400 by 300 and keeps the build callback for CreateControls.
    CTemplateDialog(int templateId, std::function<void(CTemplateDialog&)> build)
        : CDlgBase(templateId, ui::kNoWindow), m_build(std::move(build)) {
        m_designWidth = 400;
        m_designHeight = 300;
    }
    // Runs the test's callback while the dialog is being created, so the controls exist by the
    // time Create returns.
    void CreateControls(ui::Rect) override { m_build(*this); }
    void DrawContent(ui::SkinPainter&, const ui::Rect&) override {}

private:
    std::function<void(CTemplateDialog&)> m_build;
};

TEST_F(Accessible, ADialogShowsItsDisplayedControlsInDrawingOrderAndNamesItsCloseControl) {
    LanguageTable language;
    // The close control in this test has no caption; in the shared template it takes this entry as
    // its name.
    language.entries[kTextCloseWindow] = u"Close Window";
    ui::Toolkit().SetLanguage(&language);
    const auto build = [](CTemplateDialog& dialog) {
        const ui::WindowHandle w = dialog.Handle();
        // Collection 1 is drawn after collection 0, whatever the order of adding.
        dialog.AddControl(
            1, std::make_unique<ui::CImageButton>(w, 3001, 10, 10, 60, 30, u"Top", ui::kDtCenter));
        // The close control is added second but into collection 0, so it is drawn, and listed,
        // before Top.
        dialog.AddControl(0, std::make_unique<ui::CImageButton>(w, ui::kIdCloseButton, 370, 5, 390,
                                                                25, u"", ui::kDtCenter));
        // The two trailing flags differ between this control and the next. Both controls are left
        // out of the description below, and only this one comes back after SetVisible.
        dialog.AddControl(0, std::make_unique<ui::CImageButton>(w, 3002, 10, 40, 60, 60, u"Hidden",
                                                                ui::kDtCenter, 0, 1));
        dialog.AddControl(0, std::make_unique<ui::CImageButton>(w, 3003, 10, 70, 60, 90,
                                                                u"Not shown", ui::kDtCenter, 1, 0));
        dialog.AddControl(0, std::make_unique<ui::CImageButton>(w, 3004, 10, 100, 60, 120,
                                                                u"Bottom", ui::kDtCenter));
    };
    const auto names = [](const ui::AccessibleWindow& window) {
        std::vector<std::u16string> shown;
        for (const ui::AccessibleNode& node : window.children) {
            shown.push_back(node.name);
        }
        return shown;
    };

    CTemplateDialog dialog(ui::kIdTemplateShared, build);
    ASSERT_TRUE(dialog.Create());
    const ui::AccessibleWindow described = dialog.DescribeAccessible();
    EXPECT_EQ(described.role, AccessibleRole::Dialog);
    // Collection 0 comes first in adding order with its two undisplayed controls dropped, then
    // collection 1: the close control, Bottom, then Top.
    EXPECT_EQ(names(described), (std::vector<std::u16string>{u"Close Window", u"Bottom", u"Top"}));
    // Shown again, a control is back.
    dialog.FindControl(3002)->SetVisible(1);
    // Close Window, Hidden, Bottom and Top make four; Not shown stays out.
    EXPECT_EQ(names(dialog.DescribeAccessible()).size(), 4u);

    // The main window is a frame, and its picture-only controls are the application's to name.
    CTemplateDialog main(ui::kIdTemplateMain, build);
    ASSERT_TRUE(main.Create());
    const ui::AccessibleWindow frame = main.DescribeAccessible();
    EXPECT_EQ(frame.role, AccessibleRole::Frame);
    EXPECT_EQ(names(frame), (std::vector<std::u16string>{u"", u"Bottom", u"Top"}));
    // The language table is a local of this test, so the toolkit's pointer to it is cleared before
    // the table goes out of scope.
    ui::Toolkit().SetLanguage(nullptr);
}

TEST_F(Accessible, ListRowsInViewAreItemsAndTheirActionSelectsWithoutOpeningAFolder) {
    MacroLibrary library;
    MacroRecord burst;
    burst.name = u"Burst";
    // Top-level entry 0 is the open Games folder, holding Burst and the closed Strategy folder;
    // Macro 1 to Macro 6 follow at top-level entries 1 to 6. The rows therefore run Games, Burst,
    // Strategy, Macro 1 and so on.
    const MacroLocation games = MacroLocation::Top(0);
    library.Place(games, MacroItem::Folder(u"Games", true));
    library.Place(games.Child(0), MacroItem::Macro(burst));
    library.Place(games.Child(1), MacroItem::Folder(u"Strategy", false));
    for (int i = 1; i <= 6; ++i) {
        MacroRecord macro;
        // Appends the digit i as one character, giving Macro 1 to Macro 6.
        macro.name = u"Macro " + std::u16string(1, static_cast<char16_t>(u'0' + i));
        library.Place(MacroLocation::Top(i), MacroItem::Macro(macro));
    }
    MacroRecord actions;
    // Two steps for the second list: a key action for C and a 50 ms delay.
    InsertAction(actions, 0, MakeKeyAction('C', false));
    InsertAction(actions, 1, MakeDelayAction(50));

    ui::CEditShowList* tree = nullptr;
    ui::CImageShowList* steps = nullptr;
    CRecordingDialog dialog({400, 300});
    // The callback stores the two lists in the outer pointers so the test can reach them after
    // Create.
    dialog.build = [&](CRecordingDialog& d, ui::Rect) {
        // 100 pixels: four rows and half a fifth one.
        tree = static_cast<ui::CEditShowList*>(d.AddControl(
            0, std::make_unique<ui::CEditShowList>(d.Handle(), 1001, 10, 10, 210, 100, u"")));
        tree->Bind(&library);
        // Row 1 (Burst) is at the top of the view, and row 2 (Strategy) is selected.
        tree->SetFirstVisibleRow(1);
        tree->SetSelectedRow(2);
        steps = static_cast<ui::CImageShowList*>(d.AddControl(
            0, std::make_unique<ui::CImageShowList>(d.Handle(), 1002, 220, 10, 380, 100, u"")));
        steps->BindMacro(&actions);
    };
    ASSERT_TRUE(dialog.Create());

    const ui::AccessibleWindow window = dialog.DescribeAccessible();
    ASSERT_EQ(window.children.size(), 2u);
    // Children follow adding order, so the tree list comes first.
    const ui::AccessibleNode& list = window.children[0];
    EXPECT_EQ(list.role, AccessibleRole::List);
    std::vector<std::u16string> rows;
    for (const ui::AccessibleNode& row : list.children) {
        rows.push_back(row.name);
        EXPECT_EQ(row.role, AccessibleRole::ListItem);
        // Each row starts inside the list and ends at or above its bottom, so a row cut off at the
        // bottom is clipped rather than left out.
        EXPECT_TRUE(list.rect.Contains({row.rect.left, row.rect.top}));
        EXPECT_LE(row.rect.bottom, list.rect.bottom);
    }
    // Row 0 is scrolled away; the fifth row in view is cut off at the bottom.
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Burst", u"Strategy", u"Macro 1", u"Macro 2",
                                                 u"Macro 3"}));
    // The Strategy row is selected and, as a folder, expandable. It reports no expanded state
    // because the folder is closed.
    EXPECT_EQ(list.children[1].states,
              ui::kAccessibleSelectable | ui::kAccessibleSelected | ui::kAccessibleExpandable);
    EXPECT_EQ(list.children[4].rect.bottom, 100);
    // The key carries the row's index in the whole list, so the first row in view is row 1, not 0.
    EXPECT_EQ((list.children[0].key), (ui::AccessibleKey{tree, 1}));

    // The action on the closed folder's row selects it and leaves it closed.
    const ui::Point strategy = list.children[1].actionPoint;
    tree->SetSelectedRow(-1);
    m_host.Click(dialog.Handle(), strategy.x, strategy.y);
    EXPECT_EQ(tree->SelectedRow(), 2);
    EXPECT_FALSE(library.At(games.Child(1))->isOpen);

    // Both steps fit in the second list and are named by their display text.
    const ui::AccessibleNode& actionList = window.children[1];
    ASSERT_EQ(actionList.children.size(), 2u);
    EXPECT_EQ(actionList.children[0].name, u"C");
    EXPECT_EQ(actionList.children[1].name, u"50ms");
    const ui::Point delay = actionList.children[1].actionPoint;
    m_host.Click(dialog.Handle(), delay.x, delay.y);
    EXPECT_EQ(steps->SelectedRow(), 1);
}

TEST_F(Accessible, ValueGesturesReachEveryValueAsADragAndReleaseWould) {
    ui::CSliderControl* slider = nullptr;
    ui::CVerticalSliderControl* fine = nullptr;
    ui::CVerticalSliderControl* crowded = nullptr;
    ui::CVScrollBar* bar = nullptr;
    ui::CPowerManageButton* dial = nullptr;
    CRecordingDialog dialog({600, 400});
    dialog.build = [&](CRecordingDialog& d, ui::Rect) {
        const ui::WindowHandle w = d.Handle();
        slider = static_cast<ui::CSliderControl*>(d.AddControl(
            0, std::make_unique<ui::CSliderControl>(w, 3200, 10, 10, 160, 26, 5, 8, 8, u"")));
        fine = static_cast<ui::CVerticalSliderControl*>(d.AddControl(
            0, std::make_unique<ui::CVerticalSliderControl>(w, 3300, 200, 10, 216, 110, 50, u"")));
        // More values than pixels: not every value has a height of its own.
        crowded = static_cast<ui::CVerticalSliderControl*>(d.AddControl(
            0, std::make_unique<ui::CVerticalSliderControl>(w, 3301, 230, 10, 246, 110, 450, u"")));
        bar = static_cast<ui::CVScrollBar*>(
            d.AddControl(0, std::make_unique<ui::CVScrollBar>(w, 2016, 260, 10, 272, 150, u"")));
        // Position 0, with a reachable range of 0 to 30 as in the class table.
        bar->SetScrollInfo(0, 10, 40);
        dial = static_cast<ui::CPowerManageButton*>(
            d.AddControl(0, std::make_unique<ui::CPowerManageButton>(w, 3500, 300, 10, 440, 90)));
    };
    ASSERT_TRUE(dialog.Create());

    struct Case {
        const char* name;
        ui::CControlBase* control;
        int wanted;
        int reached;
        int tolerance;
    };
    // Reads the current value from the description. Every control in the cases reports a value, so
    // both optionals are filled.
    const auto valueOf = [&](ui::CControlBase* control) {
        return DescribeControl(*control)->value->current;
    };
    std::vector<Case> cases;
    for (int step = 0; step < 5; ++step) {
        cases.push_back({"slider", slider, step, step, 0});
    }
    // Wanted values outside the range clamp: -3 lands on step 0 and 99 on step 4.
    cases.push_back({"slider below its first step", slider, -3, 0, 0});
    cases.push_back({"slider past its last step", slider, 99, 4, 0});
    for (int value : {0, 1, 17, 48, 49}) {
        cases.push_back({"vertical slider", fine, value, value, 0});
    }
    for (int value : {0, 225, 449}) {
        cases.push_back({"vertical slider with more values than pixels", crowded, value, value, 5});
    }
    // The order goes from the top to 0 and back inside, so each gesture starts from a position
    // other than the one it sets.
    for (int position : {30, 0, 13, 29}) {
        cases.push_back({"scroll bar", bar, position, position, 0});
    }
    for (int minutes = 3; minutes <= 10; ++minutes) {
        cases.push_back({"power dial", dial, minutes, minutes, 0});
    }
    // 1 is below the dial's range and lands on 3.
    cases.push_back({"power dial below its first value", dial, 1, 3, 0});
    // The cases run in order on the same controls, so each gesture starts from the value the one
    // before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " to " + std::to_string(c.wanted));
        const std::optional<ui::PointerGesture> gesture =
            dialog.AccessibleValueGesture({c.control, -1}, c.wanted);
        ASSERT_TRUE(gesture.has_value());
        Play(dialog.Handle(), *gesture);
        // The match is exact for every case but the crowded slider, whose tolerance is 5.
        EXPECT_LE(std::abs(valueOf(c.control) - c.reached), c.tolerance);
    }
    // The slider told of the drag and the release, as under the mouse.
    bool dragged = false;
    bool released = false;
    for (const Event& event : dialog.events) {
        dragged = dragged || (event.id == 3200 && event.name == "Change");
        released = released || event == Click(3200);
    }
    EXPECT_TRUE(dragged && released);

    // No gesture for a control without a value, a disabled one, or a hidden one.
    EXPECT_FALSE(dialog.AccessibleValueGesture({nullptr, -1}, 1));
    // Disabled and hidden controls get no gesture. These checks run after the cases, which need
    // the controls enabled and shown.
    slider->SetDisabled(1);
    EXPECT_FALSE(dialog.AccessibleValueGesture({slider, -1}, 1));
    fine->SetShown(0);
    EXPECT_FALSE(dialog.AccessibleValueGesture({fine, -1}, 1));
}

// A menu of fixed items for the popup test.
class CTestMenu : public ui::CWndPopup {
public:
    CTestMenu() : CWndPopup(0, 162, 22) {}
    // Items are listed in this order, with the separator counting as one, so Disable is index 3.
    // DPI, the only item given the extra 1, is the one reported as has-popup.
    void BuildItems() override {
        AddItem(1, u"Left click");
        AddSeparator();
        AddItem(2, u"DPI", 1);
        AddItem(3, u"Disable");
    }
};

TEST_F(Accessible, APopupIsAMenuOfItemsAndAnItemsActionChoosesIt) {
    CRecordingDialog owner({400, 300});
    ASSERT_TRUE(owner.Create());
    std::vector<std::u16string> chosen;
    ui::PopupEvents events;
    // Collects the name of every chosen item, so the click can be checked to choose exactly one.
    events.onChoose = [&](const ui::PopupSelection& selection) {
        chosen.push_back(selection.name);
    };
    // The returned window must not be kNoWindow, as the assert below requires.
    const ui::WindowHandle window = ui::CWndPopup::Open(
        std::make_unique<CTestMenu>(), owner.Handle(), {500, 300, 662, 400}, std::move(events));
    ASSERT_NE(window, ui::kNoWindow);
    // The description is read from the host's client for the window, the same object the keys
    // below point at.
    const ui::HostWindowClient* menu = m_host.Client(window);
    // The pointer rests on the first item, which is why Left click reports selected.
    m_host.MouseMove(window, 20, 10);

    const ui::AccessibleWindow described = menu->DescribeAccessible();
    EXPECT_EQ(described.role, AccessibleRole::PopupMenu);
    ASSERT_EQ(described.children.size(), 4u);
    const struct {
        AccessibleRole role;
        std::u16string name;
        unsigned states;
        AccessibleAction action;
    } expected[] = {
        {AccessibleRole::MenuItem, u"Left click",
         ui::kAccessibleSelectable | ui::kAccessibleSelected, AccessibleAction::Press},
        {AccessibleRole::Separator, u"", 0, AccessibleAction::None},
        {AccessibleRole::MenuItem, u"DPI", ui::kAccessibleSelectable | ui::kAccessibleHasPopup,
         AccessibleAction::Press},
        {AccessibleRole::MenuItem, u"Disable", ui::kAccessibleSelectable, AccessibleAction::Press},
    };
    for (size_t i = 0; i < described.children.size(); ++i) {
        SCOPED_TRACE(i);
        const ui::AccessibleNode& item = described.children[i];
        EXPECT_EQ(item.role, expected[i].role);
        EXPECT_EQ(item.name, expected[i].name);
        EXPECT_EQ(item.states, expected[i].states);
        EXPECT_EQ(item.action, expected[i].action);
        // The key pairs the menu with the item's position, counting the separator.
        EXPECT_EQ(item.key, (ui::AccessibleKey{menu, static_cast<int>(i)}));
    }

    // Clicking Disable's action point chooses it once through onChoose.
    const ui::Point disable = described.children[3].actionPoint;
    m_host.Click(window, disable.x, disable.y);
    EXPECT_EQ(chosen, (std::vector<std::u16string>{u"Disable"}));
    m_host.DestroyWindow(window);
}

}  // namespace
}  // namespace ostrel::testing
