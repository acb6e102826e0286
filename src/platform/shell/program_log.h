#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

#include "base/log.h"
#include "base/log_file.h"

namespace ostrel::platform {

inline constexpr const char* kLogFileName = "ostrel.log";

// The folder of the log: "$XDG_STATE_HOME/ostrel", or "~/.local/state/ostrel" where that
// variable is unset or not an absolute path (the base directory rules).
std::filesystem::path LogFolder();

// The program's log sink: every warning and error goes to standard error and to "ostrel.log" in
// `folder` (made on the first line, for the user only), one line each with the time. The file
// is rotated at kLogFileLimit, keeping the previous one as "ostrel.log.1". When the file cannot
// be written, standard error says why once; the lines still go there. Thread-safe.
class ProgramLog : public LogSink {
public:
    explicit ProgramLog(std::filesystem::path folder);

    void Write(LogLevel level, std::string_view message) override;

private:
    std::mutex m_mutex;
    std::filesystem::path m_folder;
    RotatingLogFile m_file;
    bool m_folderMade = false;
    bool m_fileFailing = false;
};

}  // namespace ostrel::platform
