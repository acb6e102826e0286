// The macro manager button while the library file could not be read at start: the manager would
// save its empty library over the file on closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text_file.h"
#include "fake_page_host.h"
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
