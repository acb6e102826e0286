// The macro manager's dialog rules on the headless host: where new items go and what is refused,
// deletion against the current profile's buttons, recording through the keyboard capture,
// insertion near the limit, the loop count field and the two action editors.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "fake_page_host.h"
#include "macro/macro_library_file.h"
#include "macro/macro_texts.h"
#include "pages/macro_action_dlgs.h"
#include "pages/macro_manager_command.h"
#include "pages/macro_manager_dlg.h"
#include "pages/page_host.h"
#include "profile/language.h"
#include "ui/check_button.h"
#include "ui/control_base.h"
#include "ui/image_show_list.h"
#include "ui/wnd_popup.h"
#include "ui_test_fixture.h"

namespace ostrel::pages {
namespace {

using testing::HeadlessHost;

// Answers the manager's questions from queues and keeps what it was told.
class FakeServices : public MacroManagerServices {
public:
    // Keeps each notice's text id so a test can compare the whole list of notices shown.
    void Notify(ui::WindowHandle, uint16_t text) override { notices.push_back(text); }
    // Records the question and answers with `confirm`, so a test can refuse a deletion by setting
    // it to false.
    bool Confirm(ui::WindowHandle, uint16_t text) override {
        confirmations.push_back(text);
        return confirm;
    }
    // Records the prompt, which tells a test whether the macro or the folder prompt was asked,
    // then answers from the queue.
    std::optional<std::u16string> AskNewName(ui::WindowHandle, uint16_t prompt) override {
        prompts.push_back(prompt);
        return Next();
    }
    // Takes its answer from the same queue as AskNewName but records no prompt.
    std::optional<std::u16string> AskRename(ui::WindowHandle, const std::u16string&) override {
        return Next();
    }
    // An empty keyAnswer stands for a cancelled editor; otherwise only byte 0 of the action is
    // replaced and the rest of the action stays as it was.
    bool EditKey(ui::WindowHandle, MacroAction& action) override {
        if (!keyAnswer) {
            return false;
        }
        action[0] = *keyAnswer;
        return true;
    }
    // An empty delayAnswer stands for a cancelled editor; an answer replaces the whole action with
    // a delay of that value.
    bool EditDelay(ui::WindowHandle, MacroAction& action) override {
        if (!delayAnswer) {
            return false;
        }
        action = MakeDelayAction(*delayAnswer);
        return true;
    }
    // Returns the fixed openFile; leaving it empty answers as a cancelled file dialog.
    std::optional<std::filesystem::path> ChooseOpenFile(ui::WindowHandle, uint16_t,
                                                        const std::u16string&) override {
        return openFile;
    }
    std::optional<std::filesystem::path> ChooseSaveFile(ui::WindowHandle, uint16_t,
                                                        const std::u16string&,
                                                        const std::u16string&) override {
        return saveFile;
    }
    // Keeps a copy of every library it is asked to save, failed saves included, so tests can count
    // the attempts and look at what would have been written.
    Status SaveLibrary(const MacroLibrary& library) override {
        saved.push_back(library);
        return saveFails ? Status::Failure("disk full") : Status::Ok();
    }

    // Each call uses up one queued answer; an empty queue answers nullopt, the same as a queued
    // nullopt, which both read as a cancelled name dialog.
    std::optional<std::u16string> Next() {
        if (names.empty()) {
            return std::nullopt;
        }
        std::optional<std::u16string> name = names.front();
        names.pop_front();
        return name;
    }

    std::deque<std::optional<std::u16string>> names;
    bool confirm = true;
    std::optional<uint8_t> keyAnswer;
    std::optional<uint32_t> delayAnswer;
    std::optional<std::filesystem::path> openFile;
    std::optional<std::filesystem::path> saveFile;
    bool saveFails = false;
    std::vector<uint16_t> notices;
    std::vector<uint16_t> confirmations;
    std::vector<uint16_t> prompts;
    std::vector<MacroLibrary> saved;
};

// Only the name and identifier are set; every other field of the record keeps its default.
MacroRecord NamedMacro(const std::u16string& name, uint32_t identifier) {
    MacroRecord record;
    record.name = name;
    record.identifier = identifier;
    return record;
}

// A library with a top-level folder "F" (0) holding a folder "G" (0) and a macro "M" (1), and a
// top-level macro "Top" (1).
MacroLibrary SampleLibrary() {
    MacroLibrary library;
    library.Place(MacroLocation::Top(0), MacroItem::Folder(u"F", true));
    library.Place(MacroLocation::Top(0).Child(0), MacroItem::Folder(u"G", true));
    library.Place(MacroLocation::Top(0).Child(1), MacroItem::Macro(NamedMacro(u"M", 7)));
    library.Place(MacroLocation::Top(1), MacroItem::Macro(NamedMacro(u"Top", 8)));
    // One past the highest identifier in use (8), so the next new macro gets 9, which the new-item
    // test checks.
    library.nextIdentifier = 9;
    return library;
}

class MacroManagerTest : public testing::UiTest {
protected:
    // The dialog made without a modal run, so that a test drives it step by step.
    CMacroManagerDlg& Open() {
        // Built over the fixture's library, keys and services, which the tests read afterwards to
        // see what the dialog did; Create makes the window without a modal loop.
        m_dialog = std::make_unique<CMacroManagerDlg>(m_library, m_keys, m_services, ui::kNoWindow);
        EXPECT_TRUE(m_dialog->Create());
        return *m_dialog;
    }

