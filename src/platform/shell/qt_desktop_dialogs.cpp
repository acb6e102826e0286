/*
 * Builds the open and save file dialogs from one QFileDialog set up the same way for both: title,
 * name filter, home folder and Qt's own dialog. Each function then sets its mode and runs the
 * dialog modally, returning the first selected file or none.
 */
#include "platform/shell/qt_desktop_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include "platform/qt/qt_host.h"
#include "ui/host.h"

namespace ostrel::platform {

namespace {

// The parent widget comes from the current host only when that host is a QtHost. Any other host
// gives a null parent, so the dialog opens without an owner.
QWidget* OwnerWidget(ui::WindowHandle owner) {
    auto* host = dynamic_cast<QtHost*>(&ui::CurrentHost());
    return host != nullptr ? host->Widget(owner) : nullptr;
}

std::optional<std::filesystem::path> Run(QFileDialog& dialog) {
    // A cancel, or an accept with no selection, gives none.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void Prepare(QFileDialog& dialog, const std::u16string& title, const std::u16string& filter) {
    dialog.setWindowTitle(QString::fromStdU16String(title));
    dialog.setNameFilter(QString::fromStdU16String(filter));
    dialog.setDirectory(QDir::homePath());
    // Qt's own dialog, so that it is on the accessibility bus like the rest of the program.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
}

}  // namespace

std::optional<std::filesystem::path> QtDesktopDialogs::ChooseFileToOpen(
    ui::WindowHandle owner, const std::u16string& title, const std::u16string& filter) {
    QFileDialog dialog(OwnerWidget(owner));
    Prepare(dialog, title, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

std::optional<std::filesystem::path> QtDesktopDialogs::ChooseFileToSave(
    ui::WindowHandle owner, const std::u16string& title, const std::u16string& filter,
    const std::u16string& suffix) {
    QFileDialog dialog(OwnerWidget(owner));
    Prepare(dialog, title, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet. Qt adds the default suffix when
    // the typed name has none.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdU16String(suffix));
    return Run(dialog);
}

}  // namespace ostrel::platform
