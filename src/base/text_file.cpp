#include "base/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>

namespace ostrel {
namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, const std::string& what) {
    return path.string() + ": " + what;
}

std::string Describe(const fs::path& path, const std::error_code& error) {
    return Describe(path, error.message());
}

// The error the C library left in errno after a failed call; EIO where it left none.
std::error_code LastSystemError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A failure of `path` that the system reported: "what" and then the system's own words.
Status SystemFailure(const fs::path& path, const std::string& what, std::error_code error) {
    return Status::Failure(Describe(path, what + ": " + error.message()), error);
}

// As many links as the system itself follows before it gives up (Linux: ELOOP after 40).
constexpr int kMaxLinkHops = 40;

// The kernel's rule for protected links: in a folder that is sticky and world-writable (/tmp),
// a link is followed only when it belongs to the user or to the folder's owner; otherwise any
// user could make the program write over a file that only the program's user may change.
bool IsForeignLinkInSharedFolder(const fs::path& link) {
    struct stat linkStatus {};
    struct stat folderStatus {};
    const fs::path folder = link.parent_path().empty() ? fs::path(".") : link.parent_path();
    if (::lstat(link.c_str(), &linkStatus) != 0 || ::stat(folder.c_str(), &folderStatus) != 0)
        return false;  // gone meanwhile: the write that follows reports what it finds
    const bool shared =
        (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
    return shared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folderStatus.st_uid;
}

// The file a write lands in: a symbolic link is followed, link by link, to the path it names,
// also when nothing exists there yet, as a plain open for writing would create that file, and
// with the kernel's protection of links in shared folders.
Result<fs::path> WriteTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code error;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(target, error)))
            return target;
        if (IsForeignLinkInSharedFolder(target)) {
            return Result<fs::path>::Failure(Describe(
                target, "is a link another user put in a shared folder; it is not followed"));
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return Result<fs::path>::Failure(Describe(target, error));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Result<fs::path>::Failure(Describe(path, "too many levels of symbolic links"));
}

FileSync g_fileSync = nullptr;

constexpr std::string_view kTemporaryEnding = ".tmp";
constexpr size_t kTemporaryLetters = 8;

std::string TemporaryName(const fs::path& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    for (size_t i = 0; i < kTemporaryLetters; ++i)
        name += kAlphabet[generator() % (sizeof(kAlphabet) - 1)];
    name += kTemporaryEnding;
    return name;
}

}  // namespace

std::vector<std::u16string> DecodeTextFile(std::string_view bytes) {
    std::vector<std::u16string> lines;
    std::u16string line;
    bool pending = false;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == u'\n') {
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
        } else {
            line += unit;
            pending = true;
        }
    }
    if (pending)
        lines.push_back(std::move(line));
    return lines;
}

std::string EncodeTextFile(const std::vector<std::u16string>& lines) {
    std::string bytes = "\xFF\xFE";
    auto put = [&bytes](char16_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    };
    for (const std::u16string& line : lines) {
        for (char16_t unit : line)
            put(unit);
        put(u'\n');
    }
    return bytes;
}

FileBytes ReadAllBytes(ByteSource& source, const fs::path& path, std::uintmax_t cap) {
    // A run of interruptions this long is no interruption any more.
    constexpr int kMaxInterruptions = 100;
    FileBytes read;
    std::string bytes;
    char buffer[64 * 1024];
    int interruptions = 0;
    for (;;) {
        const ByteSource::Piece piece = source.Read(buffer, sizeof buffer);
        if (piece.error) {
            if (piece.error == std::errc::interrupted && ++interruptions < kMaxInterruptions)
                continue;
            read.outcome = ReadOutcome::Unreadable;
            read.status = SystemFailure(path, "cannot be read", piece.error);
            return read;
        }
        interruptions = 0;
        if (piece.count == 0)
            break;
        // The size a file claims says nothing (/dev/zero claims none, /proc files claim 0).
        if (piece.count > sizeof buffer || bytes.size() + piece.count > cap) {
            read.outcome = ReadOutcome::TooLarge;
            read.status = Status::Failure(Describe(path, "is too large"));
            return read;
        }
        bytes.append(buffer, piece.count);
    }
    read.outcome = ReadOutcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

namespace {

class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : m_file(file) {}
    Piece Read(char* buffer, size_t size) override {
        errno = 0;
        const size_t count = std::fread(buffer, 1, size, m_file);
        if (count == 0 && std::ferror(m_file)) {
            const std::error_code error = LastSystemError();
            std::clearerr(m_file);
            return {0, error};
        }
        return {count, {}};
    }

private:
    std::FILE* m_file;
};

FileBytes Unreadable(Status status) {
    FileBytes read;
    read.outcome = ReadOutcome::Unreadable;
    read.status = std::move(status);
    return read;
}

}  // namespace

