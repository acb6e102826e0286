// Functions chosen for the mouse's buttons in the main window: what is stored, shown and sent.
#include "pages/button_page.h"

#include <gtest/gtest.h>

#include "app/ostrel_dlg.h"
#include "assign/fire_key_values.h"
#include "main_window_fixture.h"
#include "model/macro_library.h"
#include "pages/fire_key_dlg.h"
#include "pages/macro_select_dlg.h"
#include "pages/shortcut_dlg.h"
#include "ui/attention_dlg.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/edit_show_list.h"
#include "ui/open_dialog_list.h"
#include "ui/progress_bar_dlg.h"
#include "ui/toolkit_context.h"
#include "ui/wnd_popup.h"

namespace ostrel::app {
namespace {

TEST_F(MainWindowTest, AChosenFunctionIsShownStoredAndSentInOneButtonReport) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        mouse->ClearFrames();
        // In these tests the first argument picks the button: 2013 pairs with keys[0], so 2015
        // pairs with keys[2], as the checks below show.
        page.ChooseFunction(2015, {u"Copy", {0x70, 0x01, 0x06}});
        // The button report goes out only once virtual time passes the flush delay, so the clock
        // is moved before Commands() is read.
        m_host.Advance(kFlushDelayMs);
        const ProfileRecord& record = window.Config().CurrentRecord();
        EXPECT_EQ(record.keys[2].name, u"Copy");
        EXPECT_EQ(record.keys[2].code, (ButtonCode{0x70, 0x01, 0x06}));
        EXPECT_EQ(page.GetControls().functions[2]->ValueText(), u"Copy");
        // Exactly one command reaches the mouse for one changed button, and no other report is
        // sent with it.
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});
        window.Exit();
    });
}

