#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/result.h"

namespace ostrel {

// The text files of the data folder (settings, profiles, language, macro library): UTF-16
// little-endian with the byte-order mark FF FE, every line ended by one line feed.

// Files larger than this are refused rather than read: no file of the program comes near it.
inline constexpr std::uintmax_t kMaxTextFileBytes = 64u * 1024 * 1024;

// Lines of a file's bytes by the reading rules: the first two bytes are skipped whatever they
// are, the rest is split on U+000A, a carriage return stays part of its line, and the empty
// remainder after a final line feed is no line. An odd last byte is ignored.
std::vector<std::u16string> DecodeTextFile(std::string_view bytes);

// The bytes of a file holding `lines`: the byte-order mark, then each line and a line feed.
std::string EncodeTextFile(const std::vector<std::u16string>& lines);

enum class FileAccess { ReadWrite, ReadOnly };

// What became of a read. A file that exists but cannot be read (no permission, an I/O error, a
// loop of links, something that is no regular file) is Unreadable, which is not the same as bad:
// the program keeps its hands off such a file, while a missing or too large one may be replaced.
enum class ReadOutcome { Read, Missing, Unreadable, TooLarge };

struct FileBytes {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string bytes;  // the whole file when Read
    Status status =
        Status::Ok();  // when not Read: the path and the reason, with the system's error
};

// A file's bytes, handed over piece by piece (the file itself, or a test's faulty stand-in).
class ByteSource {
public:
    struct Piece {
        size_t count = 0;       // bytes placed in the buffer; 0 with no error: the end
        std::error_code error;  // the system's error; EINTR is asked again
    };
    virtual ~ByteSource() = default;
    virtual Piece Read(char* buffer, size_t size) = 0;
};

// Reads `source` to its end, but never more than `cap` bytes: a longer source is TooLarge
// whatever it claimed beforehand, an error is Unreadable naming `path` and the system's reason.
FileBytes ReadAllBytes(ByteSource& source, const std::filesystem::path& path, std::uintmax_t cap);

// Reads the file at `path` (links followed) if it is a regular file, at most `cap` bytes. Never
// blocks on a FIFO or a device and never throws. The program opens its files for reading and
// writing, so by default a file that is not writable is Unreadable; tools read with ReadOnly.
FileBytes ReadFileBytes(const std::filesystem::path& path,
                        FileAccess access = FileAccess::ReadWrite,
                        std::uintmax_t cap = kMaxTextFileBytes);

// The lines of a text file with what became of the read (see ReadFileBytes).
struct TextFileRead {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::vector<std::u16string> lines;
    Status status = Status::Ok();
};
TextFileRead ReadTextFileLines(const std::filesystem::path& path,
                               FileAccess access = FileAccess::ReadWrite);

// The lines of a text file, or the reason there are none (see ReadFileBytes).
Result<std::vector<std::u16string>> ReadTextFile(const std::filesystem::path& path,
                                                 FileAccess access = FileAccess::ReadWrite);

// Writes `lines` atomically (see WriteFileAtomic).
Status WriteTextFile(const std::filesystem::path& path, const std::vector<std::u16string>& lines);

// Replaces the file's contents with `bytes` through a temporary file in the same folder that is
// flushed and renamed over it, so a crash or a full disk never leaves a half-written file.
// The write may do no more than a plain write could: an existing target that is not writable is
// refused, a symbolic link is written through to its target (except one that another user put in
// a sticky world-writable folder, as the kernel's protected links refuse it), and an existing file
// keeps its mode.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Copies `source` over `target` atomically (see WriteFileAtomic).
Status CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target);

// How many ".bad" copies of one file are kept; the oldest goes first.
inline constexpr size_t kKeptBadCopies = 3;

// Keeps a copy of an existing file beside it before the file is overwritten with defaults:
// name + "." + the UTC time + "-" + a number + suffix ("config.ini.20261212T234500Z-1.bad").
// An older copy is never replaced: a copy equal to the newest one is not made again, and only the
// last kKeptBadCopies copies stay (a copy from older versions, name + suffix, counts as the
// oldest). A missing file needs no copy and succeeds.
Status KeepCopyBeside(const std::filesystem::path& path, std::string_view suffix);

// The copies KeepCopyBeside keeps of `path`, oldest first.
std::vector<std::filesystem::path> CopiesBeside(const std::filesystem::path& path,
                                                std::string_view suffix);

// How a written file and its folder reach the disk: the program installs the system's flush
// (the core does not call the system); without one, writes are only as durable as the cache.
// `sync` is called for the temporary file before its rename and for the folder after it; it
// returns the failure with the path and the system's reason. Set once at start, before any write.
using FileSync = Status (*)(const std::filesystem::path& path);
void SetFileSync(FileSync sync);

// Whether `name` is a temporary file of the atomic writes: "." + a name + "." + eight letters or
// digits + ".tmp".
bool IsLeftoverTemporaryName(std::string_view name);

// Removes the temporary files that writes interrupted by a kill left in `folder` (its own files
// only, by their name pattern). Returns how many were removed.
size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace ostrel