FileBytes ReadFileBytes(const fs::path& path, FileAccess access, std::uintmax_t cap) {
    // The checks come before the open because opening a FIFO for reading waits for a writer, and
    // the core has no non-blocking open. What is swapped in between them is the caller's own doing.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A file under something that is no folder does not exist either.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
        return Unreadable(SystemFailure(path, "cannot be opened", error));
    if (!fs::exists(status)) {
        FileBytes read;
        read.status = Status::Failure(Describe(path, "does not exist"),
                                      std::make_error_code(std::errc::no_such_file_or_directory));
        return read;
    }
    if (fs::is_directory(status))
        return Unreadable(
            SystemFailure(path, "cannot be read", std::make_error_code(std::errc::is_a_directory)));
    if (!fs::is_regular_file(status))
        return Unreadable(Status::Failure(Describe(path, "is not a regular file")));

    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), access == FileAccess::ReadWrite ? "r+b" : "rb");
    if (file == nullptr) {
        const std::error_code openError = LastSystemError();
        if (openError == std::errc::no_such_file_or_directory ||
            openError == std::errc::not_a_directory) {
            FileBytes read;
            read.status = SystemFailure(path, "cannot be opened", openError);
            return read;
        }
        return Unreadable(SystemFailure(path,
                                        access == FileAccess::ReadWrite
                                            ? "cannot be opened for reading and writing"
                                            : "cannot be opened",
                                        openError));
    }
    FileSource source(file);
    FileBytes read = ReadAllBytes(source, path, cap);
    std::fclose(file);  // read only: closing it cannot lose anything
    return read;
}

TextFileRead ReadTextFileLines(const fs::path& path, FileAccess access) {
    FileBytes bytes = ReadFileBytes(path, access);
    TextFileRead read;
    read.outcome = bytes.outcome;
    read.status = std::move(bytes.status);
    if (bytes.outcome == ReadOutcome::Read)
        read.lines = DecodeTextFile(bytes.bytes);
    return read;
}

Result<std::vector<std::u16string>> ReadTextFile(const fs::path& path, FileAccess access) {
    TextFileRead read = ReadTextFileLines(path, access);
    if (read.outcome != ReadOutcome::Read)
        return Result<std::vector<std::u16string>>::Failure(read.status.reason());
    return std::move(read.lines);
}

Status WriteTextFile(const fs::path& path, const std::vector<std::u16string>& lines) {
    return WriteFileAtomic(path, EncodeTextFile(lines));
}

Status WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    const Result<fs::path> resolved = WriteTarget(path);
    if (!resolved)
        return Status::Failure(resolved.reason());
    const fs::path& target = *resolved;
    std::error_code error;
    const fs::file_status targetStatus = fs::status(target, error);
    const bool exists = fs::exists(targetStatus);
    if (exists) {
        if (!fs::is_regular_file(targetStatus))
            return Status::Failure(Describe(target, "is not a file"));
        // Append mode opens for writing without touching the contents: a probe of permission.
        errno = 0;
        std::ofstream probe(target, std::ios::app | std::ios::binary);
        if (!probe.is_open())
            return SystemFailure(target, "is not writable", LastSystemError());
    }

    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    fs::path temporary;
    std::FILE* file = nullptr;
    std::error_code openError;
    for (int attempt = 0; attempt < 8 && file == nullptr; ++attempt) {
        temporary = folder / TemporaryName(target);
        errno = 0;
        file = std::fopen(temporary.c_str(), "wbx");  // "x": never reuse an existing name
        if (file == nullptr)
            openError = LastSystemError();
        // Only a name that happens to exist already is worth another try.
        if (file == nullptr && openError != std::errc::file_exists)
            break;
    }
    if (file == nullptr) {
        return SystemFailure(target, "cannot create a temporary file in " + folder.string(),
                             openError);
    }

    // The first failure's error is the one to report: fclose after a failed write says less.
    std::error_code writeError;
    auto note = [&writeError](bool succeeded) {
        if (!succeeded && !writeError)
            writeError = LastSystemError();
    };
    errno = 0;
    note(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    note(std::fflush(file) == 0);
    note(std::fclose(file) == 0);
    if (writeError) {
        fs::remove(temporary, error);  // best effort: the failure below is what matters
        return SystemFailure(target, "cannot be written", writeError);
    }
    if (exists) {
        fs::permissions(temporary, targetStatus.permissions(), fs::perm_options::replace, error);
    }
    // The data reaches the disk before the name does: otherwise a power loss after the rename can
    // leave an empty file under the real name.
    if (g_fileSync != nullptr) {
        const Status synced = g_fileSync(temporary);
        if (!synced) {
            fs::remove(temporary, error);  // best effort, as above
            return synced;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        const Status failure = SystemFailure(target, "cannot be replaced", error);
        fs::remove(temporary, error);  // best effort, as above
        return failure;
    }
    // The file is in place whatever becomes of the folder's flush: a failure there only means
    // the rename may not survive a power loss, which is no reason to call the save failed.
    if (g_fileSync != nullptr)
        (void)g_fileSync(folder);
    return Status::Ok();
}

void SetFileSync(FileSync sync) {
    g_fileSync = sync;
}

bool IsLeftoverTemporaryName(std::string_view name) {
    // "." + at least one letter of the name + "." + the letters + ".tmp"
    const size_t tail = 1 + kTemporaryLetters + kTemporaryEnding.size();
    if (name.size() < 2 + tail || name.front() != '.')
        return false;
    if (name.substr(name.size() - kTemporaryEnding.size()) != kTemporaryEnding)
        return false;
    const std::string_view letters = name.substr(name.size() - tail + 1, kTemporaryLetters);
    if (name[name.size() - tail] != '.')
        return false;
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

size_t RemoveLeftoverTemporaryFiles(const fs::path& folder) {
    size_t removed = 0;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return 0;  // no folder, no leftovers
    for (const fs::directory_entry& entry : entries) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entryError)
            continue;
        if (!IsLeftoverTemporaryName(entry.path().filename().string()))
            continue;
        if (fs::remove(entry.path(), entryError))
            ++removed;
    }
    return removed;
}

