/*
 * Writes each log line to standard error and to a rotating file while holding a mutex. LogFolder
 * picks the folder from the XDG state variable or from the home folder.
 */
#include "platform/shell/program_log.h"

#include <QByteArray>
#include <QDir>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace ostrel::platform {
namespace fs = std::filesystem;

fs::path LogFolder() {
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    fs::path base = state.toStdString();
    if (state.isEmpty() || !base.is_absolute())
        base = fs::path(QDir::homePath().toStdString()) / ".local" / "state";
    return base / "ostrel";
}

ProgramLog::ProgramLog(fs::path folder)
    : m_folder(std::move(folder)), m_file(m_folder / kLogFileName) {}

void ProgramLog::Write(LogLevel level, std::string_view message) {
    const std::string line = FormatLogLine(std::chrono::system_clock::now(), level, message);
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "ostrel: %s\n", line.c_str());
    // The folder is made only on the first write. A failure here is not reported on its own; it
    // shows up as a failed append below.
    if (!m_folderMade) {
        std::error_code error;
        if (fs::create_directories(m_folder, error))
            fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::replace, error);
        m_folderMade = true;
    }
    const Status appended = m_file.Append(line);
    // The message is printed only when the file goes from working to failing. A later success
    // clears the flag, so a new failure is reported again.
    if (!appended && !m_fileFailing)
        std::fprintf(stderr, "ostrel: the log file is not written: %s\n",
                     appended.reason().c_str());
    m_fileFailing = !appended;
}

}  // namespace ostrel::platform
