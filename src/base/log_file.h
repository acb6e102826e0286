#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "base/result.h"

namespace ostrel {

// A log file stays below this size: the line that would pass it starts a new file.
inline constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;
// The previous file is kept beside the log under its name plus this suffix.
inline constexpr const char* kPreviousLogSuffix = ".1";

// A text file that lines are appended to. When a line would take it past `limitBytes`, the file
// becomes the previous log (replacing an older one) and a new file begins, so the log never
// takes more than about twice the limit. Not thread-safe: the sink that owns it guards it.
class RotatingLogFile {
public:
    explicit RotatingLogFile(std::filesystem::path path, std::uintmax_t limitBytes = kLogFileLimit);

    // Appends `line` and a line feed and flushes them to the file. A failure names the file and
    // the system's reason; the next line opens the file again.
    Status Append(std::string_view line);

    const std::filesystem::path& Path() const { return m_path; }

private:
    Status Open();
    Status Rotate();

    std::filesystem::path m_path;
    std::uintmax_t m_limit;
    std::ofstream m_file;
    std::uintmax_t m_size = 0;
};

}  // namespace ostrel
