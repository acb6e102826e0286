// The profile commands of the main window: add, rename, remove, import and export, from the
// buttons, the profile list and the action menu, with the dialogs stubbed.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_pages.h"
#include "base/utf.h"
#include "main_window_fixture.h"
#include "pages/desktop_dialogs.h"
#include "pages/profile_dialogs.h"
#include "pages/profile_name_dlg.h"
#include "profile/profile_file.h"
#include "ui/attention_dlg.h"
#include "ui/dlg_base.h"
#include "ui/edit_box.h"
#include "ui/image_button.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/wnd_popup.h"

namespace ostrel::app {
namespace {

using pages::ProfilePage;

// Answers the commands' questions from queues and keeps the messages.
class FakeDialogs : public pages::ProfileDialogs {
public:
    // Each AskName call takes the next queued answer. An empty queue answers like a cancel. A
    // queued nullopt is also a cancel, and a queued empty string is an empty name.
    std::deque<std::optional<std::u16string>> names;
    // Returned as they are by the two file choosers; `titles` keeps each chooser's title in call
    // order.
    std::optional<fs::path> importFile, exportFile;
    // `messages` keeps the text of every ShowMessage call; the title is not kept.
    std::vector<std::u16string> messages, titles;

    std::optional<std::u16string> AskName(bool, const std::u16string&) override {
        if (names.empty()) {
            return std::nullopt;
        }
        auto name = names.front();
        names.pop_front();
        return name;
    }
    std::optional<fs::path> ChooseFileToImport(const std::u16string& title) override {
        titles.push_back(title);
        return importFile;
    }
    std::optional<fs::path> ChooseFileToExport(const std::u16string& title) override {
        titles.push_back(title);
        return exportFile;
    }
    void ShowMessage(const std::u16string&, const std::u16string& text) override {
        messages.push_back(text);
    }
};

// The desktop's file dialogs stubbed: the file chosen.
class FakeDesktop : public pages::DesktopDialogs {
public:
    // Both choosers return `file`. `lastFilter` keeps the filter from the latest call, and the
    // export test checks it.
    std::optional<fs::path> file;
    std::u16string lastFilter;

    std::optional<fs::path> ChooseFileToOpen(ui::WindowHandle, const std::u16string&,
                                             const std::u16string& filter) override {
        lastFilter = filter;
        return file;
    }
    std::optional<fs::path> ChooseFileToSave(ui::WindowHandle, const std::u16string&,
                                             const std::u16string& filter,
                                             const std::u16string&) override {
        lastFilter = filter;
        return file;
    }
};

// Reads the whole file as raw bytes, so a slot file can be compared byte for byte before and after
// an import.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProfileCommandsTest : public MainWindowTest {
protected:
    // The first ProfileShowCount entries are the shown slots and the rest are hidden. For example,
    // removing slot 1 from {0,1,2,3,4} gives {0,2,3,4,1}.
    std::vector<size_t> ShowList(COstrelDlg& window) {
        std::vector<size_t> list;
        for (size_t n = 0; n < kProfileCount; ++n) {
            list.push_back(window.Config().ProfileShowList(n));
        }
        return list;
    }

    std::u16string Name(COstrelDlg& window, size_t slot) {
        return At(window.Config().Profile(slot).settings, ProfileSetting::ProfileName).value;
    }