// Button 0 starts as the profile's only left click, so a choice that would remove the last left
// click is undone on the spot.
TEST_F(MainWindowTest, TakingTheOnlyLeftButtonBringsItBackAndShowsTheNoticeWithoutSending) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        ProfileRecord& record = window.Config().CurrentRecord();
        ASSERT_EQ(CountLeftButtons(record), 1u);
        ASSERT_EQ(record.keys[0].code, kLeftButtonCode);
        // Clearing the recorded frames first leaves only what this test's steps send in
        // Commands().
        mouse->ClearFrames();
        page.ChooseFunction(2013, {u"Off", {0x00, 0x00, 0x00}});
        // Both the stored code and the stored name are put back to the left click, not left as
        // Off.
        EXPECT_EQ(record.keys[0].code, kLeftButtonCode);
        EXPECT_EQ(record.keys[0].name, window.Language().Text(kTextLeftClick));
        EXPECT_EQ(page.GetControls().functions[0]->ValueText(),
                  window.Language().Text(kTextLeftClick));
        // The notice is not shown at once; it waits for kLeftClickNoticeDelayMs, so no modal run
        // has happened yet.
        EXPECT_EQ(otherModalRuns, 0);
        m_host.Advance(pages::kLeftClickNoticeDelayMs);
        EXPECT_EQ(otherModalRuns, 1);  // the notice, once
        // A further second of virtual time must not repeat the notice.
        m_host.Advance(1000);
        EXPECT_EQ(otherModalRuns, 1);
        // The undone choice changes nothing on the device, so nothing is sent even after the
        // delay.
        EXPECT_TRUE(Commands().empty());

        // With the left button on a second button the first may change.
        page.ChooseFunction(2014, {u"Left", kLeftButtonCode});
        // Button 1 now also holds the left click, so button 0 is no longer the only one and Off is
        // kept.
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
            // Integer halves of the item rectangle: a row from left 10 to right 31 and top 40 to
            // bottom 60 gives the point (20, 50).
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
        // Hovering the row, with no click, is what opens its sub-menu, which OpenSubMenu then
        // hands back.
        m_host.MouseMove(menu, office.x, office.y);
        const ui::WindowHandle subMenu = page.OpenSubMenu();
        ASSERT_TRUE(m_host.IsWindow(subMenu));
        // Near the bottom of the screen the menus are moved up so that they fit.
        EXPECT_LE(m_host.GetWindowRect(menu).top + 314, m_host.WorkArea().bottom);
        mouse->ClearFrames();
        const ui::Point copy = RowCentre(m_host, subMenu, language.Text(60));
        m_host.MouseMove(subMenu, copy.x, copy.y);
        // The pointer is moved onto the row before the click, as a real mouse would, so the row is
        // highlighted when the click lands.
        m_host.Click(subMenu, copy.x, copy.y);
        m_host.Advance(kFlushDelayMs);
        const ProfileRecord& record = window.Config().CurrentRecord();
        EXPECT_EQ(record.keys[2].name, language.Text(60));
        EXPECT_EQ(record.keys[2].code, (ButtonCode{0x70, 0x01, 0x06}));
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});
        // Choosing in the sub-menu closes both popups, the sub-menu and the menu that opened it.
        EXPECT_FALSE(m_host.IsWindow(menu));
        EXPECT_FALSE(m_host.IsWindow(subMenu));

        // A DPI lock row stores the sub-menu's name, a hyphen and the value.
        page.OpenFunctionMenu(2016);
        // page.FunctionMenu() is read again for each call because this is a new menu, opened for
        // keys[3]; the old handle is dead.
        const ui::Point lock = RowCentre(m_host, page.FunctionMenu(), language.Text(36));
        m_host.MouseMove(page.FunctionMenu(), lock.x, lock.y);
        const ui::Point value = RowCentre(m_host, page.OpenSubMenu(), u"400");
        m_host.MouseMove(page.OpenSubMenu(), value.x, value.y);
        m_host.Click(page.OpenSubMenu(), value.x, value.y);
        // The stored name joins the sub-menu row's text, a hyphen and the chosen row's text, here
        // giving the lock text followed by "-400".
        EXPECT_EQ(record.keys[3].name, language.Text(36) + u"-400");
        EXPECT_EQ(record.keys[3].code, (ButtonCode{0x50, 0x03, 0x00}));

        // A row without a sub-menu closes the open one.
        page.OpenFunctionMenu(2017);
        const ui::Point dpi = RowCentre(m_host, page.FunctionMenu(), language.Text(25));
        m_host.MouseMove(page.FunctionMenu(), dpi.x, dpi.y);
        // Hovering the DPI row opens its sub-menu, which is checked to be alive before the pointer
        // moves away.
        const ui::WindowHandle dpiMenu = page.OpenSubMenu();
        EXPECT_TRUE(m_host.IsWindow(dpiMenu));
        const ui::Point right = RowCentre(m_host, page.FunctionMenu(), language.Text(21));
        m_host.MouseMove(page.FunctionMenu(), right.x, right.y);
        // The sub-menu is closed only after a short spell of virtual time, not at the moment the
        // pointer reaches the row without one.
        m_host.Advance(10);
        EXPECT_FALSE(m_host.IsWindow(dpiMenu));
        // Closes the main menu that is still open, so no popup is left when the window exits.
        page.CloseMenus();
        window.Exit();
    });
}

// Clicks the drop-down of button `n` with the mouse and chooses the function menu's row `text`.
void ChooseByMouse(testing::HeadlessHost& host, COstrelDlg& window, size_t n,
                   const std::u16string& text) {
    pages::ButtonPage& page = window.Pages().Buttons();
    // The drop-down's bounds are in the main window's client coordinates, the same space that
    // MouseMove and Click use with window.Handle().
    const ui::Rect r = page.GetControls().functions[n]->GetBounds();
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;
    host.MouseMove(window.Handle(), x, y);
    host.Click(window.Handle(), x, y);
    const ui::WindowHandle menu = page.FunctionMenu();
    ASSERT_TRUE(host.IsWindow(menu));
    const ui::Point row = RowCentre(host, menu, text);
    host.MouseMove(menu, row.x, row.y);
    host.Click(menu, row.x, row.y);
    // Handling the posted messages lets the chosen row take effect and the menu close before the
    // check that the menu is gone.
    host.DeliverPosted();
    EXPECT_FALSE(host.IsWindow(menu));
}

