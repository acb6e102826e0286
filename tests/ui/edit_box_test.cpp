// The one-line edit box in a small dialog on the headless host: characters as the host sends them
// (Unicode, surrogate pairs, control characters), the editing keys, the length limit and the
// digits filter, paste, the caret's blink only while the dialog is active, and what assistive
// technology reads and sets.
#include "ui/edit_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/utf.h"
#include "platform/qt/qt_host.h"
#include "recording_dialog.h"
#include "temp_folder.h"
#include "ui/small_edit_dlg.h"
#include "ui/toolkit_context.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

// A small dialog with one box of the given rules.
class CEditDialog : public ui::CSmallEditDlg {
public:
    // Stores the box's rules for CreateBodyControls, which builds the one box when the dialog is
    // created. "Name:" becomes the box's accessible name.
    CEditDialog(size_t maxLength, ui::EditFilter filter, std::u16string initial)
        : CSmallEditDlg(u"skins\\Frame_common.bmp", ui::kNoWindow),
          m_maxLength(maxLength),
          m_filter(filter),
          m_initial(std::move(initial)) {}

protected:
    void CreateBodyControls(const ui::Rect& client) override {
        AddEditBox(Design(client, 40, 54, 389, 80), m_maxLength, m_filter, m_initial, u"Name:");
    }

private:
    size_t m_maxLength;
    ui::EditFilter m_filter;
    std::u16string m_initial;
};

// One thing the user does: type text (key 0) or press a key.
struct Step {
    // A key of 0 means the step types text; any other key is pressed and released.
    int key = 0;
    std::u16string text;
    bool shift = false;
};

Step Type(std::u16string text) {
    return {0, std::move(text)};
}

Step Press(int key) {
    return {key, {}};
}

Step ShiftPress(int key) {
    return {key, {}, true};
}

constexpr int kVkShift = 0x10;

class EditBoxTest : public UiTest {
protected:
    // Shift goes down before the key and up after its release, so the host sees the key with Shift
    // held.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.key == 0) {
                m_host.TypeText(step.text);
            } else {
                if (step.shift) {
                    m_host.KeyDown(kVkShift);
                }
                m_host.KeyDown(step.key);
                m_host.KeyUp(step.key);
                if (step.shift) {
                    m_host.KeyUp(kVkShift);
                }
            }
        }
    }
};