    // Clicks the centre of the control with this id in the main window's pages. The Find result is
    // used with no null check, so the id must exist.
    void ClickOn(COstrelDlg& window, int id) {
        const ui::Rect r = window.Pages().Controls().Find<ui::CControlBase>(id)->GetBounds();
        m_host.Click(window.Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // Clicks (or right-clicks) the row of the topmost popup whose text is `text`.
    void ChooseRow(const std::u16string& text, bool right = false) {
        ASSERT_FALSE(m_host.OpenPopups().empty());
        // The last open popup is taken as the topmost one.
        const ui::WindowHandle popup = m_host.OpenPopups().back();
        const auto* client = dynamic_cast<ui::CWndPopup*>(m_host.Client(popup));
        ASSERT_NE(client, nullptr);
        for (const auto& item : client->Items()) {
            if (item.text == text) {
                const int x = (item.rect.left + item.rect.right) / 2;
                const int y = (item.rect.top + item.rect.bottom) / 2;
                // The pointer moves onto the row's centre first. A right click then sends only a
                // button-up, while a left click sends both down and up.
                m_host.MouseMove(popup, x, y);
                if (right) {
                    m_host.RButtonUp(popup, x, y);
                } else {
                    m_host.LButtonDown(popup, x, y);
                    m_host.LButtonUp(popup, x, y);
                }
                return;
            }
        }
        // A missing row fails the test but lets it go on running.
        ADD_FAILURE() << "no row " << ::testing::PrintToString(text);
    }

    // Each test attaches these through SetDialogs before it calls a command.
    FakeDialogs dialogs;
};

TEST_F(ProfileCommandsTest, RemovingAndAddingFollowTheShowList) {
    const fs::path configFile = m_data.Path() / "config" / "config.ini";
    Run([&](COstrelDlg& window) {
        ProfilePage& page = window.Pages().Profiles();
        page.SetDialogs(dialogs);
        ConfigStore& config = window.Config();
        // At start, three of the five slots are shown, in slot order.
        EXPECT_EQ(config.ProfileShowCount(), 3u);
        EXPECT_EQ(ShowList(window), (std::vector<size_t>{0, 1, 2, 3, 4}));

        // Removing slot 1 moves it to the end of the show list and hides one tab. config.ini is
        // saved at once with slot 1 in the last place.
        page.RemoveProfile(1);
        EXPECT_EQ(ShowList(window), (std::vector<size_t>{0, 2, 3, 4, 1}));
        EXPECT_EQ(config.ProfileShowCount(), 2u);
        EXPECT_EQ(window.Pages().Controls().Find<ui::CTabControl>(2050)->Visible(), 0);
        const auto saved = ReadTextFile(configFile);
        ASSERT_TRUE(saved);
        EXPECT_NE(std::find(saved->begin(), saved->end(), u"ProfileShowList4=1"), saved->end());

        // Slot 3 is offered next and takes the defaults under the new name.
        At(config.Profile(3).settings, ProfileSetting::KeyDebounce).value = u"30";
        dialogs.names = {u"Fresh"};
        page.AddProfile();
        EXPECT_EQ(config.ProfileShowCount(), 3u);
        EXPECT_EQ(Name(window, 3), u"Fresh");
        EXPECT_EQ(At(config.Profile(3).settings, ProfileSetting::KeyDebounce).value, u"12");
        EXPECT_EQ(window.Pages().Controls().Find<ui::CTabControl>(2052)->GetText(), u"Fresh");
        EXPECT_EQ(config.CurrentProfile(), 0u) << "the current profile stays";

        // Cancelled or empty: nothing changes.
        for (const std::optional<std::u16string>& answer :
             {std::optional<std::u16string>(), std::optional<std::u16string>(u"")}) {
            dialogs.names = {answer};
            page.AddProfile();
            EXPECT_EQ(config.ProfileShowCount(), 3u);
        }
        // Neither the cancel nor the empty name shows a message.
        EXPECT_TRUE(dialogs.messages.empty());
        window.Exit();
    });
}

TEST_F(ProfileCommandsTest, RefusalsShowTheirMessageAndChangeNothing) {
    const struct {
        const char* name;
        size_t shown;
        bool add;  // else remove the current profile
        std::u16string message;
    } cases[] = {
        {"add with five shown", 5, true, u"No more profiles can be added (at most 5)."},
        {"remove the current profile", 3, false, u"The active profile cannot be removed."},
    };
    Run([&](COstrelDlg& window) {
        ProfilePage& page = window.Pages().Profiles();
        page.SetDialogs(dialogs);
        ConfigStore& config = window.Config();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The shown count is forced here, so adding with five shown hits the limit.
            config.SetProfileShowCount(c.shown);
            dialogs.messages.clear();
            // A name is queued, so a refused add cannot be put down to a cancelled dialog.
            dialogs.names = {u"Never"};
            const auto before = ShowList(window);
            const ProfileRecord current = config.CurrentRecord();
            if (c.add) {
                page.AddProfile();
            } else {
                page.RemoveProfile(config.CurrentProfile());
            }
            EXPECT_EQ(dialogs.messages, std::vector<std::u16string>{c.message});
            EXPECT_EQ(config.ProfileShowCount(), c.shown);
            EXPECT_EQ(ShowList(window), before);
            // The current profile's record is unchanged by either refusal.
            EXPECT_EQ(config.CurrentRecord(), current);
        }
        window.Exit();
    });
}

TEST_F(ProfileCommandsTest, TheNameDialogsRefuseAnEmptyNameAndReturnTheTypedOne) {
    // What the user does in each name dialog, in turn; the text it showed when it opened.
    std::deque<std::function<void(ui::WindowHandle)>> users;
    std::vector<std::u16string> opened, boxes;
    // End plus 40 backspaces empties the box before typing. A name longer than 40 would be only
    // partly cleared.
    auto clearAndEnter = [&](const std::u16string& text) {
        m_host.KeyDown(ui::kVkEnd);
        for (size_t n = 0; n < 40; ++n) {
            m_host.KeyDown(ui::kVkBack);
        }
        m_host.TypeText(text);
        m_host.KeyDown(ui::kVkReturn);
    };
    // The skins, so that the pictures the buttons keep show.
    fs::create_directory_symlink(OSTREL_SKINS_DIR, m_folder.Path() / "skins");
    Run([&](COstrelDlg& window) {
        // Runs for each modal dialog. Attention boxes are recorded and closed with OK. A name
        // dialog must have the keyboard; its starting text is recorded, and the next queued user
        // action runs inside it.
        m_host.SetModalHandler([&](testing::HeadlessHost&, ui::WindowHandle w) {
            if (auto* attention = dynamic_cast<ui::CAttentionDlg*>(m_host.Client(w))) {
                boxes.push_back(attention->Message());
                m_host.EndModal(w, ui::kIdOk);
                return;
            }
            auto* named = dynamic_cast<pages::CProfileNameDlg*>(m_host.Client(w));
            ASSERT_NE(named, nullptr);
            ASSERT_FALSE(users.empty());
            ASSERT_EQ(m_host.ActiveWindow(), w) << "the dialog takes the keyboard";
            opened.push_back(named->EditBox()->GetText());
            const auto user = users.front();
            users.pop_front();
            user(w);
        });
        // Slot 0 is the current profile, the one that rename acts on.
        const std::u16string old = Name(window, 0);

        // Rename: OK and Enter on an empty box show the message and keep the dialog, its
        // buttons' pictures included; Cancel ends it.
        users.push_back([&](ui::WindowHandle w) {
            const auto* named = dynamic_cast<pages::CProfileNameDlg*>(m_host.Client(w));
            const ui::Rect cancel = named->FindControl(ui::kIdCancelButton)->GetBounds();
            const QRect cancelArea(cancel.left, cancel.top, cancel.Width(), cancel.Height());
            // A snapshot of the Cancel area taken before any refusal.
            const QImage before = m_host.Render(w).copy(cancelArea);
            // The top-centre pixel differs from the corner, which shows a picture is drawn and not
            // a flat fill.
            ASSERT_NE(before.pixel(cancelArea.width() / 2, 1), before.pixel(1, 1))
                << "the Cancel button shows its picture";
            clearAndEnter(u"");
            // No pending end code means the dialog is not ending.
            EXPECT_FALSE(m_host.PendingEndCode(w).has_value()) << "still open after the refusal";
            const ui::Rect ok = named->FindControl(ui::kIdOkButton)->GetBounds();
            m_host.Click(w, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
            EXPECT_FALSE(m_host.PendingEndCode(w).has_value());
            EXPECT_EQ(m_host.Render(w).copy(cancelArea), before)
                << "the buttons keep their pictures";
            m_host.KeyDown(ui::kVkEscape);
            EXPECT_FALSE(m_host.PendingEndCode(w).has_value()) << "Escape is swallowed";
            m_host.Click(w, (cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
        });
        ClickOn(window, kIdProfileEditName);
        EXPECT_EQ(opened, std::vector<std::u16string>{old}) << "rename starts with the name";
        // Enter and OK each showed the refusal once.
        EXPECT_EQ(boxes, std::vector<std::u16string>(2, u"The name cannot be empty."));
        EXPECT_EQ(Name(window, 0), old) << "cancelled after the refusal";

        // Rename again: refused once, then a lower-case name with an accent.
        boxes.clear();
        // One empty entry is refused, then the accented name is accepted.
        users.push_back([&](ui::WindowHandle) {
            clearAndEnter(u"");
            clearAndEnter(u"work zo\u00eb");
        });
        ClickOn(window, kIdProfileEditName);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Name(window, 0), u"work zo\u00eb");
        EXPECT_EQ(window.Pages().Controls().Find<ui::CStaticText>(kIdProfileName)->GetText(),
                  u"work zo\u00eb");

        // Add: the box starts empty; the new slot gets the typed name, cut at the limit.
        const size_t count = window.Config().ProfileShowCount();
        const size_t slot = window.Config().ProfileShowList(count);
        // 50 copies of one character, more than the dialog accepts when typed, so the saved name
        // is cut at kMaxNameLength.
        const std::u16string longName(50, u'\u914d');
        users.push_back([&](ui::WindowHandle) { clearAndEnter(longName); });
        ClickOn(window, kIdProfileAdd);
        EXPECT_EQ(opened.back(), u"");
        EXPECT_EQ(window.Config().ProfileShowCount(), count + 1);
        EXPECT_EQ(Name(window, slot), longName.substr(0, pages::CProfileNameDlg::kMaxNameLength));

        // A longer name from a file is shown whole, and OK keeps it whole.
        At(window.Config().Profile(0).settings, ProfileSetting::ProfileName).value = longName;
        users.push_back([&](ui::WindowHandle) { m_host.KeyDown(ui::kVkReturn); });
        ClickOn(window, kIdProfileEditName);
        EXPECT_EQ(opened.back(), longName);
        EXPECT_EQ(Name(window, 0), longName);
        // Every queued user action was used.
        EXPECT_TRUE(users.empty());
        window.Exit();
    });
}

TEST_F(ProfileCommandsTest, ExportThenImportCarriesTheProfileAndSendsNothing) {
    WriteNeedPassword(u"0");
    FakeDesktop desktop;
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        window.Pages().SetDesktopDialogs(&desktop);
        ConfigStore& config = window.Config();
        ProfileRecord& source = config.Profile(0);
        At(source.settings, ProfileSetting::KeyDebounce).value = u"20";
        At(source.settings, ProfileSetting::ProfileName).value = u"Carried";
        // The polling-rate fields are set as well, so the comparison below covers more than the
        // settings list.
        source.PollingRateValue = {1, 0, 0};
        source.PollingRateName = u"250HZ";
        desktop.file = m_data.Path() / "out.psf";
        ClickOn(window, kIdProfileExport);
        // The export chooser is asked with the psf filter.
        EXPECT_EQ(desktop.lastFilter, u"psf file(*.psf)");
        ASSERT_TRUE(fs::exists(*desktop.file));

        mouse->ClearFrames();
        // The import reads `desktop.file`, which is still the file just exported.
        window.Pages().Profiles().ImportProfile(2);
        EXPECT_EQ(FormatProfileFile(config.Profile(2)), FormatProfileFile(source));
        const auto slotFile = ReadTextFile(config.ProfileSlotPath(2));
        ASSERT_TRUE(slotFile);
        EXPECT_EQ(*slotFile, FormatProfileFile(source)) << "the slot's file is written";
        m_host.Advance(1000);
        // A second of virtual time passes with no frames sent.
        EXPECT_TRUE(mouse->Frames().empty()) << "an import sends nothing by itself";
        window.Pages().SetDesktopDialogs(nullptr);
        window.Exit();
    });
}

TEST_F(ProfileCommandsTest, ABadImportLeavesTheSlotAndItsFileAndNamesTheLineThatFailed) {
    FakeDesktop desktop;
    std::vector<std::u16string> boxes;
    Run([&](COstrelDlg& window) {
        // Every modal is ended with OK; only attention boxes have their message kept.
        m_host.SetModalHandler([&](testing::HeadlessHost&, ui::WindowHandle box) {
            if (auto* attention = dynamic_cast<ui::CAttentionDlg*>(m_host.Client(box))) {
                boxes.push_back(attention->Message());
            }
            m_host.EndModal(box, ui::kIdOk);
        });
        window.Pages().SetDesktopDialogs(&desktop);
        ConfigStore& config = window.Config();
        const fs::path slotFile = config.ProfileSlotPath(0);
        const std::string bytesBefore = Bytes(slotFile);
        // The file must have bytes, so the unchanged-bytes check below means something.
        ASSERT_FALSE(bytesBefore.empty());
        const ProfileRecord before = config.Profile(0);

        // A good file cut short after its first lines.
        std::vector<std::u16string> lines = FormatProfileFile(before);
        // Only the first five lines of a good file are kept, so parsing fails partway through. The
        // message must name the file and a line.
        lines.resize(5);
        desktop.file = m_data.Path() / "cut.psf";
        ASSERT_TRUE(WriteTextFile(*desktop.file, lines));
        ClickOn(window, kIdProfileImport);

        EXPECT_EQ(Bytes(slotFile), bytesBefore);
        EXPECT_EQ(config.Profile(0), before);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(u"could not be imported"), std::u16string::npos);
        EXPECT_NE(boxes[0].find(u"cut.psf"), std::u16string::npos);
        EXPECT_NE(boxes[0].find(u"line"), std::u16string::npos) << Utf16ToUtf8(boxes[0]);

        // A file that cannot be written is named with the reason.
        boxes.clear();
        // Under a file, where no folder can be made (as any user).
        desktop.file = m_data.Path() / "cut.psf" / "x.psf";
        // The export target is a path below a regular file, so writing fails and the message names
        // x.psf.
        ClickOn(window, kIdProfileExport);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(u"could not be exported"), std::u16string::npos);
        EXPECT_NE(boxes[0].find(u"x.psf"), std::u16string::npos) << Utf16ToUtf8(boxes[0]);
        window.Pages().SetDesktopDialogs(nullptr);
        window.Exit();
    });
}