TEST_F(MainWindowTest, EachFunctionDropDownOpensTheMenuOfItsOwnButton) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        const std::u16string disable = window.Language().Text(34);
        ProfileRecord& record = window.Config().CurrentRecord();
        const ButtonCode disabled{kCodeDisabled, 0x00, 0x00};
        // Starts at 1 because button 0 holds the only left click, and disabling it would be undone
        // instead of stored.
        for (size_t n = 1; n < page.GetControls().functions.size(); ++n) {
            SCOPED_TRACE(n);
            // A full copy of every slot, so each one not chosen can be compared with its earlier
            // self.
            const auto before = record.keys;
            ChooseByMouse(m_host, window, n, disable);
            for (size_t k = 0; k < record.keys.size(); ++k) {
                if (k == n) {
                    EXPECT_EQ(record.keys[k].code, disabled);
                } else {
                    // The menu opened through button n's drop-down must change only slot n; any
                    // other slot that differs points to the wrong button's menu.
                    EXPECT_EQ(record.keys[k], before[k]) << "button " << k;
                }
            }
        }
        // The first button holds the only left click until another takes it.
        page.ChooseFunction(2014, {u"Left", kLeftButtonCode});
        ChooseByMouse(m_host, window, 0, disable);
        EXPECT_EQ(record.keys[0].code, disabled);
        window.Exit();
    });
}

TEST_F(MainWindowTest, TheKeyCombinationDialogStoresTheKeyPressedWithTheTickedBoxes) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        // One key-combination case: the boxes to tick, the keys to press, whether the slot should
        // change, and if so the name and code it should then hold.
        struct Case {
            const char* what;
            std::vector<int> ticked;
            std::vector<int> keys;
            bool changes;
            std::u16string name;
            ButtonCode code;
        };
        // The "nothing" case ticks no box and presses no key, and OK must then leave keys[3]
        // exactly as it was.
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
            // A copy, not a reference, so it keeps the slot's state from before the dialog changes
            // it.
            const KeySlot before = window.Config().CurrentRecord().keys[3];
            int dialogs = 0;
            // The handler runs while the dialog's modal run is open; a failed ASSERT inside it
            // returns only from this lambda.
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
                    // 0xA2 and 0x2E are the Windows virtual-key codes for the left Ctrl and Delete
                    // keys; they go to the host, not to the dialog, as the comment above explains.
                    host.KeyDown(key);
                    host.KeyUp(key);
                }
                // The hook's results arrive as posted messages, so they are delivered before OnOK
                // reads the dialog's state.
                host.DeliverPosted();
                dialog->OnOK();
            });
            page.OpenShortcutDialog(2016);
            // Exactly one modal run per case, so the dialog was opened once and nothing else ran
            // modally.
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

