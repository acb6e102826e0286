#include "platform/shell/qt_shell_services.h"

#include <QCursor>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/shell/mouse_settings.h"
#include "ui/host.h"

namespace ostrel::platform {

QtShellServices::QtShellServices(const QIcon& icon) : m_icon(icon) {}

QtShellServices::~QtShellServices() {
    RemoveTrayIcon();
}

bool QtShellServices::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtShellServices::AddTrayIcon(ui::WindowHandle window, const std::u16string& tip) {
    if (!TrayAvailable())
        return;
    m_tray = std::make_unique<QSystemTrayIcon>(m_icon);
    m_tray->setToolTip(QString::fromStdU16String(tip));
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, m_tray.get(),
                     [window](QSystemTrayIcon::ActivationReason reason) {
                         // A click also wakes the window: tray hosts that know no double click
                         // (StatusNotifierItem) report a plain activation. The menu is the icon's
                         // own, which the panel shows at the icon.
                         const bool wake = reason == QSystemTrayIcon::DoubleClick ||
                                           reason == QSystemTrayIcon::Trigger;
                         if (!wake)
                             return;
                         ui::CurrentHost().PostMessage(window, app::kMessageTrayCallback,
                                                       app::kTrayIconId, app::kTrayDoubleClick);
                     });
    // The menu's texts are the window's language: the window answers a right click with them,
    // so asking it as a right click would gives the icon its menu before the first click.
    m_menu = std::make_unique<QMenu>();
    m_tray->setContextMenu(m_menu.get());
    ui::CurrentHost().SendMessage(window, app::kMessageTrayCallback, app::kTrayIconId,
                                  app::kTrayRightButtonUp);
    m_tray->show();
}

void QtShellServices::RemoveTrayIcon() {
    if (m_tray)
        m_tray->hide();
    m_tray.reset();
    m_menu.reset();
}

void QtShellServices::ShowTrayMenu(ui::WindowHandle window, const std::u16string& showText,
                                   const std::u16string& exitText) {
    const bool ownMenu = m_tray != nullptr && m_menu != nullptr;
    if (!ownMenu)
        m_menu = std::make_unique<QMenu>();
    m_menu->clear();
    QAction* show = m_menu->addAction(QString::fromStdU16String(showText));
    m_menu->addSeparator();
    QAction* exit = m_menu->addAction(QString::fromStdU16String(exitText));
    QObject::connect(show, &QAction::triggered, [window] {
        ui::CurrentHost().PostMessage(window, app::kMessageCommand, app::kCommandTrayShow, 0);
    });
    QObject::connect(exit, &QAction::triggered, [window] {
        ui::CurrentHost().PostMessage(window, app::kMessageCommand, app::kCommandTrayExit, 0);
    });
    // The icon's menu is the panel's to show; without an icon it opens at the pointer.
    if (!ownMenu)
        m_menu->popup(QCursor::pos());
}

bool QtShellServices::OpenMouseSettings() {
    const std::optional<DesktopCommand> command = MouseSettingsCommand(
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString(),
        qEnvironmentVariable("KDE_SESSION_VERSION").toStdString(), [](const std::string& program) {
            return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
        });
    if (!command)
        return false;
    QStringList arguments;
    for (const std::string& argument : command->arguments)
        arguments << QString::fromStdString(argument);
    // No shell: the program and its arguments as they are.
    return QProcess::startDetached(QString::fromStdString(command->program), arguments);
}

void QtShellServices::OpenAddress(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace ostrel::platform