TEST_F(ProfileCommandsTest, TheListSwitchesAndTheActionMenuActsAfterTheTimer) {
    WriteNeedPassword(u"0");
    Run([&](COstrelDlg& window) {
        m_host.Advance(100);
        ProfilePage& page = window.Pages().Profiles();
        page.SetDialogs(dialogs);
        ConfigStore& config = window.Config();
        At(config.Profile(2).settings, ProfileSetting::ProfileName).value = u"Third";
        config.Profile(2).DPIOffOnFlagValue = 0x0F;
        // RefreshView puts the new name into the list before it is opened.
        window.RefreshView();
        mouse->ClearFrames();

        ClickOn(window, kIdProfileListButton);
        ChooseRow(u"Third");
        // DeliverPosted runs the posted messages, where the choice takes effect and the popup
        // closes.
        m_host.DeliverPosted();
        EXPECT_TRUE(m_host.OpenPopups().empty());
        EXPECT_EQ(config.CurrentProfile(), 2u);
        // After the flush delay, switching profiles sends only the DPI levels command.
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(Commands(), std::vector<uint8_t>{kCommandDpiLevels});

        // Right click on the second tab, "Remove": done once the timer fires.
        const ui::Rect tab = window.Pages().Controls().Find<ui::CTabControl>(2050)->GetBounds();
        m_host.MouseMove(window.Handle(), tab.left + 2, tab.top + 2);
        m_host.RButtonUp(window.Handle(), tab.left + 2, tab.top + 2);
        ChooseRow(u"Remove");
        m_host.DeliverPosted();
        // Right after Remove is chosen, three profiles are still shown; the removal waits for
        // kActionDelayMs.
        EXPECT_EQ(config.ProfileShowCount(), 3u) << "not before the timer";
        m_host.Advance(ProfilePage::kActionDelayMs);
        EXPECT_EQ(config.ProfileShowCount(), 2u);
        // The second tab held slot 1, so slot 1 moves to the end of the list.
        EXPECT_EQ(ShowList(window), (std::vector<size_t>{0, 2, 3, 4, 1}));

        // A right click on a row of the list opens the same menu.
        ClickOn(window, kIdProfileListButton);
        // The check mark marks the current profile's row. A right click on it opens the action
        // menu.
        ChooseRow(u"\u2713 Third", true);
        // The name is queued before Rename is chosen, because the dialog opens only once the timer
        // fires.
        dialogs.names = {u"Renamed"};
        ChooseRow(u"Rename");
        m_host.DeliverPosted();
        m_host.Advance(ProfilePage::kActionDelayMs);
        EXPECT_EQ(Name(window, 2), u"Renamed");
        // Every popup is closed after the action.
        EXPECT_TRUE(m_host.OpenPopups().empty());
        window.Exit();
    });
}

}  // namespace
}  // namespace ostrel::app