// The centre of a dialog's control, in its client coordinates.
ui::Point ControlCentre(const ui::CDlgBase& dialog, int id) {
    // Like RowCentre, a missing control records a failure and yields the origin, so the test
    // carries on.
    const ui::CControlBase* control = dialog.FindControl(id);
    EXPECT_NE(control, nullptr);
    if (control == nullptr) {
        return {};
    }
    const ui::Rect r = control->GetBounds();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Ends a modal run that is not the dialog under test: a message box (its text noted) or the
// progress of a send that the virtual time let start.
bool EndedAsSideWindow(testing::HeadlessHost& host, ui::WindowHandle modal,
                       std::vector<std::u16string>& notices) {
    if (auto* box = dynamic_cast<ui::CAttentionDlg*>(host.Client(modal))) {
        notices.push_back(box->Message());
    } else if (dynamic_cast<ui::CProgressBarDlg*>(host.Client(modal)) == nullptr) {
        return false;
    }
    // Each side window is ended with OK so that control goes back to the dialog that raised it.
    host.EndModal(modal, ui::kIdOk);
    return true;
}

constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkA = 0x41;

// Virtual-key codes of the digits of `text`.
std::vector<int> DigitKeys(const char* text) {
    std::vector<int> keys;
    for (const char* c = text; *c != 0; ++c) {
        keys.push_back(*c);
    }
    return keys;
}

TEST_F(MainWindowTest, TheFireKeyDialogStoresValidValuesAndRefusesTheOthersWithTheirNotice) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        const LanguageTable& language = window.Language();
        // One fire-key case: the keys typed into each field, the notices expected, the texts the
        // two fields should show, and the stored code, or none when OK must be refused.
        struct Case {
            const char* what;
            std::vector<int> firstKeys;
            std::vector<int> secondKeys;
            // Notices shown before OK is clicked (typing and the clamp timer), then by OK.
            std::vector<size_t> noticesBeforeOk;
            std::optional<size_t> okNotice;
            std::u16string firstShown;
            std::u16string secondShown;
            std::optional<ButtonCode> stored;
        };
        // Stored codes hold the two field values in their second and third bytes: 20 and a clamped
        // 300 give {0x30, 0x14, 0xFF}, because 20 is 0x14 and the clamp makes 255, which is 0xFF.
        const Case cases[] = {
            {"first value 5 is the lowest taken, an empty second is 0",
             DigitKeys("5"),
             {},
             {},
             std::nullopt,
             u"5",
             u"",
             ButtonCode{0x30, 0x05, 0x00}},
            {"first value 4 is refused and the dialog stays",
             DigitKeys("4"),
             DigitKeys("3"),
             {},
             kTextFirstFireValueRange,
             u"4",
             u"3",
             std::nullopt},
            {"both at their highest",
             DigitKeys("255"),
             DigitKeys("255"),
             {},
             std::nullopt,
             u"255",
             u"255",
             ButtonCode{0x30, 0xFF, 0xFF}},
            {"300 in the second field becomes 255 on the timer, with its notice",
             DigitKeys("20"),
             DigitKeys("300"),
             {kTextSecondFireValueRange},
             std::nullopt,
             u"20",
             u"255",
             ButtonCode{0x30, 0x14, 0xFF}},
            {"256 in the first field becomes 255 on the timer, with its notice",
             DigitKeys("256"),
             DigitKeys("1"),
             {kTextFirstFireValueRange},
             std::nullopt,
             u"255",
             u"1",
             ButtonCode{0x30, 0xFF, 0x01}},
            {"a letter is refused with the digits notice; Enter and Escape do nothing",
             {0x37, kVkA, kVkReturn, kVkEscape},
             {0x08, 0x32},
             {kTextDigitsOnly},
             std::nullopt,
             u"7",
             u"2",
             ButtonCode{0x30, 0x07, 0x02}},
            {"backspace takes the last digit off",
             {0x39, 0x08, 0x36},
             {},
             {},
             std::nullopt,
             u"6",
             u"",
             ButtonCode{0x30, 0x06, 0x00}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A copy of keys[4], taken before the dialog, for the refused cases to compare with.
            const KeySlot before = window.Config().CurrentRecord().keys[4];
            std::vector<std::u16string> notices;
            bool okRefusedAndStayed = false;
            m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
                // Notices and progress windows open their own modal runs and so come back through
                // this handler; they are ended at once and the dialog's own steps are skipped.
                if (EndedAsSideWindow(host, modal, notices)) {
                    return;
                }
                auto* dialog = dynamic_cast<pages::CFireKeyDlg*>(host.Client(modal));
                ASSERT_NE(dialog, nullptr);
                // The first field is the active one when the dialog opens, so these keys go to it.
                for (int key : c.firstKeys) {
                    host.KeyDown(key);
                }
                // Tab must move input to the second field, which ActiveField reports as 1.
                host.KeyDown(kVkTab);
                EXPECT_EQ(dialog->ActiveField(), 1u);
                for (int key : c.secondKeys) {
                    host.KeyDown(key);
                }
                // Letting the clamp timer run is what turns 256 or 300 into 255 and raises the
                // range notice before OK is pressed.
                host.Advance(pages::kFireFieldClampMs);
                // Neither Enter, Escape nor the timer may end the dialog; only OK or Cancel end
                // it.
                EXPECT_FALSE(host.PendingEndCode(modal).has_value()) << "only OK or Cancel end it";
                ASSERT_EQ(notices.size(), c.noticesBeforeOk.size());
                for (size_t n = 0; n < notices.size(); ++n) {
                    EXPECT_EQ(notices[n], language.Text(c.noticesBeforeOk[n]));
                }
                EXPECT_EQ(dialog->FieldText(0), c.firstShown);
                EXPECT_EQ(dialog->FieldText(1), c.secondShown);
                const ui::Point ok = ControlCentre(*dialog, ui::kIdOkButton);
                host.Click(modal, ok.x, ok.y);
                // A refused OK adds exactly one notice and must leave the dialog open; Cancel then
                // ends it so that nothing is stored.
                if (c.okNotice) {
                    ASSERT_EQ(notices.size(), c.noticesBeforeOk.size() + 1);
                    EXPECT_EQ(notices.back(), language.Text(*c.okNotice));
                    okRefusedAndStayed = !host.PendingEndCode(modal).has_value();
                    const ui::Point cancel = ControlCentre(*dialog, ui::kIdCancelButton);
                    host.Click(modal, cancel.x, cancel.y);
                }
            });
            mouse->ClearFrames();
            page.OpenFireKeyDialog(2017);
            // The report is sent only after the flush delay, so time is moved on before checking
            // what was sent.
            m_host.Advance(kFlushDelayMs);
            const KeySlot& after = window.Config().CurrentRecord().keys[4];
            if (c.stored) {
                // Every stored fire key gets the same fire-key name, whatever its values.
                EXPECT_EQ(after.name, language.Text(kTextFireKey));
                EXPECT_EQ(after.code, *c.stored);
                EXPECT_EQ(page.GetControls().functions[4]->ValueText(),
                          language.Text(kTextFireKey));
                EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});
            } else {
                // Both refused-case conditions are needed: the dialog stayed open after OK, and
                // the slot and the device were left alone.
                EXPECT_TRUE(okRefusedAndStayed);
                EXPECT_EQ(after, before);
                EXPECT_TRUE(Commands().empty());
            }
        }
        window.Exit();
    });
}

