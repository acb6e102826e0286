// Functions chosen for the mouse's buttons in the main window: what is stored, shown and sent.
#include "pages/button_page.h"

#include <gtest/gtest.h>

#include "app/ostrel_dlg.h"
#include "main_window_fixture.h"
#include "pages/shortcut_dlg.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/wnd_popup.h"

namespace ostrel::app {
namespace {

TEST_F(MainWindowTest, AChosenFunctionIsShownStoredAndSentInOneButtonReport) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        mouse->ClearFrames();
        page.ChooseFunction(2015, {u"Copy", {0x70, 0x01, 0x06}});
        m_host.Advance(kFlushDelayMs);
        const ProfileRecord& record = window.Config().CurrentRecord();
        EXPECT_EQ(record.keys[2].name, u"Copy");
        EXPECT_EQ(record.keys[2].code, (ButtonCode{0x70, 0x01, 0x06}));
        EXPECT_EQ(page.GetControls().functions[2]->ValueText(), u"Copy");
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});
        window.Exit();
    });
}

TEST_F(MainWindowTest, TakingTheOnlyLeftButtonBringsItBackAndShowsTheNoticeWithoutSending) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        ProfileRecord& record = window.Config().CurrentRecord();
        ASSERT_EQ(CountLeftButtons(record), 1u);
        ASSERT_EQ(record.keys[0].code, kLeftButtonCode);
        mouse->ClearFrames();
        page.ChooseFunction(2013, {u"Off", {0x00, 0x00, 0x00}});
        EXPECT_EQ(record.keys[0].code, kLeftButtonCode);
        EXPECT_EQ(record.keys[0].name, window.Language().Text(kTextLeftClick));
        EXPECT_EQ(page.GetControls().functions[0]->ValueText(),
                  window.Language().Text(kTextLeftClick));
        EXPECT_EQ(otherModalRuns, 0);
        m_host.Advance(pages::kLeftClickNoticeDelayMs);
        EXPECT_EQ(otherModalRuns, 1);  // the notice, once
        m_host.Advance(1000);
        EXPECT_EQ(otherModalRuns, 1);
        EXPECT_TRUE(Commands().empty());

        // With the left button on a second button the first may change.
        page.ChooseFunction(2014, {u"Left", kLeftButtonCode});
        page.ChooseFunction(2013, {u"Off", {0x00, 0x00, 0x00}});
        EXPECT_EQ(record.keys[0].code, (ButtonCode{0x00, 0x00, 0x00}));
        m_host.Advance(kFlushDelayMs);
        // One button report for each of the two changed buttons.
        EXPECT_EQ(Commands(), (std::vector<uint8_t>{kCommandButton, kCommandButton}));
        window.Exit();
    });
}

// The row of `popup` whose text is `text`, at its centre, in client coordinates.
ui::Point RowCentre(testing::HeadlessHost& host, ui::WindowHandle popup,
                    const std::u16string& text) {
    auto* menu = host.IsWindow(popup) ? dynamic_cast<ui::CWndPopup*>(host.Client(popup)) : nullptr;
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) {
        return {};
    }
    for (const ui::CWndPopup::Item& item : menu->Items()) {
        if (item.text == text) {
            return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
        }
    }
    ADD_FAILURE() << "no such row";
    return {};
}