// caret counts UTF-16 units. Two Chinese characters plus one surrogate pair give 4. With a limit
// of 3, "ab" leaves one unit, so the pair is refused and the following "c" still fits. Ctrl+V and
// Ctrl+A arrive as the characters \x16 and \x01.
TEST_F(EditBoxTest, TypingAndEditingKeysFollowTheBoxRules) {
    struct Case {
        const char* name;
        size_t maxLength;
        ui::EditFilter filter;
        std::u16string initial;
        std::u16string clipboard;
        std::vector<Step> steps;
        std::u16string text;
        size_t caret;
    };
    const ui::EditFilter any = ui::EditFilter::Any;
    const ui::EditFilter digits = ui::EditFilter::Digits;
    const int left = ui::kVkLeft, right = ui::kVkRight, home = ui::kVkHome, end = ui::kVkEnd;
    const int back = ui::kVkBack, del = ui::kVkDelete;
    // Each lone surrogate is typed in a step of its own, so it cannot pair with a neighbour.
    const std::u16string loneHigh(1, char16_t(0xD800)), loneLow(1, char16_t(0xDC00));
    // Laid out by hand: the name, then the box, the steps and the result on one or two rows.
    // clang-format off
    const std::vector<Case> cases = {
        {"letters keep their case and accents",
         32, any, u"", u"", {Type(u"work Zo\u00eb")}, u"work Zo\u00eb", 8},
        {"Chinese and a character beyond the basic plane",
         32, any, u"", u"", {Type(u"\u914d\u7f6e\U0001F600")}, u"\u914d\u7f6e\U0001F600", 4},
        {"the box starts with its text and the caret at the end",
         32, any, u"Work", u"", {Type(u"s")}, u"Works", 5},
        {"a start text over the limit is cut to it",
         4, any, u"abcdef", u"", {}, u"abcd", 4},
        {"Left then typing inserts before the last character",
         32, any, u"", u"", {Type(u"ac"), Press(left), Type(u"b")}, u"abc", 2},
        {"Home, Delete, End, Backspace",
         32, any, u"abcd", u"", {Press(home), Press(del), Press(end), Press(back)}, u"bc", 2},
        {"Right stops at the end, Left at the start",
         32, any, u"ab", u"",
         {Press(right), Type(u"c"), Press(home), Press(left), Type(u"0")}, u"0abc", 1},
        {"Backspace at the start and Delete at the end change nothing",
         32, any, u"ab", u"", {Press(home), Press(back), Press(end), Press(del)}, u"ab", 2},
        {"Left and Backspace take a surrogate pair whole",
         32, any, u"a\U0001F600b", u"", {Press(left), Press(back)}, u"ab", 1},
        {"Right and Delete take a surrogate pair whole",
         32, any, u"\U0001F600x\U0001F600", u"",
         {Press(home), Press(right), Press(right), Press(del)}, u"\U0001F600x", 3},
        {"typing stops at the maximum length",
         5, any, u"", u"", {Type(u"abcdefg")}, u"abcde", 5},
        {"a pair that does not fit whole is refused",
         3, any, u"", u"", {Type(u"ab\U0001F600c")}, u"abc", 3},
        {"the digits filter lets only digits in",
         32, digits, u"", u"", {Type(u"1a2-3\u0663")}, u"123", 3},
        {"control characters never enter the text",
         32, any, u"", u"", {Type(u"a\tb\r\nc\x7f\x1b\u2028d")}, u"abcd", 4},
        {"lone surrogates are dropped",
         32, any, u"", u"", {Type(u"a"), Type(loneHigh), Type(u"b"), Type(loneLow)}, u"ab", 2},
        {"Ctrl+V pastes the clipboard through the filter and the limit",
         6, digits, u"", u"12a34\n5678", {Type(u"\x16")}, u"123456", 6},
        {"paste goes in at the caret",
         32, any, u"ad", u"bc", {Press(left), Type(u"\x16")}, u"abcd", 3},
        {"Shift+Left selects and typing replaces the selection",
         32, any, u"abcd", u"", {ShiftPress(left), ShiftPress(left), Type(u"X")}, u"abX", 3},
        {"Shift+Home then Backspace deletes the selection",
         32, any, u"abcd", u"", {Press(left), ShiftPress(home), Press(back)}, u"d", 0},
        {"Shift+End then Delete deletes the selection",
         32, any, u"abcd", u"", {Press(home), Press(right), ShiftPress(end), Press(del)}, u"a", 1},
        {"a move without Shift drops the selection",
         32, any, u"abcd", u"", {ShiftPress(left), Press(left), Type(u"X")}, u"abXcd", 3},
        {"Ctrl+A selects everything for the next character",
         32, any, u"old name", u"", {Type(u"\x01new")}, u"new", 3},
        {"paste over a selection has the selection's room",
         4, any, u"abcd", u"123456", {Type(u"\x01\x16")}, u"1234", 4},
        {"a refused character leaves the selection",
         32, digits, u"12", u"", {Type(u"\x01x3")}, u"3", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case gets a fresh dialog and clipboard. The active-window check matters because
        // typed text goes only to the active window.
        SCOPED_TRACE(c.name);
        m_host.SetClipboardText(c.clipboard);
        CEditDialog dialog(c.maxLength, c.filter, c.initial);
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(m_host.ActiveWindow(), dialog.Handle());
        Play(c.steps);
        const ui::CEditBox* box = dialog.EditBox();
        ASSERT_NE(box, nullptr);
        // Comparing as UTF-8 makes gtest print readable text on failure.
        EXPECT_EQ(Utf16ToUtf8(box->GetText()), Utf16ToUtf8(c.text));
        EXPECT_EQ(box->Caret(), c.caret);
        // Destroying the dialog lets the next case's dialog become the active window.
        dialog.DestroyWindow();
    }
}

// A click near the left edge puts the caret at 0. After "<" is typed the text has 5 units, so a
// click past the text gives 5, not 4.
TEST_F(EditBoxTest, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
    CEditDialog dialog(32, ui::EditFilter::Any, u"abcd");
    ASSERT_TRUE(dialog.Create());
    const ui::Rect r = dialog.EditBox()->GetBounds();
    const int middle = (r.top + r.bottom) / 2;
    m_host.Click(dialog.Handle(), r.left + 1, middle);
    EXPECT_EQ(dialog.EditBox()->Caret(), 0u);
    m_host.TypeText(u"<");
    m_host.Click(dialog.Handle(), r.right - 2, middle);
    EXPECT_EQ(dialog.EditBox()->Caret(), 5u) << "past the text: its end";
    m_host.TypeText(u">");
    EXPECT_EQ(dialog.EditBox()->GetText(), u"<abcd>");
    dialog.DestroyWindow();
}

// Sixty W's overflow the box, so a click near the left edge lands past character 10. Home scrolls
// the view back and the same click then gives 0.
TEST_F(EditBoxTest, TextWiderThanTheBoxScrollsToKeepTheCaretInView) {
    CEditDialog dialog(64, ui::EditFilter::Any, u"");
    ASSERT_TRUE(dialog.Create());
    m_host.TypeText(std::u16string(60, u'W'));
    const ui::Rect r = dialog.EditBox()->GetBounds();
    const int middle = (r.top + r.bottom) / 2;
    // The text's end is at the box's right edge, its start scrolled out on the left.
    m_host.Click(dialog.Handle(), r.right - 2, middle);
    EXPECT_EQ(dialog.EditBox()->Caret(), 60u);
    m_host.Click(dialog.Handle(), r.left + 1, middle);
    EXPECT_GT(dialog.EditBox()->Caret(), 10u);
    m_host.KeyDown(ui::kVkHome);
    m_host.Click(dialog.Handle(), r.left + 1, middle);
    EXPECT_EQ(dialog.EditBox()->Caret(), 0u) << "Home scrolls back to the start";
    dialog.DestroyWindow();
}

// The box exists only once DoModal has created the dialog, so onChange is set inside the modal
// handler. The text is still readable after DoModal returns.
TEST_F(EditBoxTest, EnterConfirmsEscapeIsSwallowedAndTheBoxReportsChanges) {
    CEditDialog dialog(8, ui::EditFilter::Any, u"");
    std::vector<std::u16string> changes;
    m_host.SetModalHandler([&](HeadlessHost& host, ui::WindowHandle window) {
        // The text is in place when the box reports it.
        dialog.EditBox()->onChange = [&] { changes.push_back(dialog.EditBox()->GetText()); };
        host.TypeText(u"ab");
        host.KeyDown(ui::kVkLeft);
        EXPECT_EQ(changes, (std::vector<std::u16string>{u"a", u"ab"}))
            << "one per character, none for moving the caret";
        host.KeyDown(ui::kVkEscape);
        EXPECT_FALSE(host.PendingEndCode(window).has_value()) << "Escape is swallowed";
        host.KeyDown(ui::kVkReturn);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(dialog.EditBox()->GetText(), u"ab");
}

// Each kCaretBlinkMs toggles the caret: shown, hidden, shown, then hidden again before typing
// brings it back.
TEST_F(EditBoxTest, TheCaretBlinksOnlyWhileTheDialogIsActive) {
    CEditDialog dialog(8, ui::EditFilter::Any, u"x");
    ASSERT_TRUE(dialog.Create());
    const ui::WindowHandle window = dialog.Handle();
    const ui::CEditBox& box = *dialog.EditBox();
    ASSERT_TRUE(box.HasFocus());
    EXPECT_TRUE(m_host.HasTimer(window, ui::CEditBox::kTimerCaret));
    EXPECT_TRUE(m_host.TakesTextInput(window));
    EXPECT_TRUE(box.CaretShown());
    m_host.Advance(ui::CEditBox::kCaretBlinkMs);
    EXPECT_FALSE(box.CaretShown());
    m_host.Advance(ui::CEditBox::kCaretBlinkMs);
    EXPECT_TRUE(box.CaretShown());
    m_host.Advance(ui::CEditBox::kCaretBlinkMs);
    m_host.TypeText(u"y");
    EXPECT_TRUE(box.CaretShown()) << "typing shows the caret again";

    // Another window takes the activation: no caret, no timer, no input method.
    CRecordingDialog other({100, 100});
    // Creating another dialog takes the activation away from the edit dialog.
    ASSERT_TRUE(other.Create());
    ASSERT_EQ(m_host.ActiveWindow(), other.Handle());
    EXPECT_FALSE(box.HasFocus());
    EXPECT_FALSE(box.CaretShown());
    EXPECT_FALSE(m_host.HasTimer(window, ui::CEditBox::kTimerCaret));
    EXPECT_FALSE(m_host.TakesTextInput(window));
    m_host.TypeText(u"z");
    EXPECT_EQ(box.GetText(), u"xy") << "text goes to the active window only";
    other.DestroyWindow();
}

TEST_F(EditBoxTest, AssistiveTechnologyReadsAndSetsTheTextUnderTheBoxRules) {
    CEditDialog dialog(6, ui::EditFilter::Any, u"old");
    ASSERT_TRUE(dialog.Create());
    const ui::AccessibleWindow seen = dialog.DescribeAccessible();
    const ui::AccessibleNode* field = nullptr;
    // Every child is scanned, and the last editable-text node found is the one used.
    for (const ui::AccessibleNode& node : seen.children) {
        if (node.role == ui::AccessibleRole::EditableText) {
            field = &node;
        }
    }
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, u"Name:");
    EXPECT_EQ(field->valueText, u"old");
    EXPECT_EQ(field->action, ui::AccessibleAction::None);

    // The newline is dropped and the limit of 6 cuts "newname!" to "newnam". The key with id −1
    // and a disabled box are both expected to be refused.
    EXPECT_TRUE(dialog.SetAccessibleText(field->key, u"new\nname!"));
    EXPECT_EQ(dialog.EditBox()->GetText(), u"newnam");
    EXPECT_FALSE(dialog.SetAccessibleText({&dialog, -1}, u"other"));
    dialog.EditBox()->SetDisabled(1);
    EXPECT_FALSE(dialog.SetAccessibleText(field->key, u"x"));
    EXPECT_EQ(dialog.EditBox()->GetText(), u"newnam");
}

// The same box on the Qt host (offscreen): what Qt's key and input-method events type, and the box
// over Qt's accessibility interfaces.
class QtEditBox : public ::testing::Test {
protected:
    // Each test gets a fresh toolkit over a temporary program folder with the Qt host. TearDown
    // detaches the host before resetting.
    void SetUp() override {
        ui::ResetToolkit();
        ui::Toolkit().SetProgramFolder(m_folder.Path());
        ui::Toolkit().SetHost(&m_host);
    }

    void TearDown() override {
        ui::Toolkit().SetHost(nullptr);
        ui::ResetToolkit();
    }

    // Declared before the host, the folder is built first and destroyed last.
    TempFolder m_folder;
    platform::QtHost m_host;
};

TEST_F(QtEditBox, KeyTextAndInputMethodCommitsAreTyped) {
    CEditDialog dialog(32, ui::EditFilter::Any, u"");
    ASSERT_TRUE(dialog.Create());
    QWidget* widget = m_host.Widget(dialog.Handle());
    ASSERT_NE(widget, nullptr);
    // Only the key press is sent; no key release follows.
    auto key = [&](int qtKey, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(widget, &press);
    };
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_B, QStringLiteral("B"));
    EXPECT_EQ(dialog.EditBox()->GetText(), u"aB");
    // Backspace types "\b" too; only its key edits.
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(dialog.EditBox()->GetText(), u"a");
    // The commit goes in at the caret and carries a surrogate pair, which must arrive whole.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"\u914d\u7f6e\U0001F600"));
    QCoreApplication::sendEvent(widget, &commit);
    EXPECT_EQ(dialog.EditBox()->GetText(), u"a\u914d\u7f6e\U0001F600");
    dialog.DestroyWindow();
}

TEST_F(QtEditBox, ReadersReadTheTextAndEditItUnderTheBoxRules) {
    CEditDialog dialog(8, ui::EditFilter::Any, u"old");
    ASSERT_TRUE(dialog.Create());
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(m_host.Widget(dialog.Handle()));
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* field = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        if (window->child(i)->role() == QAccessible::EditableText) {
            field = window->child(i);
        }
    }
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Name:"));
    EXPECT_TRUE(field->state().editable);
    ASSERT_NE(field->textInterface(), nullptr);
    EXPECT_EQ(field->textInterface()->text(0, -1), QStringLiteral("old"));
    EXPECT_EQ(field->textInterface()->characterCount(), 3);
    ASSERT_NE(field->editableTextInterface(), nullptr);
    // The insert is deferred until events are processed. Then the newline is dropped and the limit
    // of 8 cuts "old newline" to "old newl".
    field->editableTextInterface()->insertText(3, QStringLiteral(" new\nline"));
    EXPECT_EQ(dialog.EditBox()->GetText(), u"old") << "played after the request returns";
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.EditBox()->GetText(), u"old newl");
    EXPECT_EQ(field->textInterface()->text(4, 8), QStringLiteral("newl"));
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace ostrel::testing
