/*
 * Shows Qt's static open and save dialogs for macro files, parented on the asking window through
 * the host, starting in the home folder and filtered on one extension. The dialog returns an empty
 * name on cancel, and that becomes none.
 */
#include "platform/shell/qt_macro_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QString>

#include "platform/qt/qt_host.h"

namespace ostrel::platform {
namespace {

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// "Macro (*.mkf)": the extension without its dot names the filter.
QString Filter(const std::u16string& extension) {
    // For ".mkf", the first character is dropped and the rest is upper-cased, which gives "MKF
    // (*.mkf)". The extension is expected to begin with its dot.
    const QString ext = Text(extension);
    return QStringLiteral("%1 (*%2)").arg(ext.mid(1).toUpper(), ext);
}

std::optional<std::filesystem::path> Chosen(const QString& file) {
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(file.toStdU16String());
}

}  // namespace

std::optional<std::filesystem::path> QtMacroFileDialogs::OpenFile(ui::WindowHandle owner,
                                                                  const std::u16string& title,
                                                                  const std::u16string& extension) {
    return Chosen(QFileDialog::getOpenFileName(m_host.Widget(owner), Text(title), QDir::homePath(),
                                               Filter(extension)));
}

std::optional<std::filesystem::path> QtMacroFileDialogs::SaveFile(
    ui::WindowHandle owner, const std::u16string& title, const std::u16string& suggestedName,
    const std::u16string& extension) {
    QString file =
        QFileDialog::getSaveFileName(m_host.Widget(owner), Text(title),
                                     QDir::home().filePath(Text(suggestedName)), Filter(extension));
    // A name typed without the extension gets it, so that the import finds the file again.
    if (!file.isEmpty() && !file.endsWith(Text(extension), Qt::CaseInsensitive)) {
        file += Text(extension);
    }
    return Chosen(file);
}

}  // namespace ostrel::platform
