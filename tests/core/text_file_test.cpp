/*
 * Tests the text-file layer. DecodeTextFile and EncodeTextFile turn UTF-16 little-endian lines
 * behind a two-byte mark into bytes and back. ReadTextFile, ReadFileBytes and ReadAllBytes give
 * outcomes for missing, special, unreadable and oversized input. WriteFileAtomic is checked for
 * its temporary file, sync order, link handling and failure texts, along with KeepCopyBeside,
 * CopyFileAtomic and RemoveLeftoverTemporaryFiles. Folder tests each get a fresh TempFolder, may
 * change permissions that TearDown restores, and skip themselves when being root or not changes
 * what the kernel allows.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::ReadBytes;
namespace fs = std::filesystem;

// The bytes of UTF-16 little-endian text, without a byte-order mark.
std::string Utf16Bytes(std::u16string_view text) {
    // One pair of bytes per 16-bit unit, low byte first: u"a" gives 'a' then a zero byte.
    // Surrogate units are written as they are, without any check.
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// EncodeTextFile starts every file with these two bytes; an empty line list encodes to exactly
// them.
const std::string kBom = "\xFF\xFE";

// Creates no parent folder. An ASSERT failure inside this helper is recorded, but only this helper
// returns, so the calling test keeps running.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

// Names are sorted because directory_iterator gives no fixed order; "." and ".." are never listed.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder per test, removed with everything in it at the end.
class TextFileFolderTest : public ::testing::Test {
protected:
    // A test may leave the folder without write access; the removal needs it back.
    void TearDown() override {
        // Only the folder's own owner rights are added back: removing the files inside depends on
        // the folder's rights, not theirs. The error_code form keeps TearDown from throwing.
        std::error_code error;
        fs::permissions(m_folder.Path(), fs::perms::owner_all, fs::perm_options::add, error);
    }

    const fs::path& Folder() const { return m_folder.Path(); }

private:
    testing_support::TempFolder m_folder{"ostrel-text-file"};
};

// Root bypasses file permission checks, so tests that rely on them skip or take another route.
bool RunningAsRoot() {
    return ::geteuid() == 0;
}

TEST(TextFileTest, DecodesBytesByTheReadingRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::u16string> lines;
    };
    // The reader always drops the first two bytes, whatever they are, and splits on the 16-bit
    // unit U+000A only. It keeps carriage returns, adds no line after a final line feed, and drops
    // an odd last byte; fewer than two bytes give no lines.
    const Case cases[] = {
        {"byte-order mark then two lines", kBom + Utf16Bytes(u"a\nb\n"), {u"a", u"b"}},
        {"the first two bytes are skipped whatever they are", "XY" + Utf16Bytes(u"a\n"), {u"a"}},
        {"big-endian mark is skipped the same way", "\xFE\xFF" + Utf16Bytes(u"a\n"), {u"a"}},
        {"without a mark the first character is lost",
         Utf16Bytes(u"[Setting]\nx=1\n"),
         {u"Setting]", u"x=1"}},
        {"a carriage return stays in its line",
         kBom + Utf16Bytes(u"[Setting]\r\nx=1\r\n"),
         {u"[Setting]\r", u"x=1\r"}},
        {"no empty line after a final line feed", kBom + Utf16Bytes(u"a\n"), {u"a"}},
        {"a last line without a line feed is a line", kBom + Utf16Bytes(u"a\nb"), {u"a", u"b"}},
        {"empty lines in between are lines", kBom + Utf16Bytes(u"\n\na\n"), {u"", u"", u"a"}},
        {"an odd trailing byte is ignored", kBom + Utf16Bytes(u"a\nb") + "c", {u"a", u"b"}},
        {"an odd byte after a final line feed adds no line",
         kBom + Utf16Bytes(u"a\n") + "\n",
         {u"a"}},
        // 0A 0D is U+0D0A, not a line feed: the split is on 16-bit units, not bytes.
        {"only the unit U+000A splits", kBom + "\x0A\x0D" + Utf16Bytes(u"\n"), {u"\u0D0A"}},
        {"U+0A00 is not a line feed either",
         kBom + std::string("\x00\x0A", 2) + Utf16Bytes(u"\n"),
         {std::u16string(1, u'\u0A00')}},
        {"non-ASCII text", kBom + Utf16Bytes(u"0=中文\n"), {u"0=中文"}},
        {"mark only", kBom, {}},
        {"empty file", "", {}},
        {"one byte", "\xFF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeTextFile(c.bytes), c.lines);
    }
}

TEST(TextFileTest, EncodesMarkLinesAndLineFeeds) {
    // Every line, including the last and an empty one, gets a line feed, so {"a", ""} becomes the
    // mark followed by a, LF, LF, each as two bytes.
    EXPECT_EQ(EncodeTextFile({}), kBom);
    EXPECT_EQ(EncodeTextFile({u"a", u""}), kBom + std::string("a\0\n\0\n\0", 6));
    EXPECT_EQ(EncodeTextFile({u"中"}), kBom + std::string("\x2D\x4E\n\0", 4));
}

TEST(TextFileTest, EncodeThenDecodeGivesTheLinesBack) {
    // Surrogate pairs and a lone surrogate unit must pass both ways unchanged, since encoding and
    // decoding work on raw 16-bit units; a trailing carriage return survives too.
    const std::vector<std::u16string> lines = {
        u"[Setting]",
        u"ProfileName=游戏 Profile=1",
        u"",
        u"Key0Name=Ünïcödé",
        u"astral \U0001F5B1 and \U00020000 as surrogate pairs",
        u"carriage return kept\r",
        std::u16string(1, u'\xD800') + u"lone surrogate unit",
    };
    EXPECT_EQ(DecodeTextFile(EncodeTextFile(lines)), lines);
}

TEST_F(TextFileFolderTest, ReadsWhatWriteTextFileWrote) {
    const fs::path path = Folder() / "config.ini";
    const std::vector<std::u16string> lines = {u"[Setting]", u"Sensor=0x3325", u"名=\U0001F600"};
    // The bytes on disk equal EncodeTextFile's output, so WriteTextFile adds nothing beyond the
    // encoding.
    ASSERT_TRUE(WriteTextFile(path, lines).ok());
    EXPECT_EQ(ReadBytes(path), EncodeTextFile(lines));

    const auto read = ReadTextFile(path);
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(*read, lines);
}

TEST_F(TextFileFolderTest, ReadRefusesWhatIsNoFile) {
    // In both access modes a missing path must be refused with its name in the reason, and a
    // folder must be refused with some reason.
    for (FileAccess access : {FileAccess::ReadWrite, FileAccess::ReadOnly}) {
        const auto missing = ReadTextFile(Folder() / "missing.ini", access);
        EXPECT_FALSE(missing.ok());
        EXPECT_NE(missing.reason().find("missing.ini"), std::string::npos) << missing.reason();

        const auto folder = ReadTextFile(Folder(), access);
        EXPECT_FALSE(folder.ok());
        EXPECT_FALSE(folder.reason().empty());
    }
}

// The file is read-only for everyone: ReadWrite access refuses it and names the file, while
// ReadOnly reads its one line.
TEST_F(TextFileFolderTest, ReadOnlyFileIsRefusedForReadWriteButReadForReadOnly) {
    if (RunningAsRoot())
        GTEST_SKIP() << "root may write any file";
    const fs::path path = Folder() / "default0.psf";
    WriteBytes(path, EncodeTextFile({u"[Setting]"}));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const auto readWrite = ReadTextFile(path, FileAccess::ReadWrite);
    EXPECT_FALSE(readWrite.ok());
    EXPECT_NE(readWrite.reason().find("default0.psf"), std::string::npos) << readWrite.reason();

    const auto readOnly = ReadTextFile(path, FileAccess::ReadOnly);
    ASSERT_TRUE(readOnly.ok()) << readOnly.reason();
    EXPECT_EQ(*readOnly, std::vector<std::u16string>{u"[Setting]"});
}

// Each write is shorter than the one before, so a leftover tail would show if the file were
// overwritten in place. The empty write leaves an empty file, and only config.ini remains, with no
// temporary file.
TEST_F(TextFileFolderTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path path = Folder() / "config.ini";
    ASSERT_TRUE(WriteFileAtomic(path, "a long first content").ok());
    EXPECT_EQ(ReadBytes(path), "a long first content");

    ASSERT_TRUE(WriteFileAtomic(path, "short").ok());
    EXPECT_EQ(ReadBytes(path), "short");

    ASSERT_TRUE(WriteFileAtomic(path, "").ok());
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"config.ini"});
}

TEST_F(TextFileFolderTest, AtomicWriteKeepsTheModeOfAnExistingFile) {
    const fs::path path = Folder() / "default1.psf";
    WriteBytes(path, "old");
    // Not a mode a new file gets from a usual umask.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(path, mode);

    // The content is replaced, yet the file keeps the unusual mode set on the old one.
    ASSERT_TRUE(WriteFileAtomic(path, "new").ok());
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), mode);
}

// Each write goes through a link. Afterwards the link must still be a link with the same target
// text, and the content must be in the file it names; relative targets resolve from the link's
// folder.
TEST_F(TextFileFolderTest, AtomicWriteGoesThroughSymbolicLinks) {
    struct Case {
        const char* name;
        fs::path target;    // where the link points, as written in the link
        fs::path realFile;  // the file the content must land in
        bool targetExists;
    };
    const fs::path elsewhere = Folder() / "elsewhere";
    fs::create_directory(elsewhere);
    const Case cases[] = {
        {"relative link in the same folder", "real.ini", Folder() / "real.ini", true},
        {"absolute link into another folder", elsewhere / "shared.ini", elsewhere / "shared.ini",
         true},
        {"relative link into another folder", "elsewhere/other.ini", elsewhere / "other.ini", true},
        // A plain write through a dangling link creates the file the link names.
        {"dangling link", "elsewhere/not_yet.ini", elsewhere / "not_yet.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = Folder() / (std::string(c.name) + ".lnk");
        if (c.targetExists)
            WriteBytes(c.realFile, "old");
        fs::create_symlink(c.target, link);

        ASSERT_TRUE(WriteFileAtomic(link, "new").ok());
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(ReadBytes(c.realFile), "new");
    }
    // No name containing .tmp may remain in either folder after any of the four cases.
    for (const fs::path& folder : {Folder(), elsewhere}) {
        for (const std::string& name : FolderEntries(folder)) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << folder / name;
        }
    }
}

// An export into /tmp must not land in a file another user chose by planting a link there.
TEST_F(TextFileFolderTest, AtomicWriteFollowsNoLinkOfAnotherUserInASharedFolder) {
    // Root is needed to run ln as another uid. The parent folder gets execute rights for others so
    // that uid can reach "shared", which is world-writable with the sticky bit, as /tmp usually
    // is.
    if (!RunningAsRoot() || std::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv to plant a link as another user";
    const fs::path shared = Folder() / "shared";
    fs::create_directory(shared);
    fs::permissions(Folder(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    struct Case {
        const char* name;
        bool plantedByOther;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link", true, false},
        {"the user's own link", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path victim = Folder() / "profile.psf";
        const fs::path link = shared / "export.psf";
        WriteBytes(victim, "precious");
        // remove clears the previous case's link and does nothing when there is none.
        fs::remove(link);
        // The same link to the victim is planted once by another uid and once by the test itself.
        // Only the test's own link is followed; the other is refused with a reason mentioning
        // another user, and the victim keeps its bytes.
        const std::string plant = std::string(c.plantedByOther ? "setpriv --reuid=65534 "
                                                                 "--regid=65534 --clear-groups "
                                                               : "") +
                                  "ln -s '" + victim.string() + "' '" + link.string() + "'";
        ASSERT_EQ(std::system(plant.c_str()), 0);

        const Status written = WriteFileAtomic(link, "exported");
        EXPECT_EQ(written.ok(), c.followed) << written.reason();
        EXPECT_EQ(ReadBytes(victim), c.followed ? "exported" : "precious");
        if (!c.followed) {
            EXPECT_NE(written.reason().find("another user"), std::string::npos) << written.reason();
        }
    }
}

// The folder is writable but the file is not, so a plain rename could still replace it. The write
// must instead refuse with permission_denied and leave the bytes, the mode and the folder
// untouched.
TEST_F(TextFileFolderTest, AtomicWriteRefusesATargetThatIsNotWritable) {
    if (RunningAsRoot())
        GTEST_SKIP() << "root may write any file";
    const fs::path path = Folder() / "config.ini";
    WriteBytes(path, "kept");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(path, readOnly);

    const Status status = WriteFileAtomic(path, "replaced");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.reason().find("config.ini"), std::string::npos) << status.reason();
    EXPECT_EQ(status.systemError(), std::errc::permission_denied) << status.reason();
    EXPECT_EQ(ReadBytes(path), "kept");
    EXPECT_EQ(fs::status(path).permissions(), readOnly);
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"config.ini"});
}

// With only read and execute on the folder no temporary file can be created. The reason must start
// with the target path and a colon, and the old file stays.
TEST_F(TextFileFolderTest, AtomicWriteIntoAReadOnlyFolderKeepsTheOldFile) {
    if (RunningAsRoot())
        GTEST_SKIP() << "root may write into any folder (the end-to-end test covers it)";
    const fs::path path = Folder() / "default2.psf";
    WriteBytes(path, "kept");
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);

    const Status status = WriteFileAtomic(path, "replaced");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.reason().find(path.string() + ": "), 0u) << status.reason();
    EXPECT_EQ(status.systemError(), std::errc::permission_denied) << status.reason();
    EXPECT_EQ(ReadBytes(path), "kept");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"default2.psf"});
}

TEST_F(TextFileFolderTest, AtomicWriteFailureNamesTheFileAndTheSystemsReason) {
    const fs::path plainFile = Folder() / "plain";
    WriteBytes(plainFile, "a file, not a folder");
    struct Case {
        const char* name;
        fs::path target;
        std::errc error;
    };
    // Both failures come from the folder part of the path, not from the file itself.
    const Case cases[] = {
        {"the folder is missing", Folder() / "missing" / "config.ini",
         std::errc::no_such_file_or_directory},
        {"the folder is a file", plainFile / "config.ini", std::errc::not_a_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Status status = WriteFileAtomic(c.target, "x");
        ASSERT_FALSE(status);
        EXPECT_EQ(status.reason().find(c.target.string() + ": "), 0u) << status.reason();
        EXPECT_EQ(status.systemError(), c.error) << status.reason();
        // The reason must end with the system's own message for the expected error, e.g. the
        // message for no_such_file_or_directory.
        const std::string systemText = std::make_error_code(c.error).message();
        EXPECT_EQ(status.reason().rfind(systemText), status.reason().size() - systemText.size())
            << status.reason();
    }
}

// A failed write must not create the missing folder, and must not put a file into, or replace, a
// folder given as the target.
TEST_F(TextFileFolderTest, AtomicWriteFailsCleanlyWhereItCannotWrite) {
    const fs::path missingFolder = Folder() / "missing";
    EXPECT_FALSE(WriteFileAtomic(missingFolder / "config.ini", "x").ok());
    EXPECT_FALSE(fs::exists(missingFolder));

    const fs::path folderAsTarget = Folder() / "config";
    fs::create_directory(folderAsTarget);
    EXPECT_FALSE(WriteFileAtomic(folderAsTarget, "x").ok());
    EXPECT_TRUE(fs::is_directory(folderAsTarget));
    EXPECT_TRUE(fs::is_empty(folderAsTarget));

    // A loop of links has no file at its end; neither link may be replaced by one.
    fs::create_symlink("b.lnk", Folder() / "a.lnk");
    fs::create_symlink("a.lnk", Folder() / "b.lnk");
    EXPECT_FALSE(WriteFileAtomic(Folder() / "a.lnk", "x").ok());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Folder() / "a.lnk")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Folder() / "b.lnk")));

    // Only the folder and the two links remain; none of the failed writes left a temporary file.
    EXPECT_EQ(FolderEntries(Folder()), (std::vector<std::string>{"a.lnk", "b.lnk", "config"}));
}

// A .bad copy already sits beside the file before any call. After five calls with first, first,
// second, third and fourth, CopiesBeside lists second, third and fourth, oldest first. The folder
// then holds the file plus kKeptBadCopies copies, so the earlier copy and the single "first" copy
// were both pruned.
TEST_F(TextFileFolderTest, KeepCopyBesideKeepsTheLastThreeDifferentCopies) {
    const fs::path path = Folder() / "default0.psf";
    WriteBytes(Folder() / "default0.psf.bad", "a copy from an older version");
    const std::vector<std::string> versions = {"first", "first", "second", "third", "fourth"};
    for (const std::string& contents : versions) {
        WriteBytes(path, contents);
        ASSERT_TRUE(KeepCopyBeside(path, ".bad").ok()) << contents;
    }
    // The same contents twice make one copy; the oldest copies go, the newest three stay.
    std::vector<std::string> kept;
    for (const fs::path& copy : CopiesBeside(path, ".bad"))
        kept.push_back(ReadBytes(copy));
    EXPECT_EQ(kept, (std::vector<std::string>{"second", "third", "fourth"}));
    EXPECT_EQ(ReadBytes(path), "fourth");
    EXPECT_EQ(FolderEntries(Folder()).size(), 1 + kKeptBadCopies);
}

// A missing source counts as success and creates nothing, not even an empty copy.
TEST_F(TextFileFolderTest, KeepCopyBesideOfAMissingFileSucceedsWithoutACopy) {
    EXPECT_TRUE(KeepCopyBeside(Folder() / "config.ini", ".bad").ok());
    EXPECT_TRUE(fs::is_empty(Folder()));
}

// What a read of each special file gives: never a hang, never an exception, never more than the
// cap, and never Missing for something that is there.
TEST_F(TextFileFolderTest, SpecialFilesAreUnreadableWithoutBlockingOrGrowing) {
    // A FIFO, a two-link loop and a folder named like a config file. With /dev/zero and
    // /proc/self/mem these cover opens that can block, reads that never end and reads that fail
    // part way.
    const fs::path fifo = Folder() / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("loop-b.ini", Folder() / "loop-a.ini");
    fs::create_symlink("loop-a.ini", Folder() / "loop-b.ini");
    fs::create_directory(Folder() / "folder.ini");
    struct Case {
        const char* behaviour;
        fs::path path;
        ReadOutcome outcome;
        const char* reason;  // in the failure's text
    };
    const Case cases[] = {
        {"a FIFO is not opened at all", fifo, ReadOutcome::Unreadable, "not a regular file"},
        {"a device that never ends is not read", "/dev/zero", ReadOutcome::Unreadable,
         "not a regular file"},
        {"an I/O error is a failure with the system's reason", "/proc/self/mem",
         ReadOutcome::Unreadable, "Input/output error"},
        {"a loop of links is reported as a loop", Folder() / "loop-a.ini", ReadOutcome::Unreadable,
         "Too many levels of symbolic links"},
        {"a folder", Folder() / "folder.ini", ReadOutcome::Unreadable, "Is a directory"},
        {"a missing file", Folder() / "missing.ini", ReadOutcome::Missing, "missing.ini"},
    };
    for (const Case& c : cases) {
        for (FileAccess access : {FileAccess::ReadOnly, FileAccess::ReadWrite}) {
            if (c.path == "/proc/self/mem" && access == FileAccess::ReadWrite)
                continue;  // opening another process's memory for writing is not the point here
            // Each read must return within a second and keep no bytes. Its reason must contain
            // both the path and the expected text, and only the missing path may be Missing.
            const auto started = std::chrono::steady_clock::now();
            const FileBytes read = ReadFileBytes(c.path, access);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1))
                << c.behaviour;
            EXPECT_EQ(read.outcome, c.outcome) << c.behaviour;
            EXPECT_TRUE(read.bytes.empty()) << c.behaviour;
            EXPECT_NE(read.status.reason().find(c.path.string()), std::string::npos)
                << c.behaviour << ": " << read.status.reason();
            EXPECT_NE(read.status.reason().find(c.reason), std::string::npos)
                << c.behaviour << ": " << read.status.reason();
        }
    }
}

// A source that hands out a file in pieces of a few bytes, with interruptions and, at a chosen
// call, an I/O error; or one that claims nothing and never ends.
class PieceSource : public ByteSource {
public:
    PieceSource(std::string bytes, int failAt, bool endless = false)
        : m_bytes(std::move(bytes)), m_failAt(failAt), m_endless(endless) {}
    // Calls are counted from 1. The call equal to failAt fails with io_error, and -1 never
    // matches. Every third call is interrupted and gives no bytes. The rest give at most 5 bytes,
    // or fill the whole buffer when endless.
    Piece Read(char* buffer, size_t size) override {
        ++m_calls;
        if (m_calls == m_failAt)
            return {0, std::make_error_code(std::errc::io_error)};
        if (m_calls % 3 == 0)
            return {0, std::make_error_code(std::errc::interrupted)};
        if (m_endless) {
            std::fill(buffer, buffer + size, '\0');
            return {size, {}};
        }
        // Once m_offset reaches the end, a call returns zero bytes with no error, which is how the
        // data's end shows.
        const size_t count = std::min({size, size_t{5}, m_bytes.size() - m_offset});
        std::copy_n(m_bytes.data() + m_offset, count, buffer);
        m_offset += count;
        return {count, {}};
    }

private:
    std::string m_bytes;
    size_t m_offset = 0;
    // Counted before any check, so failing and interrupted calls count too.
    int m_calls = 0;
    int m_failAt;
    bool m_endless;
};

TEST(TextFileTest, ReadAllBytesJoinsShortReadsAndStopsAtErrorsAndTheCap) {
    const std::string contents = kBom + Utf16Bytes(u"[Setting]\nSensor=0x3325\n");
    PieceSource whole(contents, -1);
    // The reader must retry the interrupted calls and join the pieces into all 50 bytes: 2 for the
    // mark and 48 for the 24 units.
    const FileBytes read = ReadAllBytes(whole, "config.ini", kMaxTextFileBytes);
    EXPECT_EQ(read.outcome, ReadOutcome::Read);
    EXPECT_EQ(read.bytes, contents);

    // With failAt 5, calls 1, 2 and 4 deliver 15 bytes and call 3 is interrupted before the fifth
    // call fails. Those 15 bytes must be dropped, and the reason must name the file.
    PieceSource failing(contents, 5);
    const FileBytes failed = ReadAllBytes(failing, "config.ini", kMaxTextFileBytes);
    EXPECT_EQ(failed.outcome, ReadOutcome::Unreadable);
    EXPECT_TRUE(failed.bytes.empty());
    EXPECT_EQ(failed.status.systemError(), std::errc::io_error);
    EXPECT_NE(failed.status.reason().find("config.ini"), std::string::npos);

    // Only the 1 MiB cap stops the endless source; the result is TooLarge with no bytes kept.
    PieceSource endless("", -1, true);
    const FileBytes capped = ReadAllBytes(endless, "zero", 1 << 20);
    EXPECT_EQ(capped.outcome, ReadOutcome::TooLarge);
    EXPECT_TRUE(capped.bytes.empty());

    // The cap is inclusive: exactly 100 bytes with a cap of 100 are read, while 101 are too large.
    PieceSource exact(std::string(100, 'x'), -1);
    EXPECT_EQ(ReadAllBytes(exact, "exact", 100).outcome, ReadOutcome::Read);
    PieceSource over(std::string(101, 'x'), -1);
    EXPECT_EQ(ReadAllBytes(over, "over", 100).outcome, ReadOutcome::TooLarge);
}

// Permission is checked by the kernel only for users other than root, so the read runs in a
// child that has given up root.
TEST_F(TextFileFolderTest, AFileWithoutReadPermissionIsUnreadable) {
    const fs::path path = Folder() / "default0.psf";
    WriteBytes(path, EncodeTextFile({u"[Setting]"}));
    // The file has owner write only. The folder gets all rights so a uid other than the owner can
    // reach the file, leaving the denial to the file's own mode.
    fs::permissions(path, fs::perms::owner_write);
    fs::permissions(Folder(), fs::perms::all, fs::perm_options::add);
    // The child reports through its exit code: 0 when the read is Unreadable with
    // permission_denied and the path in the reason, 1 otherwise, 2 when dropping root fails. _exit
    // keeps the child from running exit handlers and static destructors.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (RunningAsRoot() && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const FileBytes read = ReadFileBytes(path, FileAccess::ReadOnly);
        const bool told = read.status.systemError() == std::errc::permission_denied &&
                          read.status.reason().find(path.string()) != std::string::npos;
        ::_exit(read.outcome == ReadOutcome::Unreadable && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Neither a device that never ends nor a process memory file may be copied. Each refusal names its
// source, the target keeps its bytes, and no temporary file is left.
TEST_F(TextFileFolderTest, CopyFileAtomicRefusesSpecialFilesAndLeavesTheTarget) {
    const fs::path target = Folder() / "Lan_EN.txt";
    WriteBytes(target, "kept");
    for (const char* source : {"/dev/zero", "/proc/self/mem"}) {
        const Status copied = CopyFileAtomic(source, target);
        EXPECT_FALSE(copied.ok()) << source;
        EXPECT_NE(copied.reason().find(source), std::string::npos) << copied.reason();
    }
    EXPECT_EQ(ReadBytes(target), "kept");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"Lan_EN.txt"});
}

// The two leftovers have the form dot, file name, dot, eight lowercase letters or digits, .tmp.
// The other names differ in case, in count, in the leading dot or in the missing file name, and
// must survive. The return value counts only the removed files.
TEST_F(TextFileFolderTest, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
    const std::vector<std::string> leftovers = {".config.ini.a1b2c3d4.tmp",
                                                ".default0.psf.zzzzzzzz.tmp"};
    const std::vector<std::string> others = {"config.ini",          ".config.ini.ABCDEFGH.tmp",
                                             ".config.ini.abc.tmp", "config.ini.a1b2c3d4.tmp",
                                             ".a1b2c3d4.tmp",       "notes.tmp"};
    for (const std::string& name : leftovers)
        WriteBytes(Folder() / name, "half");
    for (const std::string& name : others)
        WriteBytes(Folder() / name, "user's");
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(Folder()), leftovers.size());
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(Folder()), expected);
}

namespace {
// Records each path the sync hook is given; it lives at file scope, so the test clears it before
// use.
std::vector<fs::path> g_synced;
Status RecordSync(const fs::path& path) {
    g_synced.push_back(path);
    return Status::Ok();
}
// Fails the way the write layer reports errors: the path first, with io_error.
Status FailSync(const fs::path& path) {
    return Status::Failure(path.string() + ": cannot be flushed",
                           std::make_error_code(std::errc::io_error));
}
}  // namespace

// The first sync must be the temporary file, as IsLeftoverTemporaryName recognises it, and the
// second the folder. The data is thus flushed before the rename and the rename after it.
TEST_F(TextFileFolderTest, AtomicWriteFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    const fs::path path = Folder() / "config.ini";
    WriteBytes(path, "old");
    g_synced.clear();
    SetFileSync(&RecordSync);
    EXPECT_TRUE(WriteFileAtomic(path, "new").ok());
    ASSERT_EQ(g_synced.size(), 2u);
    EXPECT_TRUE(IsLeftoverTemporaryName(g_synced[0].filename().string())) << g_synced[0];
    EXPECT_EQ(g_synced[1], Folder());

    // A file that cannot be flushed is not renamed over the old one.
    SetFileSync(&FailSync);
    // When the temporary file cannot be flushed, the old file is not replaced.
    EXPECT_FALSE(WriteFileAtomic(path, "newer").ok());
    // nullptr goes back to the default sync before the test ends.
    SetFileSync(nullptr);
    // The old content stays, and the failed attempt's temporary file is gone.
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"config.ini"});
}

}  // namespace
}  // namespace ostrel
