#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ostrel {

// Outcome of an operation that can fail for a reason a user or a script may need to read.
// The reason is plain UTF-8 text: what failed and where ("line 23: no '='"). A failure the system
// reported also carries the system's error, whose text is the short form a notice shows.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string reason, std::error_code systemError = {}) {
        return Status(std::move(reason), systemError);
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return m_reason; }
    // The system's error behind the failure; empty when the failure is the program's own finding.
    const std::error_code& systemError() const { return m_systemError; }

private:
    Status() = default;
    Status(std::string reason, std::error_code systemError)
        : m_failed(true), m_reason(std::move(reason)), m_systemError(systemError) {}

    bool m_failed = false;
    std::string m_reason;
    std::error_code m_systemError;
};

// A value or the reason there is none (the toolchain has no std::expected).
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}  // NOLINT: implicit on purpose, like expected
    static Result Failure(std::string reason) { return Result(std::move(reason), 0); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return m_reason; }

    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }

private:
    Result(std::string reason, int) : m_reason(std::move(reason)) {}

    std::optional<T> m_value;
    std::string m_reason;
};

// The outcome of a save of one or more files, file by file, in the order they were written.
// It is ok only when every file was written; a save of nothing is ok.
class [[nodiscard]] SaveStatus {
public:
    struct File {
        std::filesystem::path path;
        Status status;
    };

    SaveStatus() = default;
    SaveStatus(std::filesystem::path path, Status status) {
        Add(std::move(path), std::move(status));
    }

    void Add(std::filesystem::path path, Status status) {
        m_files.push_back({std::move(path), std::move(status)});
    }
    void Add(const SaveStatus& other) {
        m_files.insert(m_files.end(), other.m_files.begin(), other.m_files.end());
    }

    bool ok() const { return FirstFailure() == nullptr; }
    explicit operator bool() const { return ok(); }
    // The first file that was not written, or null.
    const File* FirstFailure() const {
        for (const File& file : m_files) {
            if (!file.status)
                return &file;
        }
        return nullptr;
    }
    // The reasons of every file that was not written, one after the other.
    std::string reason() const {
        std::string joined;
        for (const File& file : m_files) {
            if (file.status)
                continue;
            if (!joined.empty())
                joined += "; ";
            joined += file.status.reason();
        }
        return joined;
    }
    const std::vector<File>& Files() const { return m_files; }

private:
    std::vector<File> m_files;
};

}  // namespace ostrel