TEST_F(MainWindowTest, TheFunctionMenuAndItsSubMenusChooseByMouse) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        const LanguageTable& language = window.Language();
        // The office row opens its sub-menu; Copy is chosen there.
        page.OpenFunctionMenu(2015);
        const ui::WindowHandle menu = page.FunctionMenu();
        ASSERT_TRUE(m_host.IsWindow(menu));
        const ui::Point office = RowCentre(m_host, menu, language.Text(31));
        m_host.MouseMove(menu, office.x, office.y);
        const ui::WindowHandle subMenu = page.OpenSubMenu();
        ASSERT_TRUE(m_host.IsWindow(subMenu));
        // Near the bottom of the screen the menus are moved up so that they fit.
        EXPECT_LE(m_host.GetWindowRect(menu).top + 314, m_host.WorkArea().bottom);
        mouse->ClearFrames();
        const ui::Point copy = RowCentre(m_host, subMenu, language.Text(60));
        m_host.MouseMove(subMenu, copy.x, copy.y);
        m_host.Click(subMenu, copy.x, copy.y);
        m_host.Advance(kFlushDelayMs);
        const ProfileRecord& record = window.Config().CurrentRecord();
        EXPECT_EQ(record.keys[2].name, language.Text(60));
        EXPECT_EQ(record.keys[2].code, (ButtonCode{0x70, 0x01, 0x06}));
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});
        EXPECT_FALSE(m_host.IsWindow(menu));
        EXPECT_FALSE(m_host.IsWindow(subMenu));

        // A DPI lock row stores the sub-menu's name, a hyphen and the value.
        page.OpenFunctionMenu(2016);
        const ui::Point lock = RowCentre(m_host, page.FunctionMenu(), language.Text(36));
        m_host.MouseMove(page.FunctionMenu(), lock.x, lock.y);
        const ui::Point value = RowCentre(m_host, page.OpenSubMenu(), u"400");
        m_host.MouseMove(page.OpenSubMenu(), value.x, value.y);
        m_host.Click(page.OpenSubMenu(), value.x, value.y);
        EXPECT_EQ(record.keys[3].name, language.Text(36) + u"-400");
        EXPECT_EQ(record.keys[3].code, (ButtonCode{0x50, 0x03, 0x00}));

        // A row without a sub-menu closes the open one.
        page.OpenFunctionMenu(2017);
        const ui::Point dpi = RowCentre(m_host, page.FunctionMenu(), language.Text(25));
        m_host.MouseMove(page.FunctionMenu(), dpi.x, dpi.y);
        const ui::WindowHandle dpiMenu = page.OpenSubMenu();
        EXPECT_TRUE(m_host.IsWindow(dpiMenu));
        const ui::Point right = RowCentre(m_host, page.FunctionMenu(), language.Text(21));
        m_host.MouseMove(page.FunctionMenu(), right.x, right.y);
        m_host.Advance(10);
        EXPECT_FALSE(m_host.IsWindow(dpiMenu));
        page.CloseMenus();
        window.Exit();
    });
}

TEST_F(MainWindowTest, TheKeyCombinationDialogStoresTheKeyPressedWithTheTickedBoxes) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        struct Case {
            const char* what;
            std::vector<int> ticked;
            std::vector<int> keys;
            bool changes;
            std::u16string name;
            ButtonCode code;
        };
        const Case cases[] = {
            {"Ctrl+Alt+Del",
             {pages::kIdShortcutCtrl, pages::kIdShortcutAlt},
             {0xA2, 0x2E},
             true,
             u"Ctrl+Alt+Del",
             {0x70, 0x05, 0x4C}},
            {"nothing", {}, {}, false, {}, {}},
            {"plain key",
             {pages::kIdShortcutCtrl, pages::kIdShortcutPlainKey},
             {0x41},
             true,
             u"A",
             {0x70, 0x00, 0x04}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const KeySlot before = window.Config().CurrentRecord().keys[3];
            int dialogs = 0;
            m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
                auto* dialog = dynamic_cast<pages::CShortcutDlg*>(host.Client(modal));
                ASSERT_NE(dialog, nullptr);
                ++dialogs;
                for (int id : c.ticked) {
                    auto* box = dynamic_cast<ui::CCheckButton*>(dialog->FindControl(id));
                    ASSERT_NE(box, nullptr);
                    box->SetChecked(1);
                }
                // Keys typed anywhere reach the dialog through its keyboard hook.
                for (int key : c.keys) {
                    host.KeyDown(key);
                    host.KeyUp(key);
                }
                host.DeliverPosted();
                dialog->OnOK();
            });
            page.OpenShortcutDialog(2016);
            EXPECT_EQ(dialogs, 1);
            const KeySlot& after = window.Config().CurrentRecord().keys[3];
            if (c.changes) {
                EXPECT_EQ(after.name, c.name);
                EXPECT_EQ(after.code, c.code);
            } else {
                EXPECT_EQ(after, before);
            }
        }
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app
