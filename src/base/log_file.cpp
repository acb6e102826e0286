/*
 * Keeps an append-only log file below a size limit. Append opens the file lazily and counts
 * written bytes in m_size. When a line would pass the limit, Rotate renames the file to the
 * previous-log name and opens a fresh one. A failed open or write leaves the stream closed, so the
 * next Append starts again with Open.
 */
#include "base/log_file.h"

#include <cerrno>
#include <system_error>

namespace ostrel {
namespace fs = std::filesystem;

namespace {

Status FileFailure(const fs::path& path, const std::string& what, std::error_code error) {
    return Status::Failure(path.string() + ": " + what + ": " + error.message(), error);
}

std::error_code LastSystemError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

}  // namespace

RotatingLogFile::RotatingLogFile(fs::path path, std::uintmax_t limitBytes)
    : m_path(std::move(path)), m_limit(limitBytes) {}

Status RotatingLogFile::Open() {
    errno = 0;
    m_file.open(m_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_file.is_open())
        return FileFailure(m_path, "cannot be opened", LastSystemError());
    std::error_code error;
    const std::uintmax_t size = fs::file_size(m_path, error);
    // An unknown size counts as 0, which puts off rotation until the lines written from now on
    // pass the limit.
    m_size = error ? 0 : size;
    return Status::Ok();
}

Status RotatingLogFile::Rotate() {
    m_file.close();
    fs::path previous = m_path;
    previous += kPreviousLogSuffix;
    std::error_code error;
    fs::rename(m_path, previous, error);
    if (error)
        return FileFailure(m_path, "cannot be moved to " + previous.string(), error);
    return Open();
}

Status RotatingLogFile::Append(std::string_view line) {
    if (!m_file.is_open()) {
        if (Status opened = Open(); !opened)
            return opened;
    }
    const std::uintmax_t added = line.size() + 1;
    // The m_size > 0 test lets a single line larger than the limit go into an empty file instead
    // of rotating on every call. With a 1 MiB limit, 1,048,500 bytes plus a 100-byte line and its
    // line feed exceed 1,048,576, so the file rotates.
    if (m_size > 0 && m_size + added > m_limit) {
        if (Status rotated = Rotate(); !rotated)
            return rotated;
    }
    errno = 0;
    m_file.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_file.put('\n');
    m_file.flush();
    if (!m_file) {
        const std::error_code error = LastSystemError();
        // A stream in a failed state writes nothing more: the next line opens the file anew.
        m_file.close();
        m_file.clear();
        return FileFailure(m_path, "cannot be written", error);
    }
    m_size += added;
    return Status::Ok();
}

}  // namespace ostrel