TEST_F(MainWindowTest, AClickOnAFireKeyFieldSendsTheKeysThere) {
    Run([&](COstrelDlg& window) {
        // Each click on a field makes that field take the keys that follow, whatever Tab order
        // would pick.
        m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
            auto* dialog = dynamic_cast<pages::CFireKeyDlg*>(host.Client(modal));
            ASSERT_NE(dialog, nullptr);
            const ui::Point second = ControlCentre(*dialog, pages::kIdFireSecondField);
            host.Click(modal, second.x, second.y);
            // 0x39 and 0x38 are the digit keys 9 and 8.
            host.KeyDown(0x39);
            const ui::Point first = ControlCentre(*dialog, pages::kIdFireFirstField);
            host.Click(modal, first.x, first.y);
            host.KeyDown(0x38);
            EXPECT_EQ(dialog->FieldText(0), u"8");
            EXPECT_EQ(dialog->FieldText(1), u"9");
            const ui::Point close = ControlCentre(*dialog, ui::kIdCloseButton);
            host.Click(modal, close.x, close.y);
            // The close button ends the dialog with the cancel code.
            EXPECT_EQ(host.PendingEndCode(modal), ui::kIdCancel);
        });
        window.Pages().Buttons().OpenFireKeyDialog(2016);
        // After the cancel, keys[3] must still hold a mouse-button code, so the typed values were
        // not stored.
        EXPECT_EQ(window.Config().CurrentRecord().keys[3].code[0], kCodeMouseButton);
        window.Exit();
    });
}

