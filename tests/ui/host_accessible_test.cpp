// The Qt host's windows in Qt's accessibility interfaces (offscreen): a window and its parts as a
// reader finds them, actions and values played through the host once the request has returned,
// popups under their owner, and parts that go.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt/qt_host.h"
#include "recording_dialog.h"
#include "temp_folder.h"
#include "ui/check_button.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/skin_painter.h"
#include "ui/slider_control.h"
#include "ui/toolkit_context.h"
#include "ui/wnd_popup.h"

namespace ostrel::testing {
namespace {

constexpr int kIdSound = 3100;
constexpr int kIdSpeed = 3200;
constexpr int kIdHidden = 3300;
constexpr int kIdOff = 3400;
constexpr int kIdPlain = 3500;

class HostAccessible : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ResetToolkit();
        ui::Toolkit().SetProgramFolder(m_folder.Path());
        ui::Toolkit().SetWindowTitle(u"Test title");
        ui::Toolkit().SetHost(&m_host);
        m_dialog = std::make_unique<CRecordingDialog>(ui::Size{300, 200});
        m_dialog->build = [this](CRecordingDialog& d, ui::Rect) {
            const ui::WindowHandle w = d.Handle();
            m_sound = static_cast<ui::CCheckButton*>(
                d.AddControl(0, std::make_unique<ui::CCheckButton>(w, kIdSound, 10, 10, 110, 30,
                                                                   u"Sound", ui::kDtLeft)));
            m_speed = static_cast<ui::CSliderControl*>(
                d.AddControl(0, std::make_unique<ui::CSliderControl>(w, kIdSpeed, 10, 50, 170, 66,
                                                                     5, 8, 8, u"Speed")));
            d.AddControl(0, std::make_unique<ui::CImageButton>(w, kIdHidden, 10, 80, 60, 100,
                                                               u"Hidden", ui::kDtCenter, 0));
            d.AddControl(0, std::make_unique<ui::CImageButton>(w, kIdOff, 10, 110, 60, 130, u"Off",
                                                               ui::kDtCenter, 1, 1, 1));
            // Its double click is reported apart from its click.
            d.AddRecording(0, kIdPlain, {200, 10, 280, 30})->SetText(u"Plain");
        };
        ASSERT_TRUE(m_dialog->Create());
        m_widget = m_host.Widget(m_dialog->Handle());
        m_window = QAccessible::queryAccessibleInterface(m_widget);
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override {
        m_dialog.reset();
        ui::Toolkit().SetHost(nullptr);
        ui::ResetToolkit();
    }

    // Lets the host play what was asked for.
    static void Settle() { QCoreApplication::processEvents(); }

    QAccessibleInterface* Part(const QString& name) const {
        for (int i = 0; i < m_window->childCount(); ++i) {
            if (m_window->child(i)->text(QAccessible::Name) == name) {
                return m_window->child(i);
            }
        }
        return nullptr;
    }

    platform::QtHost m_host;
    TempFolder m_folder;
    std::unique_ptr<CRecordingDialog> m_dialog;
    QWidget* m_widget = nullptr;
    QAccessibleInterface* m_window = nullptr;
    ui::CCheckButton* m_sound = nullptr;
    ui::CSliderControl* m_speed = nullptr;
};

TEST_F(HostAccessible, AWindowIsADialogNamedByItsTitleWithAPartPerDisplayedControl) {
    EXPECT_EQ(m_window->role(), QAccessible::Dialog);
    EXPECT_EQ(m_window->text(QAccessible::Name), "Test title");
    ASSERT_EQ(m_window->childCount(), 4);
    QAccessibleInterface* sound = m_window->child(0);
    EXPECT_EQ(sound->role(), QAccessible::CheckBox);
    EXPECT_EQ(sound->text(QAccessible::Name), "Sound");
    EXPECT_TRUE(sound->state().checkable);
    EXPECT_FALSE(sound->state().checked);
    EXPECT_EQ(sound->rect(), QRect(m_widget->mapToGlobal(QPoint(10, 10)), QSize(100, 20)));
    EXPECT_EQ(sound->parent(), m_window);
    EXPECT_EQ(m_window->indexOfChild(sound), 0);
    EXPECT_EQ(m_window->childAt(sound->rect().center().x(), sound->rect().center().y()), sound);
    // The same part is the same interface every time it is asked for.
    EXPECT_EQ(m_window->child(0), sound);
    EXPECT_EQ(m_window->child(1)->role(), QAccessible::Slider);
    EXPECT_EQ(Part("Hidden"), nullptr);
    EXPECT_TRUE(Part("Off")->state().disabled);
}

TEST_F(HostAccessible, ActionsAndValuesArePlayedThroughTheHostAfterTheRequestReturns) {
    QAccessibleInterface* sound = Part("Sound");
    QAccessibleActionInterface* action = sound->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(m_sound->Checked(), 0);
    Settle();
    EXPECT_EQ(m_sound->Checked(), 1);
    EXPECT_TRUE(sound->state().checked);
    action->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_EQ(m_sound->Checked(), 0);

    // Two actions right after each other are two clicks, never a double click.
    QAccessibleActionInterface* plain = Part("Plain")->actionInterface();
    ASSERT_NE(plain, nullptr);
    plain->doAction(QAccessibleActionInterface::pressAction());
    plain->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    std::vector<Event> plainEvents;
    for (const Event& event : m_dialog->events) {
        if (event.id == kIdPlain) {
            plainEvents.push_back(event);
        }
    }
    EXPECT_EQ(plainEvents, (std::vector<Event>{Press(kIdPlain), Click(kIdPlain), Press(kIdPlain),
                                               Click(kIdPlain)}));

    QAccessibleValueInterface* value = Part("Speed")->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toInt(), 4);
    value->setCurrentValue(3);
    Settle();
    EXPECT_EQ(m_speed->Value(), 3);
    EXPECT_EQ(value->currentValue().toInt(), 3);
    // Beyond the ends, or not a number at all.
    value->setCurrentValue(1e300);
    Settle();
    EXPECT_EQ(m_speed->Value(), 4);
    value->setCurrentValue(QString("fast"));
    Settle();
    EXPECT_EQ(m_speed->Value(), 4);