Status CopyFileAtomic(const fs::path& source, const fs::path& target) {
    const FileBytes read = ReadFileBytes(source, FileAccess::ReadOnly);
    if (read.outcome != ReadOutcome::Read)
        return read.status;
    return WriteFileAtomic(target, read.bytes);
}

namespace {

// A kept copy's place in time: the stamp and the number after it; the copy of older versions,
// name + suffix alone, has neither and so comes first.
struct CopyName {
    fs::path path;
    std::string stamp;
    unsigned number = 0;
    bool operator<(const CopyName& other) const {
        return stamp != other.stamp ? stamp < other.stamp : number < other.number;
    }
};

std::vector<CopyName> KeptCopies(const fs::path& path, std::string_view suffix) {
    std::vector<CopyName> copies;
    const std::string name = path.filename().string();
    const std::string prefix = name + ".";
    std::error_code error;
    fs::directory_iterator entries(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                                   error);
    if (error)
        return copies;
    for (const fs::directory_entry& entry : entries) {
        const std::string entryName = entry.path().filename().string();
        if (entryName == name + std::string(suffix)) {
            copies.push_back({entry.path(), "", 0});
            continue;
        }
        if (entryName.size() <= prefix.size() + suffix.size() ||
            entryName.compare(0, prefix.size(), prefix) != 0 ||
            entryName.compare(entryName.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string middle =
            entryName.substr(prefix.size(), entryName.size() - prefix.size() - suffix.size());
        const size_t dash = middle.rfind('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == middle.size())
            continue;
        const std::string digits = middle.substr(dash + 1);
        if (digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        copies.push_back(
            {entry.path(), middle.substr(0, dash), static_cast<unsigned>(std::stoul(digits))});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    // The copies are made on the UI thread only, so gmtime's shared buffer is not contended.
    if (const std::tm* converted = std::gmtime(&now))
        parts = *converted;
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

std::vector<fs::path> CopiesBeside(const fs::path& path, std::string_view suffix) {
    std::vector<fs::path> paths;
    for (const CopyName& copy : KeptCopies(path, suffix))
        paths.push_back(copy.path);
    return paths;
}

Status KeepCopyBeside(const fs::path& path, std::string_view suffix) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return Status::Ok();
    const FileBytes read = ReadFileBytes(path, FileAccess::ReadOnly);
    if (read.outcome != ReadOutcome::Read)
        return read.status;
    std::vector<CopyName> copies = KeptCopies(path, suffix);
    if (!copies.empty()) {
        const FileBytes newest = ReadFileBytes(copies.back().path, FileAccess::ReadOnly);
        if (newest.outcome == ReadOutcome::Read && newest.bytes == read.bytes)
            return Status::Ok();
    }
    const std::string stamp = UtcStamp();
    unsigned number = 1;
    for (const CopyName& copy : copies) {
        if (copy.stamp == stamp)
            number = std::max(number, copy.number + 1);
    }
    fs::path copy = path;
    copy += "." + stamp + "-" + std::to_string(number) + std::string(suffix);
    if (Status written = WriteFileAtomic(copy, read.bytes); !written)
        return written;
    copies.push_back({copy, stamp, number});
    // Only the newest copies stay; one that cannot be removed is no reason to fail the copy.
    for (size_t i = 0; i + kKeptBadCopies < copies.size(); ++i)
        fs::remove(copies[i].path, error);
    return Status::Ok();
}

}  // namespace ostrel