TEST_F(MainWindowTest, EachButtonDialogClosesFromItsCornerButtonOrTheExitWithoutAChange) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        // The three dialogs that keys[3] can open, each run twice below: once closed by the exit
        // path and once by its close button.
        const struct {
            const char* what;
            std::function<void()> open;
        } dialogs[] = {
            {"key combination", [&] { page.OpenShortcutDialog(2016); }},
            {"fire key", [&] { page.OpenFireKeyDialog(2016); }},
            {"macro selection", [&] { page.OpenMacroDialog(2016); }},
        };
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.what);
            const KeySlot before = window.Config().CurrentRecord().keys[3];
            std::optional<int> ended;
            // The program's exit closes every dialog on the open list: it ends the modal run.
            m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
                // Closing every dialog on the open list is what the program's exit does, so this
                // alone must end the modal run.
                ui::Toolkit().OpenDialogs().CloseAll(host);
                host.DeliverPosted();
                ended = host.PendingEndCode(modal);
                // If the dialog did not end, `ended` stays empty and the run is ended by hand, so
                // the open call can return and the check below reports the miss.
                if (!ended) {
                    host.EndModal(modal, ui::kIdCancel);
                }
            });
            d.open();
            EXPECT_EQ(ended, ui::kIdCancel);
            ended.reset();
            m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
                auto* dialog = dynamic_cast<ui::CDlgBase*>(host.Client(modal));
                ASSERT_NE(dialog, nullptr);
                // Nothing drawn over the corner takes its click.
                const ui::Point close = ControlCentre(*dialog, ui::kIdCloseButton);
                // The click goes to the close button's centre; it must reach that button and not
                // some control drawn over it.
                host.Click(modal, close.x, close.y);
                ended = host.PendingEndCode(modal);
                if (!ended) {
                    host.EndModal(modal, ui::kIdCancel);
                }
            });
            d.open();
            EXPECT_EQ(ended, ui::kIdCancel);
            // Neither way of closing may change keys[3].
            EXPECT_EQ(window.Config().CurrentRecord().keys[3], before);
        }
        window.Exit();
    });
}

// A library with a closed folder on the first row and a macro of one A press and release on the
// second.
MacroRecord PlaceTestMacros(MacroLibrary& library) {
    // Starts from an empty library, so row 0 is the folder and row 1 the macro in the selection
    // list.
    library.Clear();
    EXPECT_TRUE(library.Place(MacroLocation::Top(0), MacroItem::Folder(u"Folder")));
    MacroRecord macro;
    macro.name = u"Type A";
    // One press and one release of the same key code, which is why eventCount is 2.
    InsertAction(macro, 0, MakeKeyAction(0x04, false));
    InsertAction(macro, 1, MakeKeyAction(0x04, true));
    macro.eventCount = 2;
    macro.loopMode = kLoopUntilReleased;
    // Takes the library's next identifier and then advances it, so each macro placed this way gets
    // its own identifier.
    macro.identifier = library.nextIdentifier++;
    EXPECT_TRUE(library.Place(MacroLocation::Top(1), MacroItem::Macro(macro)));
    // Returns the copy held at Top(1) in the library rather than the local record, so its fields
    // match what the dialog will bind.
    return library.At(MacroLocation::Top(1))->macro;
}

// The centre of list row `row` of the macro selection, in the dialog's client coordinates.
ui::Point ListRow(const pages::CMacroSelectDlg& dialog, int row) {
    const ui::Rect r = dialog.List()->GetBounds();
    const int rowPixels = ui::Scaled(ui::CEditShowList::kRowHeight);
    // Rows are one scaled row height tall from the list's top: with 20-pixel rows, row 1 is
    // centred at top + 30.
    return {(r.left + r.right) / 2, r.top + row * rowPixels + rowPixels / 2};
}