    EXPECT_EQ(Part("Off")->actionInterface(), nullptr);
}

// A menu of two items for the popup test.
class CTwoItems : public ui::CWndPopup {
public:
    CTwoItems() : CWndPopup(0, 162, 22) {}
    void BuildItems() override {
        AddItem(1, u"Copy");
        AddItem(2, u"Paste");
    }
};

TEST_F(HostAccessible, OpenPopupsAreTheLastPartsOfTheirOwnerAndTheirItemsChoose) {
    const ui::Point corner = m_host.ClientToScreen(m_dialog->Handle(), {120, 10});
    std::vector<std::u16string> chosen;
    ui::PopupEvents events;
    events.onChoose = [&](const ui::PopupSelection& selection) {
        chosen.push_back(selection.name);
    };
    const ui::WindowHandle popup =
        ui::CWndPopup::Open(std::make_unique<CTwoItems>(), m_dialog->Handle(),
                            {corner.x, corner.y, corner.x + 162, corner.y + 50}, std::move(events));
    ASSERT_NE(popup, ui::kNoWindow);
    ASSERT_EQ(m_window->childCount(), 5);
    QAccessibleInterface* menu = m_window->child(4);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->object(), m_host.Widget(popup));
    EXPECT_EQ(m_window->indexOfChild(menu), 4);
    EXPECT_EQ(menu->parent(), m_window);
    ASSERT_EQ(menu->childCount(), 2);
    QAccessibleInterface* paste = menu->child(1);
    EXPECT_EQ(paste->role(), QAccessible::MenuItem);
    EXPECT_EQ(paste->text(QAccessible::Name), "Paste");
    EXPECT_EQ(m_window->childAt(paste->rect().center().x(), paste->rect().center().y()), menu);

    paste->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_EQ(chosen, (std::vector<std::u16string>{u"Paste"}));
    m_host.DestroyWindow(popup);
    EXPECT_EQ(m_window->childCount(), 4);
}

TEST_F(HostAccessible, AnActionOnAWindowThatAModalDialogBlocksDoesNothing) {
    QAccessibleActionInterface* action = Part("Sound")->actionInterface();
    ASSERT_NE(action, nullptr);
    CRecordingDialog modal({100, 80});
    int checkedDuringRun = -1;
    QTimer::singleShot(0, [&] {
        action->doAction(QAccessibleActionInterface::toggleAction());
        QTimer::singleShot(20, [&] {
            checkedDuringRun = m_sound->Checked();
            modal.EndDialog(ui::kIdOk);
        });
    });
    EXPECT_EQ(modal.DoModal(), ui::kIdOk);
    EXPECT_EQ(checkedDuringRun, 0);
    // Once the dialog has gone the window takes actions again.
    action->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_EQ(m_sound->Checked(), 1);
}

TEST_F(HostAccessible, APartThatIsHiddenIsNoLongerValidAndItsActionDoesNothing) {
    QAccessibleInterface* sound = Part("Sound");
    QAccessibleActionInterface* action = sound->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    // Hidden before the action is played: the click does not land on it.
    m_sound->SetVisible(0);
    Settle();
    EXPECT_EQ(m_sound->Checked(), 0);
    EXPECT_FALSE(sound->isValid());
    EXPECT_EQ(m_window->childCount(), 3);
}

}  // namespace
}  // namespace ostrel::testing
