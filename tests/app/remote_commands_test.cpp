// ostrelctl's requests in the running program: the profile edits shown in the window, their
// flags raised for the window's flush, and their refusals.
#include "app/remote_commands.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/firmware_reset_dlg.h"
#include "app/mouse_access_notice.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "device/scheduler.h"
#include "device/sync_engine.h"
#include "main_window_fixture.h"
#include "pages/dpi_page.h"
#include "pages/profile_page.h"
#include "profile/language.h"
#include "profile/profile_file.h"
#include "ui/toolkit_context.h"

namespace ostrel::app {
namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

RemoteRequest Request(RemoteCommand command, size_t slot = 0, uint8_t level = 0, uint32_t dpi = 0) {
    RemoteRequest request;
    request.command = command;
    request.slot = slot;
    request.level = level;
    request.dpi = dpi;
    return request;
}

RemoteAnswer Ask(RemoteCommands& remote, const RemoteRequest& request) {
    auto answer = ParseRemoteAnswer(remote.Answer(FormatRemoteRequest(request)));
    EXPECT_TRUE(answer) << answer.reason();
    return answer ? *answer : RemoteAnswer{RemoteExit::Usage, "no answer", {}};
}

TEST_F(MainWindowTest, RequestsAreCarriedOutAsTheWindowsActionsAre) {
    Run([&](COstrelDlg& window) {
        RemoteCommands remote(window);
        m_host.Advance(100);
        const size_t framesAtStart = mouse->Frames().size();

        // The profile tab's switch: the tab, the flags of a switch, no frames yet.
        EXPECT_EQ(Ask(remote, Request(RemoteCommand::ProfileSwitch, 1)).result, "{\"profile\":1}");
        EXPECT_EQ(window.Config().CurrentProfile(), 1u);
        EXPECT_TRUE(window.Pages().Profiles().Tabs().IsSelected(1));
        EXPECT_EQ(window.Engine().ChangeFlags(), kChangeAll);
        const RemoteAnswer hidden = Ask(remote, Request(RemoteCommand::ProfileSwitch, 4));
        EXPECT_EQ(hidden.exit, RemoteExit::BadInput);
        EXPECT_EQ(window.Config().CurrentProfile(), 1u);
        m_host.Advance(kFlushDelayMs);
        EXPECT_EQ(window.Engine().ChangeFlags(), 0u);
        EXPECT_TRUE(window.Engine().SavePending());

        // The DPI level among the enabled ones, shown by the page and sent by the next flush.
        window.Config().CurrentRecord().DPIOffOnFlagValue = 0b10101;
        window.Pages().RefreshView();
        EXPECT_EQ(Ask(remote, Request(RemoteCommand::DpiLevel, 0, 2)).exit, RemoteExit::BadInput);
        EXPECT_EQ(Ask(remote, Request(RemoteCommand::DpiLevel, 0, 3)).exit, RemoteExit::Done);
        EXPECT_EQ(window.Config().CurrentRecord().CurrentDPILevelValue, 1);
        EXPECT_EQ(window.Pages().Dpi().WorkingPosition(), 1);
        const RemoteAnswer set = Ask(remote, Request(RemoteCommand::DpiSet, 0, 2, 1234));
        // As the DPI value dialog takes a typed value: the first step at or above it.
        EXPECT_EQ(set.result, "{\"level\":2,\"dpi\":1300}");
        // Both in one flush, as two edits within 20 ms.
        m_host.Advance(kFlushDelayMs);
        std::vector<uint8_t> sent;
        for (size_t i = framesAtStart; i < mouse->Frames().size(); ++i)
            sent.push_back(mouse->Frames()[i].bytes[kFrameCommand]);
        EXPECT_EQ(sent, std::vector<uint8_t>{kCommandDpiLevels});

        const RemoteAnswer malformed = ParseRemoteAnswer(remote.Answer("{\"version\": 1")).value();
        EXPECT_EQ(malformed.exit, RemoteExit::Usage);
        window.Exit();
    });
}

// A dialog over the window may be editing the current profile, and the window takes no action
// meanwhile: changes are refused until it has gone, questions are answered.
TEST_F(MainWindowTest, ChangesWaitWhileADialogRunsOverTheWindow) {
    Run([&](COstrelDlg& window) {
        RemoteCommands remote(window);
        m_host.Advance(100);
        RemoteAnswer change;
        RemoteAnswer status;
        onOtherModal = [&](ui::WindowHandle) {
            change = Ask(remote, Request(RemoteCommand::ProfileSwitch, 1));
            status = Ask(remote, Request(RemoteCommand::Status));
        };
        CFirmwareResetDlg dialog(window.Handle());
        dialog.DoModal();
        onOtherModal = nullptr;
        EXPECT_EQ(change.exit, RemoteExit::Busy);
        EXPECT_EQ(change.error, "ostrel has a dialog open; close it and try again");
        EXPECT_EQ(status.exit, RemoteExit::Done);
        EXPECT_EQ(window.Config().CurrentProfile(), 0u);
        EXPECT_EQ(window.Engine().ChangeFlags(), 0u);

        EXPECT_EQ(Ask(remote, Request(RemoteCommand::ProfileSwitch, 1)).exit, RemoteExit::Done);
        EXPECT_EQ(window.Config().CurrentProfile(), 1u);
        window.Exit();
    });
}

TEST_F(MainWindowTest, AnImportRequestTakesAWholeProfileOrNothing) {
    Run([&](COstrelDlg& window) {
        RemoteCommands remote(window);
        m_host.Advance(100);  // the start's flush
        const fs::path slotFile = window.Config().ProfileSlotPath(2);
        const std::string before = ReadBytes(slotFile);
        const fs::path bad = m_data.Path() / "bad.psf";
        ASSERT_TRUE(WriteTextFile(bad, {u"[Setting]", u"ProfileName=Half"}));
        RemoteRequest apply = Request(RemoteCommand::ProfileApply, 2);
        apply.file = bad.string();
        const RemoteAnswer refused = Ask(remote, apply);
        EXPECT_EQ(refused.exit, RemoteExit::BadInput);
        EXPECT_NE(refused.error.find(bad.string()), std::string::npos) << refused.error;
        EXPECT_EQ(refused.error.find('\n'), std::string::npos) << refused.error;
        EXPECT_EQ(ReadBytes(slotFile), before);
        EXPECT_EQ(otherModalRuns, 0) << "no message box for a request";

        ProfileRecord good = window.Config().Profile(0);
        good.settings[0].value = u"Scripted";
        const fs::path goodFile = m_data.Path() / "good.psf";
        ASSERT_TRUE(WriteTextFile(goodFile, FormatProfileFile(good)));
        apply.file = goodFile.string();
        EXPECT_EQ(Ask(remote, apply).result, "{\"slot\":2,\"name\":\"Scripted\"}");
        EXPECT_EQ(window.Config().Profile(2), good);
        EXPECT_EQ(*ParseProfileFile(DecodeTextFile(ReadBytes(slotFile))), good);
        // A slot the mouse does not hold: nothing to send.
        EXPECT_EQ(window.Engine().ChangeFlags(), 0u);

        // The current slot: the mouse gets the profile with the next flush.
        good.XYSetting[0] = 20;
        ASSERT_TRUE(WriteTextFile(goodFile, FormatProfileFile(good)));
        apply.slot = window.Config().CurrentProfile();
        EXPECT_EQ(Ask(remote, apply).exit, RemoteExit::Done);
        EXPECT_EQ(window.Engine().ChangeFlags(), kChangeAll);
        EXPECT_EQ(window.Config().CurrentRecord(), good);
        window.Exit();
    });
}

TEST(MouseAccessNoticeTest, TheNoticeNamesTheNodeTheReasonAndTheFix) {
    LanguageTable english;
    ASSERT_TRUE(ApplyLanguageLines(
        DecodeTextFile(ReadBytes(fs::path(OSTREL_LANG_DIR) / kEnglishLanguageFile)), 1.0, english));
    LanguageTable older;  // a user's language file from before the entries
    for (const LanguageTable* language : {&english, &older}) {
        const std::u16string text =
            MouseAccessNoticeText(*language, "/dev/hidraw3", "Permission denied");
        for (const std::u16string_view part :
             {u"/dev/hidraw3 (Permission denied). ", u"70-ostrel-mouse.rules", u"plug the mouse"}) {
            EXPECT_NE(text.find(part), std::u16string::npos) << Utf16ToUtf8(text);
        }
    }
}

// The notice for a look by eye, at UI scales 1 and 2, into the folder OSTREL_SCREENSHOTS names.
// Not part of the suite: run with --gtest_also_run_disabled_tests --gtest_filter='*Notice*'.
TEST_F(MainWindowTest, DISABLED_MouseAccessNoticePictures) {
    const char* folder = std::getenv("OSTREL_SCREENSHOTS");
    ASSERT_NE(folder, nullptr);
    for (const double scale : {1.0, 2.0}) {
        Run([&](COstrelDlg& window) {
            ui::Toolkit().SetUiScale(scale);
            const ui::WindowHandle notice = ShowMouseAccessNotice(
                window.Language(), window.Handle(), "/dev/hidraw3", "Permission denied");
            ASSERT_NE(notice, ui::kNoWindow);
            const QImage picture = m_host.Render(notice);
            EXPECT_TRUE(picture.save(
                QString::fromStdString(std::string(folder) + "/mouse_access_notice_scale" +
                                       std::to_string(static_cast<int>(scale)) + ".png")));
            window.Exit();
        });
    }
}

}  // namespace
}  // namespace ostrel::app