TEST_F(MainWindowTest, TheMacroSelectionBindsTheClickedMacroAndRefusesFoldersAndNothing) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        const LanguageTable& language = window.Language();
        ASSERT_NE(page.Library(), nullptr);
        MacroLibrary& library = *page.Library();
        const MacroRecord macro = PlaceTestMacros(library);
        // With nothing selected, the first OK meets the select-first notice.
        library.selection = MacroLocation::Nothing();

        std::vector<std::u16string> notices;
        bool stayedOnRefusals = false;
        m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
            if (EndedAsSideWindow(host, modal, notices)) {
                return;
            }
            auto* dialog = dynamic_cast<pages::CMacroSelectDlg*>(host.Client(modal));
            ASSERT_NE(dialog, nullptr);
            const ui::Point ok = ControlCentre(*dialog, ui::kIdOkButton);
            // OK with nothing selected is refused with a notice, and the dialog stays open.
            host.Click(modal, ok.x, ok.y);  // nothing selected
            const ui::Point folder = ListRow(*dialog, 0);
            // Clicking a folder row selects it in the library, but OK on a folder is refused with
            // the same notice.
            host.Click(modal, folder.x, folder.y);
            EXPECT_EQ(library.selection, MacroLocation::Top(0));
            host.Click(modal, ok.x, ok.y);
            // Both refusals must leave the dialog open, so no end code is pending yet.
            stayedOnRefusals = !host.PendingEndCode(modal).has_value();
            const ui::Point row = ListRow(*dialog, 1);
            host.Click(modal, row.x, row.y);
            EXPECT_EQ(library.selection, MacroLocation::Top(1));
            host.Click(modal, ok.x, ok.y);
            // Only with a macro selected does OK end the dialog, with the OK code.
            EXPECT_EQ(host.PendingEndCode(modal), ui::kIdOk);
        });
        mouse->ClearFrames();
        page.OpenMacroDialog(2016);
        m_host.Advance(kFlushDelayMs);

        EXPECT_TRUE(stayedOnRefusals);
        // Exactly two notices, one for each refusal, and both the select-first text.
        EXPECT_EQ(notices, (std::vector<std::u16string>(2, language.Text(kTextSelectMacroFirst))));
        const KeySlot& bound = window.Config().CurrentRecord().keys[3];
        EXPECT_EQ(bound.name, language.Text(kTextMacroPrefix) + u"Type A");
        EXPECT_EQ(page.GetControls().functions[3]->ValueText(), bound.name);
        // The slot is tied to the macro by its library identifier, and it carries the macro's two
        // actions.
        EXPECT_EQ(bound.MacroKeyIndex, macro.identifier);
        EXPECT_EQ(bound.macro.actionCount, 2u);
        // The slot assignment gave it device slot 1 with the macro's loop mode.
        EXPECT_EQ(bound.code, (ButtonCode{0x90, (kLoopUntilReleased << 4) | 1, 0x00}));
        // One button report and the macro's packets, nothing else.
        const std::vector<uint8_t> commands = Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), kCommandButton), 1);
        // Every command other than the single button report is a macro packet, and at least one
        // macro packet is sent.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), kCommandMacro),
                  static_cast<std::ptrdiff_t>(commands.size() - 1));
        EXPECT_GT(commands.size(), 1u);
        // The macro was written to device slot 1, and the simulated mouse recorded no breach of
        // its rules.
        EXPECT_FALSE(mouse->Config().macros[1].empty());
        EXPECT_TRUE(mouse->Violations().empty());
        window.Exit();
    });
}