    // The dialog's window is destroyed before the base fixture's own teardown runs.
    void TearDown() override {
        if (m_dialog) {
            m_dialog->DestroyWindow();
            m_dialog.reset();
        }
        UiTest::TearDown();
    }

    MacroLibrary m_library = SampleLibrary();
    // All slots start zeroed, so no button is bound until a test fills one.
    std::array<KeySlot, kButtonCount> m_keys{};
    FakeServices m_services;
    std::unique_ptr<CMacroManagerDlg> m_dialog;
};

// With F at Top(0) and Top at Top(1), the first free top-row place is Top(2); F already holds G
// (0) and M (1), so a new item under F goes to Child(2); G is empty, so its first item is
// Child(0).
TEST_F(MacroManagerTest, NewItemsGoToTheirDestinationRowOrAreRefused) {
    const MacroLocation folderF = MacroLocation::Top(0);
    const MacroLocation folderG = folderF.Child(0);
    const MacroLocation macroM = folderF.Child(1);
    struct Case {
        const char* name;
        MacroLocation selected;
        LibraryCommand command;
        std::optional<std::u16string> typed;
        std::optional<MacroLocation> created;  // none: nothing added
        uint16_t notice;
    };
    const Case cases[] = {
        {"macro with nothing selected: top row, first free place", MacroLocation::Nothing(),
         LibraryCommand::NewMacro, u"N", MacroLocation::Top(2), kTextNone},
        {"macro under a top-level folder", folderF, LibraryCommand::NewMacro, u"N",
         folderF.Child(2), kTextNone},
        {"macro under a second-level folder", folderG, LibraryCommand::NewMacro, u"N",
         folderG.Child(0), kTextNone},
        {"macro selected: top row", macroM, LibraryCommand::NewMacro, u"N", MacroLocation::Top(2),
         kTextNone},
        {"folder under a second-level folder: nothing, silently", folderG,
         LibraryCommand::NewFolder, u"N", std::nullopt, kTextNone},
        {"folder under a top-level folder", folderF, LibraryCommand::NewFolder, u"N",
         folderF.Child(2), kTextNone},
        {"empty name", MacroLocation::Nothing(), LibraryCommand::NewMacro, u"", std::nullopt,
         kTextEmptyName},
        {"name of the destination row", folderF, LibraryCommand::NewMacro, u"M", std::nullopt,
         kTextDuplicateName},
        {"a name used only in another row is fine", MacroLocation::Nothing(),
         LibraryCommand::NewFolder, u"M", MacroLocation::Top(2), kTextNone},
        {"cancel", MacroLocation::Nothing(), LibraryCommand::NewMacro, std::nullopt, std::nullopt,
         kTextNone},
    };
    for (const Case& c : cases) {
        // Library and services are rebuilt for each case so earlier cases leave no items, queued
        // names or notices behind.
        m_library = SampleLibrary();
        m_services = FakeServices();
        CMacroManagerDlg& dialog = Open();
        dialog.SelectLocation(c.selected);
        const size_t before = m_library.Size();
        // One answer per case; a nullopt in `typed` makes the name dialog answer as cancelled.
        m_services.names.push_back(c.typed);
        dialog.RunLibraryCommand(c.command);
        // Every case asks for the name exactly once, the refused folder under G included, so that
        // refusal comes after the name is given and with no notice.
        ASSERT_EQ(m_services.prompts.size(), 1u) << c.name;
        EXPECT_EQ(m_services.prompts[0], c.command == LibraryCommand::NewMacro
                                             ? kTextMacroNamePrompt
                                             : kTextFolderNamePrompt)
            << c.name;
        // Either no notice or exactly one, the case's own.
        EXPECT_EQ(m_services.notices,
                  c.notice == kTextNone ? std::vector<uint16_t>{} : std::vector<uint16_t>{c.notice})
            << c.name;
        if (c.created) {
            EXPECT_EQ(m_library.Size(), before + 1) << c.name;
            const MacroItem* item = m_library.At(*c.created);
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_EQ(item->name, *c.typed) << c.name;
            // The new item becomes the library's selection, a folder as well as a macro.
            EXPECT_EQ(m_library.selection, *c.created) << c.name;
            // A new macro is the current one, with the defaults and the next identifier.
            if (c.command == LibraryCommand::NewMacro) {
                // The current macro points into the library's own item, not a copy, and takes
                // identifier 9 from nextIdentifier, count looping and a loop count shown as "1".
                ASSERT_EQ(dialog.CurrentMacro(), &m_library.At(*c.created)->macro) << c.name;
                EXPECT_EQ(dialog.CurrentMacro()->identifier, 9u) << c.name;
                EXPECT_EQ(dialog.CurrentMacro()->loopMode, kLoopCount) << c.name;
                EXPECT_EQ(dialog.LoopCountText(), u"1") << c.name;
            } else {
                EXPECT_EQ(dialog.CurrentMacro(), nullptr) << c.name;
            }
        } else {
            EXPECT_EQ(m_library.Size(), before) << c.name;
        }
        // The window goes before the next case's Open builds a dialog over the rebuilt library.
        m_dialog->DestroyWindow();
        m_dialog.reset();
    }
}

// The rename is checked against the row that holds M, i.e. F's children: M's own name and its
// sibling G are refused, while "Top", used only in the top row, is accepted.
TEST_F(MacroManagerTest, RenameRefusesEmptyAndUsedNamesTheItemsOwnIncluded) {
    struct Case {
        std::u16string typed;
        uint16_t notice;
        std::u16string nameAfter;
    };
    const Case cases[] = {
        {u"", kTextEmptyName, u"M"},
        {u"M", kTextDuplicateName, u"M"},
        {u"G", kTextDuplicateName, u"M"},
        {u"Top", kTextNone, u"Top"},  // "Top" is in the top row, not in M's
    };
    for (const Case& c : cases) {
        m_library = SampleLibrary();
        m_services = FakeServices();
        CMacroManagerDlg& dialog = Open();
        dialog.SelectLocation(MacroLocation::Top(0).Child(1));
        m_services.names.push_back(c.typed);
        dialog.RunLibraryCommand(LibraryCommand::Rename);
        EXPECT_EQ(m_services.notices, c.notice == kTextNone ? std::vector<uint16_t>{}
                                                            : std::vector<uint16_t>{c.notice});
        // After a refusal the stored name is still "M".
        EXPECT_EQ(m_library.At(MacroLocation::Top(0).Child(1))->name, c.nameAfter);
        m_dialog->DestroyWindow();
        m_dialog.reset();
    }
}

// Deletion is blocked only when a bound button's MacroKeyIndex matches the identifier of the
// selected macro or of a macro inside the selected folder: binding 7 (M, inside F) blocks deleting
// F but not deleting Top (8).
TEST_F(MacroManagerTest, DeleteIsRefusedOnlyForMacrosBoundInTheCurrentProfile) {
    struct Case {
        const char* name;
        MacroLocation selected;
        uint32_t boundIdentifier;  // 0: no button bound
        bool confirm;
        bool removed;
        std::vector<uint16_t> notices;
    };
    const Case cases[] = {
        {"nothing selected", MacroLocation::Nothing(), 0, true, false, {kTextSelectItemFirst}},
        {"unbound macro", MacroLocation::Top(1), 0, true, true, {}},
        {"cancelled", MacroLocation::Top(1), 0, false, false, {}},
        {"bound macro", MacroLocation::Top(1), 8, true, false, {kTextMacroBoundToButton}},
        {"folder holding a bound macro",
         MacroLocation::Top(0),
         7,
         true,
         false,
         {kTextMacroBoundToButton}},
        {"another macro bound", MacroLocation::Top(1), 7, true, true, {}},
    };
    for (const Case& c : cases) {
        m_library = SampleLibrary();
        m_services = FakeServices();
        m_services.confirm = c.confirm;
        // Buttons are reset per case; identifier 0 leaves every slot unbound, otherwise slot 3
        // gets a code and its MacroKeyIndex is set to the case's identifier.
        m_keys = {};
        if (c.boundIdentifier != 0) {
            m_keys[3].code = {0x90, 0, 0};
            m_keys[3].MacroKeyIndex = c.boundIdentifier;
        }
        CMacroManagerDlg& dialog = Open();
        dialog.SelectLocation(c.selected);
        const size_t before = m_library.Size();
        dialog.RunLibraryCommand(LibraryCommand::Delete);
        EXPECT_EQ(m_services.notices, c.notices) << c.name;
        // A removal is seen as the item count dropping; a refused or cancelled delete leaves the
        // count as it was.
        EXPECT_EQ(m_library.Size() < before, c.removed) << c.name;
        if (c.removed) {
            // After a removal nothing is selected and there is no current macro.
            EXPECT_TRUE(m_library.selection.IsNothing()) << c.name;
            EXPECT_EQ(dialog.CurrentMacro(), nullptr) << c.name;
        }
        m_dialog->DestroyWindow();
        m_dialog.reset();
    }
}

// A key of the desktop as the capture delivers it, at a given tick count.
void Capture(CMacroManagerDlg& dialog, HeadlessHost& host, int key, bool release, uint32_t time) {
    // The key goes in the first message parameter and the tick count in the second, with
    // kKeyCaptureRelease OR'd in for a release.
    host.SendMessage(dialog.Handle(), ui::kMsgKeyCapture, static_cast<std::uintptr_t>(key),
                     static_cast<std::intptr_t>(time) | (release ? ui::kKeyCaptureRelease : 0));
}

// Key A down at 1000, repeats at 1030 and 1060, up at 1300, then B down at 9000: the repeats are
// dropped, the first gap is 1300 - 1000 = 300 (from the first press, not the last repeat), the
// second gap is 9000 - 1300 = 7700, cut to 4095, giving press A, delay, release A, delay, press B:
// five actions and three events, since delays are not counted as events.
TEST_F(MacroManagerTest, RecordingTakesKeysWithDelaysAndStopsSaving) {
    CMacroManagerDlg& dialog = Open();
    dialog.SelectLocation(MacroLocation::Top(1));
    auto* delays = dynamic_cast<ui::CCheckButton*>(dialog.FindControl(kIdMacroRecordDelays));
    // Turns on the delay option so the gaps between captured keys become delay actions.
    delays->SetChecked(1);
    dialog.SetRecording(true);
    ASSERT_TRUE(dialog.Recording());
    EXPECT_TRUE(dialog.HookRunning());
    // Everything but the switch, the insert list and the close button waits.
    for (int id : {kIdMacroNew, kIdMacroDelete, kIdMacroLibraryList, kIdMacroEditAction,
                   kIdMacroDeleteAction, kIdMacroLoopCount}) {
        EXPECT_EQ(dialog.FindControl(id)->Disabled(), 1) << id;
    }
    EXPECT_EQ(dialog.FindControl(kIdMacroInsert)->Disabled(), 0);
    Capture(dialog, m_host, 0x41, false, 1000);
    Capture(dialog, m_host, 0x41, false, 1030);  // auto-repeat
    Capture(dialog, m_host, 0x41, false, 1060);
    Capture(dialog, m_host, 0x41, true, 1300);
    Capture(dialog, m_host, 0x42, false, 9000);  // a long pause is cut to 4095
    dialog.SetRecording(false);
    EXPECT_FALSE(dialog.HookRunning());
    const MacroRecord& macro = *dialog.CurrentMacro();
    ASSERT_EQ(macro.actionCount, 5u);
    EXPECT_EQ(macro.actions[0], MakeKeyAction(0x41, false));
    EXPECT_EQ(DelayOf(macro.actions[1]), 300u);
    EXPECT_EQ(macro.actions[2], MakeKeyAction(0x41, true));
    EXPECT_EQ(DelayOf(macro.actions[3]), 4095u);
    EXPECT_EQ(macro.eventCount, 3);
    // Stopping the recording saves the library exactly once, with the five recorded actions in it.
    ASSERT_EQ(m_services.saved.size(), 1u);
    EXPECT_EQ(m_services.saved[0].At(MacroLocation::Top(1))->macro.actionCount, 5u);
    // Stopping enables the disabled controls again.
    EXPECT_EQ(dialog.FindControl(kIdMacroNew)->Disabled(), 0);
}

// With nothing selected, starting is refused with a notice and recording stays off.
TEST_F(MacroManagerTest, RecordingWithoutAMacroOrPastTheLimitStops) {
    CMacroManagerDlg& dialog = Open();
    dialog.SetRecording(true);
    EXPECT_FALSE(dialog.Recording());
    EXPECT_EQ(m_services.notices, std::vector<uint16_t>{kTextSelectMacroFirst});

    m_services.notices.clear();
    dialog.SelectLocation(MacroLocation::Top(1));
    dialog.SetRecording(true);
    // Exactly kMaxMacroEvents captures, alternating keys 0x41 and 0x42 with two presses then two
    // releases in turn and a new tick for each, fill the macro without stopping.
    for (uint32_t i = 0; i < kMaxMacroEvents; ++i) {
        Capture(dialog, m_host, 0x41 + static_cast<int>(i % 2), i % 4 >= 2, 100 + i);
    }
    EXPECT_TRUE(dialog.Recording());
    // One event past the limit stops recording and its hook, shows kTextRecordingFull, keeps the
    // count at the limit and saves once.
    Capture(dialog, m_host, 0x43, false, 9999);
    EXPECT_FALSE(dialog.Recording());
    EXPECT_FALSE(dialog.HookRunning());
    EXPECT_EQ(m_services.notices, std::vector<uint16_t>{kTextRecordingFull});
    EXPECT_EQ(dialog.CurrentMacro()->eventCount, kMaxMacroEvents);
    EXPECT_EQ(m_services.saved.size(), 1u);
}

TEST_F(MacroManagerTest, InsertingNearTheLimitAndCancellingEditors) {
    CMacroManagerDlg& dialog = Open();
    dialog.SelectLocation(MacroLocation::Top(1));
    MacroRecord& macro = *dialog.CurrentMacro();
    // 166 key actions, alternating press and release; eventCount is set by hand to match them.
    for (int i = 0; i < 166; ++i) {
        InsertAction(macro, macro.actionCount, MakeKeyAction(0x41, i % 2 == 1));
    }
    macro.eventCount = 166;
    // A left click adds two events (166 + 2 = 168) and three actions, the last of them, the
    // release, at index 168 and selected; actionCount is then 169.
    dialog.Insert(InsertKind::LeftClick);  // 168 events: still fits
    EXPECT_EQ(macro.eventCount, 168);
    EXPECT_EQ(dialog.SelectedAction(), std::optional<size_t>(168));  // the release
    // At 168 events, the right click (two more) and the key (one more) are both refused with
    // kTextInsertFull, so no more than 168 events fit and the action count stays 169.
    dialog.Insert(InsertKind::RightClick);
    m_services.keyAnswer = 0x42;
    dialog.Insert(InsertKind::Key);
    EXPECT_EQ(m_services.notices, (std::vector<uint16_t>{kTextInsertFull, kTextInsertFull}));
    EXPECT_EQ(macro.actionCount, 169u);

    // Deleting two events makes room; a cancelled key editor takes its placeholder out again.
    dialog.SelectAction(0);
    dialog.DeleteSelectedAction();
    dialog.DeleteSelectedAction();
    EXPECT_EQ(macro.eventCount, 166);
    EXPECT_EQ(macro.actionCount, 167u);
    // With no action selected, an insertion is appended; the cancelled key editor takes its
    // placeholder out, leaving both counts unchanged.
    dialog.SelectAction(std::nullopt);
    m_services.keyAnswer.reset();
    dialog.Insert(InsertKind::Key);
    EXPECT_EQ(macro.actionCount, 167u);
    EXPECT_EQ(macro.eventCount, 166);
    // A delay appended and then cancelled goes again; accepted, it stays.
    dialog.Insert(InsertKind::Delay);
    EXPECT_EQ(macro.actionCount, 167u);
    m_services.delayAnswer = 250;
    // Accepted, the delay stays at the end, index 167, with the value the editor gave.
    dialog.Insert(InsertKind::Delay);
    EXPECT_EQ(macro.actionCount, 168u);
    EXPECT_EQ(DelayOf(macro.actions[167]), 250u);
    // Only the two earlier "full" notices: neither the cancelled editors nor the accepted delay
    // add any.
    EXPECT_EQ(m_services.notices.size(), 2u);
    // Without a macro nothing is inserted.
    dialog.SelectLocation(MacroLocation::Nothing());
    m_services.notices.clear();
    dialog.Insert(InsertKind::LeftClick);
    EXPECT_EQ(m_services.notices, std::vector<uint16_t>{kTextSelectMacroBeforeInsert});
}

TEST_F(MacroManagerTest, LoopCountFieldFiltersAndClamps) {
    CMacroManagerDlg& dialog = Open();
    dialog.SelectLocation(MacroLocation::Top(1));
    MacroRecord& macro = *dialog.CurrentMacro();
    EXPECT_TRUE(dialog.FindControl(kIdMacroLoopCountField)->Shown());
    // Backspace on "1" leaves an empty field, which reads as 0 and is raised to 1.
    m_host.KeyDown(0x08);  // "" reads as 0 and becomes 1
    EXPECT_EQ(dialog.LoopCountText(), u"1");
    // "1" then "3" gives "13", keypad 0 gives "130"; the fourth digit is dropped without a notice,
    // so the field holds at most three digits.
    for (int key : {0x33, 0x60, 0x30}) {  // "13", the keypad's "0", then a fourth digit
        m_host.KeyDown(key);
    }
    EXPECT_EQ(dialog.LoopCountText(), u"130");
    EXPECT_EQ(macro.loopCount, 130);
    // Only the letter brings kTextDigitsOnly; Shift adds no character and no notice, and the count
    // stays 130.
    m_host.KeyDown(0x41);  // a letter is refused
    m_host.KeyDown(0xA0);  // Shift types nothing and says nothing
    EXPECT_EQ(m_services.notices, std::vector<uint16_t>{kTextDigitsOnly});
    EXPECT_EQ(macro.loopCount, 130);

    // Switching away from count looping hides the field, so typed keys no longer reach the loop
    // count.
    dialog.SetLoopMode(kLoopUntilPressedAgain);
    EXPECT_EQ(macro.loopMode, kLoopUntilPressedAgain);
    EXPECT_FALSE(dialog.FindControl(kIdMacroLoopCountField)->Shown());
    m_host.KeyDown(0x35);  // the field is gone: nothing typed
    EXPECT_EQ(macro.loopCount, 130);

    // The record's count is set directly; switching back to count looping refills the field from
    // the record, giving "30".
    macro.loopCount = 30;
    dialog.SetLoopMode(kLoopCount);
    EXPECT_EQ(dialog.LoopCountText(), u"30");
    // "300" is above 255, so both the record and the field are clamped to 255.
    m_host.KeyDown(0x30);  // 300 is more than a byte: 255
    EXPECT_EQ(macro.loopCount, 255);
    EXPECT_EQ(dialog.LoopCountText(), u"255");
}

// With every save failing, closing through the close button still stops the recording, tries one
// save with nothing selected and returns kIdOk.
TEST_F(MacroManagerTest, ClosingSavesWithNoSelectionAndKeepsTheLibrary) {
    m_services.saveFails = true;
    // No Create here: DoModal makes the window, and the handler drives it.
    m_dialog = std::make_unique<CMacroManagerDlg>(m_library, m_keys, m_services, ui::kNoWindow);
    m_host.SetModalHandler([this](HeadlessHost& host, ui::WindowHandle window) {
        m_dialog->SelectLocation(MacroLocation::Top(1));
        m_dialog->SetRecording(true);
        Capture(*m_dialog, host, 0x41, false, 10);
        const ui::Rect close = m_dialog->FindControl(ui::kIdCloseButton)->GetBounds();
        host.Click(window, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    });
    EXPECT_EQ(m_dialog->DoModal(), ui::kIdOk);
    ASSERT_EQ(m_services.saved.size(), 1u);
    EXPECT_TRUE(m_services.saved[0].selection.IsNothing());
    EXPECT_FALSE(m_dialog->LastSave().ok());
    EXPECT_FALSE(m_dialog->HookRunning());
    // The recorded key stays in memory though the file was not written.
    EXPECT_EQ(m_library.At(MacroLocation::Top(1))->macro.actionCount, 1u);
    m_dialog.reset();
}

// ---- the action editors ------------------------------------------------------------------------

TEST(MacroActionEditorRules, DelayTextIsDigitsClampedToTheEditorsMaximum) {
    struct Case {
        std::u16string text;
        MacroAction action;
    };
    const Case cases[] = {
        {u"20000000", {0x03, 0xE9, 0x75, 0xA0}},
        {u"15300000", {0x03, 0xE9, 0x75, 0xA0}},
        {u"", {0x03, 0, 0, 0}},
        {u"300", {0x03, 0, 0x01, 0x2C}},
        {u"99999999999999999999", {0x03, 0xE9, 0x75, 0xA0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DelayFromText(c.text), c.action);
    }
}

class ActionEditorTest : public testing::UiTest {};

// The editor replaces the key code but keeps the action's press or release; on Cancel the action
// is not read.
TEST_F(ActionEditorTest, KeyEditorKeepsPressOrRelease) {
    struct Case {
        MacroAction action;
        int pressed;
        bool ok;
        MacroAction result;
    };
    const Case cases[] = {
        {MakeKeyAction(0x41, true), 0x42, true, MakeKeyAction(0x42, true)},
        {MakeKeyAction(0x41, false), 0xA0, true, MakeKeyAction(0xA0, false)},
        {MakeKeyAction(0x41, true), 0x42, false, MakeKeyAction(0x41, true)},
    };
    for (const Case& c : cases) {
        CActionKeyModifyDlg dialog(c.action, ui::kNoWindow);
        m_host.SetModalHandler([&](HeadlessHost& host, ui::WindowHandle window) {
            // The capture delivers the key (pressed and let go) to the editor.
            host.KeyDown(c.pressed);
            host.KeyUp(c.pressed);
            host.DeliverPosted();
            EXPECT_EQ(dialog.ChosenCode(), c.pressed);
            const int id = c.ok ? ui::kIdOkButton : ui::kIdCancelButton;
            const ui::Rect r = dialog.FindControl(id)->GetBounds();
            host.Click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
        EXPECT_EQ(dialog.DoModal(), c.ok ? ui::kIdOk : ui::kIdCancel);
        if (c.ok) {
            EXPECT_EQ(dialog.Action(), c.result);
        }
    }
}

// Names keep any characters typed; typing stops at kNameFieldLength characters, but a stored name
// longer than that is kept whole and refuses further typing.
TEST_F(ActionEditorTest, NameDialogsTakeTypedTextUpToTheirLimit) {
    struct Case {
        const char* name;
        std::u16string initial;
        std::u16string typed;
        std::u16string result;
    };
    // 40 characters, used both as text to type and as a stored name.
    const std::u16string longName(40, u'x');
    const std::vector<Case> cases = {
        {"a new name keeps its case, accents and Chinese", u"", u"m1 zo\u00eb \u5b8f",
         u"m1 zo\u00eb \u5b8f"},
        {"a rename starts with the name", u"Fire", u" 2", u"Fire 2"},
        {"typing stops at the limit", u"", longName, longName.substr(0, kNameFieldLength)},
        {"a longer stored name is kept whole", longName, u"y", longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMacroKeyOrFolderNameDlg dialog(kTextMacroNamePrompt, c.initial, ui::kNoWindow);
        m_host.SetModalHandler([&](HeadlessHost& host, ui::WindowHandle) {
            host.TypeText(c.typed);
            host.KeyDown(ui::kVkReturn);
        });
        EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
        EXPECT_EQ(dialog.Name(), c.result);
    }
}

// Two backspaces empty "50"; the digits typed give "20000000", while "A" is refused once through
// the refusal handler; the text keeps all eight digits but the action is clamped to 15300000
// (0xE975A0).
TEST_F(ActionEditorTest, DelayEditorTakesDigitsOnly) {
    CActionTimeModifyDlg dialog(MakeDelayAction(50), ui::kNoWindow);
    int refused = 0;
    dialog.SetRefusalHandler([&refused] { ++refused; });
    m_host.SetModalHandler([](HeadlessHost& host, ui::WindowHandle) {
        host.KeyDown(0x08);
        host.KeyDown(0x08);  // "" after the two digits of 50
        for (int key : {0x32, 0x30, 0x41, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30}) {
            host.KeyDown(key);  // "20000000" and a refused "A"
        }
        // Escape does not end the editor; Enter accepts it.
        host.KeyDown(ui::kVkEscape);  // swallowed
        host.KeyDown(ui::kVkReturn);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(dialog.Text(), u"20000000");
    EXPECT_EQ(dialog.Action(), (MacroAction{0x03, 0xE9, 0x75, 0xA0}));
}

}  // namespace
}  // namespace ostrel::pages

namespace ostrel::pages {
namespace {

// How long the manager takes with the program's skins: opening over 1,000 macros and repainting
// while a full action list scrolls.
class MacroManagerTimingTest : public MacroManagerTest {
protected:
    // Links the program's skins folder into the test folder under the name "skins".
    void SetUp() override {
        MacroManagerTest::SetUp();
        std::filesystem::create_directory_symlink(OSTREL_SKINS_DIR, m_folder.Path() / "skins");
    }
};

// The thread's processor time: what the work costs, not how long a shared machine kept the
// thread waiting.
double ThreadMs() {
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time; seconds and nanoseconds
    // are both turned into milliseconds.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST_F(MacroManagerTimingTest, OpensQuicklyOverALargeLibraryAndScrollsAFullMacro) {
    // 20 folders of 50 macros with identifiers 1 to 1000, plus one full macro: 20 + 1000 + 1 =
    // 1021 items.
    m_library.Clear();
    for (int folder = 0; folder < 20; ++folder) {
        const MacroLocation top = MacroLocation::Top(folder);
        m_library.Place(top, MacroItem::Folder(u"F" + FormatDecimal(folder), true));
        for (int i = 0; i < 50; ++i) {
            m_library.Place(top.Child(i), MacroItem::Macro(NamedMacro(
                                              u"M" + FormatDecimal(folder * 50 + i),
                                              static_cast<uint32_t>(folder * 50 + i + 1))));
        }
    }
    MacroRecord full = NamedMacro(u"Full", 5000);
    for (size_t i = 0; i < kMaxMacroActions; ++i) {
        // Repeats press, delay of 20, release of key 0x41 until all kMaxMacroActions slots are
        // filled.
        full.actions[i] = i % 3 == 1 ? MakeDelayAction(20) : MakeKeyAction(0x41, i % 3 == 2);
    }
    full.actionCount = kMaxMacroActions;
    m_library.Place(MacroLocation::Top(20), MacroItem::Macro(full));
    ASSERT_EQ(m_library.Size(), 1021u);

    // The open time covers creating the dialog and its first full render.
    const double start = ThreadMs();
    CMacroManagerDlg& dialog = Open();
    m_host.Render(dialog.Handle());
    const double openMs = ThreadMs() - start;

    dialog.SelectLocation(MacroLocation::Top(20));
    const ui::Rect list = dialog.FindControl(kIdMacroActionList)->GetBounds();
    std::vector<double> paints;
    auto* actions = dynamic_cast<ui::CImageShowList*>(dialog.FindControl(kIdMacroActionList));
    // Forty steps, each one notch down (negative delta) at a point just inside the action list,
    // each timed with the render that follows.
    for (int step = 0; step < 40; ++step) {
        const double paint = ThreadMs();
        m_host.Wheel(dialog.Handle(), -ui::kWheelDelta, list.left + 5, list.top + 5);
        m_host.Render(dialog.Handle());
        paints.push_back(ThreadMs() - paint);
    }
    // The list must really have scrolled, or the timings would measure nothing.
    EXPECT_GT(actions->FirstVisibleRow(), 0);
    // The median: one paint that lost its caches to another process says little.
    std::sort(paints.begin(), paints.end());
    // Of 40 sorted times, index 20 is taken as the median.
    const double medianMs = paints[paints.size() / 2];
    std::printf(
        "macro manager: open %.1f ms with %zu items; scroll repaint median %.2f ms, "
        "worst %.2f ms\n",
        openMs, m_library.Size(), medianMs, paints.back());
    // Limits in milliseconds of thread time: 100 for opening, 8 for the median repaint.
    EXPECT_LT(openMs, 100.0);
    EXPECT_LT(medianMs, 8.0);
}

}  // namespace
}  // namespace ostrel::pages

namespace ostrel::pages {
namespace {

class MacroManagerCommandTest : public testing::UiTest {
protected:
    // Runs the button's command; inside the manager a left click is inserted into "Top".
    void Run(const std::filesystem::path& dataFolder) {
        // Services that write the library into dataFolder and report each save's file and whether
        // it succeeded.
        ProgramMacroManagerServices services(
            dataFolder, nullptr, [this](const std::filesystem::path& file, const Status& status) {
                reported.emplace_back(file, status.ok());
            });
        // The counting callback lets a test check how many times the manager was opened.
        MacroManagerContext context{library, dataFolder, [this] { ++opened; }, services};
        m_host.SetModalHandler([](HeadlessHost& host, ui::WindowHandle window) {
            auto* dialog = dynamic_cast<CMacroManagerDlg*>(host.Client(window));
            ASSERT_NE(dialog, nullptr);
            // The dialog opens with no current macro even though the library's selection is folder
            // F (set by the test).
            EXPECT_EQ(dialog->CurrentMacro(), nullptr);  // it opens with none
            dialog->SelectLocation(MacroLocation::Top(1));
            // A left click into "Top" gives it three actions, the count the tests check
            // afterwards.
            dialog->Insert(InsertKind::LeftClick);
            const ui::Rect close = dialog->FindControl(ui::kIdCloseButton)->GetBounds();
            host.Click(window, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
        });
        RunMacroManager(pageHost, context);
    }

    MacroLibrary library = SampleLibrary();
    FakePageHost pageHost;
    int opened = 0;
    std::vector<std::pair<std::filesystem::path, bool>> reported;
};

TEST_F(MacroManagerCommandTest, ReadsTheSavedLibraryBackAndSendsBoundButtons) {
    const std::filesystem::path data = m_folder.Path() / "data";
    std::filesystem::create_directories(data / "config");
    // Slot 2 is bound to identifier 8, "Top", which the manager edits.
    pageHost.record.keys[2].code = {0x90, 0, 0};
    pageHost.record.keys[2].MacroKeyIndex = 8;
    library.selection = MacroLocation::Top(0);
    Run(data);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].second);
    // What is in memory now is what the file holds, with nothing selected.
    MacroLibrary onDisk;
    LoadDataFolderMacroLibrary(data, onDisk);
    // Reading the file back gives the same library as memory, and the selection was cleared before
    // the save.
    EXPECT_EQ(library, onDisk);
    EXPECT_TRUE(library.selection.IsNothing());
    EXPECT_EQ(library.At(MacroLocation::Top(1))->macro.actionCount, 3u);
    // A successful save with a bound button flushes the button changes once; the page is refreshed
    // once.
    EXPECT_EQ(pageHost.flushes, std::vector<unsigned>{kChangeButtons});
    EXPECT_EQ(pageHost.refreshes, 1);
}

TEST_F(MacroManagerCommandTest, AFailedSaveKeepsTheEditsInMemoryAndSendsNothingUnbound) {
    // A file where the config folder should be: the library cannot be written.
    const std::filesystem::path data = m_folder.Path() / "data";
    // A plain file named "config" takes the config folder's place, so the library cannot be
    // written there.
    std::filesystem::create_directories(data);
    { std::ofstream(data / "config") << "not a folder"; }
    Run(data);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reported[0].second);
    EXPECT_EQ(library.At(MacroLocation::Top(1))->macro.actionCount, 3u);
    EXPECT_EQ(library.Size(), SampleLibrary().Size());
    // With the save failed no button change is flushed, yet the page is still refreshed once and
    // the edits and item count stay in memory.
    EXPECT_TRUE(pageHost.flushes.empty());
    EXPECT_EQ(pageHost.refreshes, 1);
}

}  // namespace
}  // namespace ostrel::pages

namespace ostrel::pages {
namespace {

// Pictures of the manager and the editors for a look by eye, at UI scales 1 and 2, into the
// folder OSTREL_SCREENSHOTS names. Not part of the suite: run with
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'.
class MacroManagerPicturesTest : public MacroManagerTimingTest {};

TEST_F(MacroManagerPicturesTest, DISABLED_Screenshots) {
    // The test needs OSTREL_SCREENSHOTS set to the folder the pictures go to.
    const char* folder = std::getenv("OSTREL_SCREENSHOTS");
    ASSERT_NE(folder, nullptr);
    { std::ofstream(m_folder.Path() / "LanSetting.ini") << "EN\n"; }
    LanguageTable language;
    // The built-in English texts; the folder has no file of its own to add.
    LoadLanguage(m_folder.Path(), 1.0, language, OSTREL_LANG_DIR);
    // The texts are checked to be loaded, so the pictures show words rather than empty labels.
    ui::Toolkit().SetLanguage(&language);
    ASSERT_FALSE(ui::LanguageText(kTextManagerTitle).empty());
    // Renders the window and writes it as <folder>/<name>_scale<N>.png, with N the integer part of
    // the scale.
    auto save = [&](ui::WindowHandle window, const std::string& name, double scale) {
        const QImage picture = m_host.Render(window);
        ASSERT_FALSE(picture.isNull());
        const std::string file = std::string(folder) + "/" + name + "_scale" +
                                 std::to_string(static_cast<int>(scale)) + ".png";
        EXPECT_TRUE(picture.save(QString::fromStdString(file)));
    };
    for (double scale : {1.0, 2.0}) {
        ui::Toolkit().SetUiScale(scale);
        // The first picture is of the manager over an empty library.
        m_library.Clear();
        {
            CMacroManagerDlg& dialog = Open();
            save(dialog.Handle(), "manager_empty", scale);
            m_dialog->DestroyWindow();
            m_dialog.reset();
        }
        // Three levels: a folder, a folder in it, macros in that; a long macro scrolled.
        m_library.Place(MacroLocation::Top(0), MacroItem::Folder(u"Games", true));
        m_library.Place(MacroLocation::Top(0).Child(0), MacroItem::Folder(u"Shooters", true));
        for (int i = 0; i < 3; ++i) {
            m_library.Place(MacroLocation::Top(0).Child(0).Child(i),
                            MacroItem::Macro(NamedMacro(u"Burst " + FormatDecimal(i + 1),
                                                        static_cast<uint32_t>(i + 1))));
        }
        MacroRecord longMacro = NamedMacro(u"Long", 10);
        // Sixty actions in threes: press, delay of 20 + i, release, with the key moving from 0x41
        // one letter per three actions.
        for (size_t i = 0; i < 60; ++i) {
            longMacro.actions[i] =
                i % 3 == 1 ? MakeDelayAction(static_cast<uint32_t>(20 + i))
                           : MakeKeyAction(static_cast<uint8_t>(0x41 + i / 3 % 26), i % 3 == 2);
        }
        longMacro.actionCount = 60;
        m_library.Place(MacroLocation::Top(0).Child(1), MacroItem::Macro(longMacro));
        m_library.Place(MacroLocation::Top(1), MacroItem::Folder(u"Office"));
        CMacroManagerDlg& dialog = Open();
        dialog.SelectLocation(MacroLocation::Top(0).Child(1));
        const ui::Rect list = dialog.FindControl(kIdMacroActionList)->GetBounds();
        // Two notches down so the long list shows scrolled, then action 9 is selected.
        m_host.Wheel(dialog.Handle(), -2 * ui::kWheelDelta, list.left + 5, list.top + 5);
        dialog.SelectAction(9);
        save(dialog.Handle(), "manager_tree_scrolled", scale);
        dialog.SelectLocation(MacroLocation::Top(0).Child(0).Child(1));
        // Recording on the middle macro with A and B each pressed at 100 and let go at 180,
        // pictured while still recording.
        dialog.SetRecording(true);
        for (int key : {0x41, 0x42}) {
            Capture(dialog, m_host, key, false, 100);
            Capture(dialog, m_host, key, true, 180);
        }
        save(dialog.Handle(), "manager_recording", scale);
        dialog.SetRecording(false);
        m_dialog->DestroyWindow();
        m_dialog.reset();

        // The three editors are created without a modal run, pictured and destroyed one after
        // another.
        CActionKeyModifyDlg keyEditor(MakeKeyAction(0xA0, true), ui::kNoWindow);
        ASSERT_TRUE(keyEditor.Create());
        save(keyEditor.Handle(), "key_editor", scale);
        keyEditor.DestroyWindow();
        CActionTimeModifyDlg delayEditor(MakeDelayAction(300), ui::kNoWindow);
        ASSERT_TRUE(delayEditor.Create());
        save(delayEditor.Handle(), "delay_editor", scale);
        delayEditor.DestroyWindow();
        CMacroKeyOrFolderNameDlg nameDialog(kTextMacroNamePrompt, u"NEW MACRO", ui::kNoWindow);
        ASSERT_TRUE(nameDialog.Create());
        save(nameDialog.Handle(), "name_dialog", scale);
        nameDialog.DestroyWindow();
    }
    // Clears the language so later tests do not use the table destroyed at the end of this test.
    ui::Toolkit().SetLanguage(nullptr);
}

}  // namespace
}  // namespace ostrel::pages
