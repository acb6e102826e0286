// The macro manager button while the library file could not be read at start: the manager would
// save its empty library over the file on closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text_file.h"
#include "macro/macro_library_file.h"
#include "pages/macro_manager_command.h"
#include "pages/macro_manager_dlg.h"
#include "pages/page_host.h"
#include "ui/attention_dlg.h"
#include "ui/control_base.h"
#include "ui/wnd_popup.h"
#include "ui_test_fixture.h"

namespace ostrel::pages {
namespace {

namespace fs = std::filesystem;

// The main window as the manager button sees it: one profile, flushes and refreshes counted.
class FakePageHost : public PageHost {
public:
    ProfileRecord& CurrentRecord() override { return record; }
    size_t CurrentProfileSlot() const override { return 0; }
    std::vector<size_t> ShownProfileSlots() const override { return {0}; }
    const edits::Outcome& TakeEdit(const edits::Outcome& edit) override { return edit; }
    edits::Outcome SwitchProfile(size_t) override { return {}; }
    edits::Outcome ApplyProfileFile(size_t, const fs::path&) override { return {}; }
    edits::Outcome AddProfile(const std::u16string&) override { return {}; }
    edits::Outcome RenameProfile(size_t, const std::u16string&) override { return {}; }
    edits::Outcome RemoveProfile(size_t) override { return {}; }
    Status ExportProfile(size_t, const fs::path&) override { return Status::Ok(); }
    std::u16string ProfileName(size_t) const override { return u"P"; }
    const DpiStepTable& StepTable() const override { return steps; }
    void RequestFlush(unsigned changes) override { flushes.push_back(changes); }
    void FlushNow(unsigned changes) override { flushes.push_back(changes); }
    void RefreshView() override { ++refreshes; }
    void ShowSection(Section, bool) override {}
    const std::u16string& Text(size_t) const override { return empty; }
    ui::WindowHandle DialogOwner() const override { return ui::kNoWindow; }
    void MarkChanged(unsigned) override {}
    void ApplyControls() override {}
    void OpenPopup(int, std::unique_ptr<ui::CWndPopup>, ui::Point, ui::PopupEvents) override {}
    void ClosePopups() override {}
    void StartOneShotTimer(int, unsigned) override {}

    ProfileRecord record;
    DpiStepTable steps;
    std::u16string empty;
    std::vector<unsigned> flushes;
    int refreshes = 0;
};

using MacroLibraryUnreadTest = testing::UiTest;

TEST_F(MacroLibraryUnreadTest, TheManagerStaysShutAndTheFileIsKept) {
    const fs::path data = m_folder.Path() / "data";
    const fs::path file = MacroLibraryPath(data);
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WriteTextFile(file, {u"[MacroLibrary]", u"MacroKeyIndex=1"}));
    fs::resize_file(file, kMaxTextFileBytes + 1);

    // The start's load: the file is too large, the library stays empty.
    MacroLibrary library;
    ASSERT_TRUE(LoadDataFolderMacroLibrary(data, library).unreadable);
    FakePageHost pageHost;
    int opened = 0;
    std::vector<bool> saves;
    ProgramMacroManagerServices services(
        data, nullptr,
        [&saves](const fs::path&, const Status& status) { saves.push_back(status.ok()); });
    MacroManagerContext context{library, data, [&opened] { ++opened; }, services};

    std::vector<std::u16string> notices;
    int managers = 0;
    m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle window) {
        if (auto* box = dynamic_cast<ui::CAttentionDlg*>(host.Client(window))) {
            notices.push_back(box->Message());
            host.EndModal(window, ui::kIdOk);
            return;
        }
        // Opened anyway: closed at once, as a user who only looks would.
        auto* manager = dynamic_cast<CMacroManagerDlg*>(host.Client(window));
        ASSERT_NE(manager, nullptr);
        ++managers;
        const ui::Rect close = manager->FindControl(ui::kIdCloseButton)->GetBounds();
        host.Click(window, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    });
    RunMacroManager(pageHost, context);

    EXPECT_EQ(managers, 0);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(notices.size(), 1u);
    const std::u16string& notice = notices[0];
    EXPECT_NE(notice.find(u"could not be read"), std::u16string::npos);
    EXPECT_NE(notice.find(u"MacroLibraryFile.mlf: is too large"), std::u16string::npos);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(fs::file_size(file), kMaxTextFileBytes + 1);
    EXPECT_TRUE(pageHost.flushes.empty());

    // Nor does any later save of the library replace it.
    EXPECT_FALSE(services.SaveLibrary(library).ok());
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_EQ(fs::file_size(file), kMaxTextFileBytes + 1);
}

}  // namespace
}  // namespace ostrel::pages