TEST_F(MainWindowTest, TheBindingCoversAMacroGoneTheLeftButtonAndAClosedDialog) {
    Run([&](COstrelDlg& window) {
        pages::ButtonPage& page = window.Pages().Buttons();
        const LanguageTable& language = window.Language();
        MacroLibrary& library = *page.Library();
        PlaceTestMacros(library);
        ProfileRecord& record = window.Config().CurrentRecord();

        // The selection names a place the macro has left: the button is disabled.
        library.selection = MacroLocation::Top(7);
        mouse->ClearFrames();
        page.BindSelectedMacro(2017);
        m_host.Advance(kFlushDelayMs);
        // A selection that leads to no macro disables the button, with the disable name and an
        // all-zero code, and still sends its one report.
        EXPECT_EQ(record.keys[4].name, language.Text(kTextDisable));
        EXPECT_EQ(record.keys[4].code, (ButtonCode{0x00, 0x00, 0x00}));
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandButton});

        // A macro on the only left button gives the left button back, with the notice.
        library.selection = MacroLocation::Top(1);
        ASSERT_EQ(CountLeftButtons(record), 1u);
        mouse->ClearFrames();
        // Binding the macro to button 0, which holds the only left click, is undone the same way
        // as a menu choice.
        page.BindSelectedMacro(2013);
        EXPECT_EQ(record.keys[0].code, kLeftButtonCode);
        EXPECT_EQ(record.keys[0].name, language.Text(kTextLeftClick));
        m_host.Advance(pages::kLeftClickNoticeDelayMs);
        // The left-click notice is the only other modal run, and nothing is sent to the mouse.
        EXPECT_EQ(otherModalRuns, 1);
        EXPECT_TRUE(Commands().empty());

        // Closing the selection binds nothing, whatever it selected.
        const KeySlot before = record.keys[5];
        m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
            auto* dialog = dynamic_cast<pages::CMacroSelectDlg*>(host.Client(modal));
            ASSERT_NE(dialog, nullptr);
            // Selecting the macro row first shows that closing ignores even a valid selection.
            const ui::Point row = ListRow(*dialog, 1);
            host.Click(modal, row.x, row.y);
            const ui::Point close = ControlCentre(*dialog, ui::kIdCloseButton);
            host.Click(modal, close.x, close.y);
        });
        page.OpenMacroDialog(2018);
        // Closing binds nothing, so keys[5] is unchanged.
        EXPECT_EQ(record.keys[5], before);
        window.Exit();
    });
}

TEST_F(MainWindowTest, TheMacroSelectionScrollsALongLibraryByWheelAndBar) {
    Run([&](COstrelDlg& window) {
        MacroLibrary& library = *window.Pages().Buttons().Library();
        library.Clear();
        // 40 macros at the top level, named from their index: n = 0 is "MAa", n = 25 is "MZa", n =
        // 26 is "MAb".
        for (int32_t n = 0; n < 40; ++n) {
            MacroRecord macro;
            macro.name = u"M" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26)) +
                         std::u16string(1, static_cast<char16_t>(u'a' + n / 26));
            macro.identifier = library.nextIdentifier++;
            ASSERT_TRUE(library.Place(MacroLocation::Top(n), MacroItem::Macro(macro)));
        }
        library.selection = MacroLocation::Nothing();
        m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
            auto* dialog = dynamic_cast<pages::CMacroSelectDlg*>(host.Client(modal));
            ASSERT_NE(dialog, nullptr);
            const ui::Point inList = ListRow(*dialog, 0);
            // One notch down scrolls the list so that row 3 is the first one shown.
            host.Wheel(modal, -ui::kWheelDelta, inList.x, inList.y);
            EXPECT_EQ(dialog->List()->FirstVisibleRow(), 3);
            // Ten notches up go past the start and stop at row 0.
            host.Wheel(modal, 10 * ui::kWheelDelta, inList.x, inList.y);
            EXPECT_EQ(dialog->List()->FirstVisibleRow(), 0);
            // Far down the bar stops at the last page.
            dialog->ScrollTo(1000);
            // The furthest first row expected after ScrollTo(1000) is the row count less the rows
            // that fit, plus one: with 40 rows and 12 that fit, 29.
            const int last = dialog->List()->RowCount() - dialog->List()->RowsThatFit() + 1;
            EXPECT_EQ(dialog->List()->FirstVisibleRow(), last);
            // The row under the pointer after scrolling is the one selected.
            host.Click(modal, inList.x, inList.y);
            EXPECT_EQ(library.selection, MacroLocation::Top(last));
            const ui::Point close = ControlCentre(*dialog, ui::kIdCloseButton);
            // Closing with the close button leaves the scrolled selection unbound.
            host.Click(modal, close.x, close.y);
        });
        window.Pages().Buttons().OpenMacroDialog(2016);
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app
