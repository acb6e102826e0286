/*
 * Reads and writes the macro library text format: a section line, the next-identifier line, a
 * location line, then one block of lines per item. FormatMacroLibraryFile emits each block
 * indented by the item's stage: name, location, folder flag and open flag, then, for macros only,
 * the six lines of MacroLines in table order. ParseMacroLibraryFile walks the same order with a
 * LineCursor. ParseItem reads one block per call and hands each finished item to the caller's
 * sink, stopping at the first malformed line with a "line N: ..." problem. The load and save
 * functions wrap this with file I/O; the data-folder variants add the ".bad" copy and the refusal
 * to overwrite an unreadable file.
 */
#include "macro/macro_library_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include "base/number_text.h"
#include "base/text_file.h"
#include "profile/config_store.h"

namespace ostrel {
namespace fs = std::filesystem;

namespace {

using Problem = std::optional<std::string>;

// Each action slot is four bytes, and each byte is two hex digits, so every slot takes 8
// characters of the AllAction value.
constexpr size_t kAllActionDigits = kMaxMacroActions * 8;
// The stage followed by stage0Index, stage1Index and stage2Index.
constexpr size_t kLocationNumbers = 4;

std::string AtLine(size_t lineNumber, const std::string& what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

// A decimal field of an item: negative reads as 0, anything above `maximum` as `maximum`.
uint32_t DecimalField(std::u16string_view value, uint32_t maximum) {
    // ParseDecimal yields a signed value, which is clamped before the unsigned cast so it cannot
    // wrap; for example "-5" reads as 0, and "300" with a maximum of 255 reads as 255.
    const int32_t number = ParseDecimal(value);
    return std::min<uint32_t>(number < 0 ? 0 : uint32_t(number), maximum);
}

// Lines 5 to 10 of a macro item, after the stage's tabs.
struct MacroLineCodec {
    // Includes the "=" and is written just before the formatted value. The reader never compares
    // it, because parse receives only the text after the line's first "=".
    std::u16string_view key;
    std::function<std::u16string(const MacroRecord&)> format;
    std::function<Problem(MacroRecord&, std::u16string_view value)> parse;
};

// Fields of fewer bits than the line can carry are read with their range as the limit.
template <class Access>
MacroLineCodec NumberLine(std::u16string_view key, Access access, uint32_t maximum) {
    return {key, [=](const MacroRecord& r) { return FormatUnsigned(access(r)); },
            [=](MacroRecord& r, std::u16string_view value) -> Problem {
                // The value is clamped to `maximum` before the cast to the field's own type, so a
                // loop count of "300" is stored as 255 rather than truncated.
                access(r) = static_cast<std::remove_reference_t<decltype(access(r))>>(
                    DecimalField(value, maximum));
                return std::nullopt;
            }};
}

MacroLineCodec AllActionLine() {
    return {u"AllAction=", [](const MacroRecord& r) { return FormatAllAction(r); },
            [](MacroRecord& r, std::u16string_view value) -> Problem {
                // The value must hold every slot, unused ones included, so a shorter or longer
                // value stops the read instead of leaving slots half filled.
                if (value.size() != kAllActionDigits) {
                    return "AllAction holds " + std::to_string(value.size()) +
                           " characters instead of " + std::to_string(kAllActionDigits);
                }
                for (size_t j = 0; j < kMaxMacroActions; ++j) {
                    for (size_t b = 0; b < 4; ++b) {
                        // Byte b of action j starts at offset 8*j + 2*b; for example, byte 1 of
                        // action 2 starts at character 18.
                        r.actions[j][b] = HexByteAt(value, 8 * j + 2 * b);
                    }
                }
                return std::nullopt;
            }};
}

const std::vector<MacroLineCodec>& MacroLines() {
    // Identifiers are read as the profile file reads a button's MacroKeyIndex, so that a binding
    // and its macro always read back to the same number.
    static const std::vector<MacroLineCodec> lines = {
        NumberLine(
            u"MacroKeyIndex=", [](auto& r) -> auto& { return r.identifier; }, uint32_t(INT32_MAX)),
        NumberLine(
            u"MacroKeyLoopType=", [](auto& r) -> auto& { return r.loopMode; }, UINT8_MAX),
        NumberLine(
            u"MacroKeyLoopNum=", [](auto& r) -> auto& { return r.loopCount; }, UINT8_MAX),
        NumberLine(
            u"MacroActionNum=", [](auto& r) -> auto& { return r.actionCount; }, kMaxMacroActions),
        NumberLine(
            u"MacroCommandActionNum=", [](auto& r) -> auto& { return r.eventCount; },
            kMaxMacroEvents),
        AllActionLine(),
    };
    return lines;
}

std::u16string FormatLocation(std::u16string_view key, const MacroLocation& l) {
    // The result has the form "<key>stage=S;stage0Index=A;stage1Index=B;stage2Index=C;".
    // ParseLocation depends on every number being followed by ";".
    return std::u16string(key) + u"stage=" + FormatDecimal(l.stage) + u";stage0Index=" +
           FormatDecimal(l.stage0Index) + u";stage1Index=" + FormatDecimal(l.stage1Index) +
           u";stage2Index=" + FormatDecimal(l.stage2Index) + u";";
}

// The four numbers of a location line: the texts between each "=" and the ";" after it.
std::optional<MacroLocation> ParseLocation(std::u16string_view line) {
    // Zero-initialised, but every entry is overwritten before the return, because any missing "="
    // or ";" returns early.
    int32_t numbers[kLocationNumbers] = {};
    size_t from = 0;
    for (int32_t& number : numbers) {
        // Only the positions of "=" and ";" matter, not the names between them.
        // "\tMacroItemLocation:stage=1;stage0Index=2;stage1Index=0;stage2Index=0;" reads as 1, 2,
        // 0, 0 whatever the key or the indentation.
        const size_t equals = line.find(u'=', from);
        if (equals == std::u16string_view::npos)
            return std::nullopt;
        const size_t end = line.find(u';', equals + 1);
        if (end == std::u16string_view::npos)
            return std::nullopt;
        number = ParseDecimal(line.substr(equals + 1, end - equals - 1));
        // The search for the next "=" starts after this ";", so the four numbers are taken in
        // order.
        from = end + 1;
    }
    return MacroLocation{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// A line feed in a name would split its line and end every later load there.
std::u16string NameForFile(std::u16string name) {
    std::replace(name.begin(), name.end(), u'\n', u' ');
    return name;
}

// Hands out the lines of a file in order, with the stop rules of the reader.
class LineCursor {
public:
    // Keeps a reference to `lines`, so the vector must outlive the cursor. `next` is the 0-based
    // index of the first line to hand out.
    explicit LineCursor(const std::vector<std::u16string>& lines, size_t next)
        : m_lines(lines), m_next(next) {}

    bool AtEnd() const { return m_next >= m_lines.size(); }
    size_t LineNumber() const { return m_next + 1; }  // of the next line

    // The next line, or the problem that stops the read when there is none.
    std::optional<std::u16string_view> Line(std::string& problem) {
        if (AtEnd()) {
            problem = AtLine(LineNumber(),
                             "missing: the file ends after line " + std::to_string(m_lines.size()));
            return std::nullopt;
        }
        return std::u16string_view(m_lines[m_next++]);
    }

    // The text after the first "=" of the next line; a line without "=" or with nothing after
    // it stops the read.
    std::optional<std::u16string_view> Value(std::string& problem) {
        // Taken before Line advances the cursor, so a problem names the line that was actually
        // read.
        const size_t lineNumber = LineNumber();
        auto line = Line(problem);
        if (!line)
            return std::nullopt;
        const size_t equals = line->find(u'=');
        if (equals == std::u16string_view::npos) {
            problem = AtLine(lineNumber, "no \"=\" in the line");
            return std::nullopt;
        }
        // A line that ends at its "=" stops the read, which means an item with an empty name
        // cannot be read back.
        if (equals + 1 == line->size()) {
            problem = AtLine(lineNumber, "nothing after \"=\"");
            return std::nullopt;
        }
        return line->substr(equals + 1);
    }

private:
    const std::vector<std::u16string>& m_lines;
    size_t m_next;
};

// Reads one item; on success hands it to `place`.
Problem ParseItem(LineCursor& cursor, const MacroItemSink& place) {
    // An item block is read in this order: name, location, folder flag, open flag, and then, for
    // macros only, the six MacroLines values.
    std::string problem;
    const auto name = cursor.Value(problem);
    if (!name)
        return problem;

    // Recorded before the read, because after Line the cursor points past the location line.
    const size_t locationLine = cursor.LineNumber();
    const auto line = cursor.Line(problem);
    if (!line)
        return problem;
    const std::optional<MacroLocation> location = ParseLocation(*line);
    if (!location)
        return AtLine(locationLine, "not a location");
    // The location is range-checked here, so every item handed to the sink is at a valid place,
    // unlike the header's location.
    if (!location->IsPlace())
        return AtLine(locationLine, "the location is outside the tree");

    const auto folderFlag = cursor.Value(problem);
    if (!folderFlag)
        return problem;
    const auto openFlag = cursor.Value(problem);
    if (!openFlag)
        return problem;
    // Any non-zero folder flag makes a folder, and a folder block ends after its open flag. The
    // open flag is read for macros too but is not used for them.
    if (ParseDecimal(*folderFlag) != 0) {
        place(*location, MacroItem::Folder(std::u16string(*name), ParseDecimal(*openFlag) != 0));
        return std::nullopt;
    }

    // Fields that the MacroLines table does not cover keep MacroRecord's default values.
    MacroRecord record;
    record.name = std::u16string(*name);
    for (const MacroLineCodec& codec : MacroLines()) {
        const size_t lineNumber = cursor.LineNumber();
        const auto value = cursor.Value(problem);
        if (!value)
            return problem;
        // The problem returned by a codec gets the number of the line whose value it rejected.
        if (Problem bad = codec.parse(record, *value))
            return AtLine(lineNumber, *bad);
    }
    // The item reaches the sink only after all of its lines have been read, so a macro that fails
    // halfway is never placed.
    place(*location, MacroItem::Macro(std::move(record)));
    return std::nullopt;
}

}  // namespace

fs::path MacroLibraryPath(const fs::path& dataFolder) {
    return dataFolder / "config" / kMacroLibraryFileName;
}

std::u16string FormatAllAction(const MacroRecord& macro) {
    std::u16string text;
    // Every slot in `actions` is written, not only the first actionCount, so the value always has
    // kAllActionDigits characters and AllActionLine accepts it.
    text.reserve(kAllActionDigits);
    for (const MacroAction& action : macro.actions) {
        for (uint8_t byte : action)
            text += FormatHex2(byte);
    }
    return text;
}

std::vector<std::u16string> FormatMacroLibraryFile(const MacroLibrary& library,
                                                   const MacroLocation& location) {
    std::vector<std::u16string> lines;
    lines.emplace_back(kMacroLibrarySection);
    // Written with "%d" though the counter is unsigned; the reader takes it back the same way.
    lines.push_back(u"MacroKeyIndex=" +
                    FormatDecimal(static_cast<int32_t>(library.nextIdentifier)));
    lines.push_back(FormatLocation(u"Select Locaton:", location));  // spelled so in every file
    library.ForEach([&lines](const MacroLocation& at, const MacroItem& item) {
        // One tab per stage level: a stage 0 item gets no tab, and a stage 2 item gets two.
        const std::u16string tabs(size_t(at.stage), u'\t');
        // The reader skips the "+" marker, the key and the tabs, taking only the text after the
        // first "=", so a name that contains "=" reads back whole.
        lines.push_back(tabs + u"++++++++MacroItemName=" + NameForFile(item.name));
        lines.push_back(tabs + FormatLocation(u"MacroItemLocation:", at));
        lines.push_back(tabs + u"MacroItemIsFolder=" + (item.isFolder ? u"1" : u"0"));
        lines.push_back(tabs + u"MacroItemFolderIsOpen=" + (item.isOpen ? u"1" : u"0"));
        // A folder block has four lines and a macro block has ten; the reader tells the two apart
        // from the folder flag alone.
        if (item.isFolder)
            return;
        for (const MacroLineCodec& codec : MacroLines()) {
            lines.push_back(tabs + std::u16string(codec.key) + codec.format(item.macro));
        }
    });
    return lines;
}

Result<MacroFileHeader> ParseMacroLibraryFile(const std::vector<std::u16string>& lines,
                                              const MacroItemSink& place) {
    // This is the only failing Result. Every later problem comes back as a successful header with
    // complete left false.
    if (lines.empty() || lines[0] != kMacroLibrarySection) {
        return Result<MacroFileHeader>::Failure(
            AtLine(1, "the first line is not \"[MacroLibrary]\""));
    }
    MacroFileHeader header;
    // Starts at index 1, which is the second line and holds the next identifier.
    LineCursor cursor(lines, 1);
    const auto next = cursor.Value(header.problem);
    if (!next)
        return header;
    // Negative values cannot come from the counter; they read as 0 like every other number here.
    header.nextIdentifier = DecimalField(*next, uint32_t(INT32_MAX));

    const auto line = cursor.Line(header.problem);
    if (!line)
        return header;
    // This location is not range-checked. Callers such as the imports check it themselves.
    const std::optional<MacroLocation> location = ParseLocation(*line);
    if (!location) {
        // The location line is always the file's third line, because the two lines before it were
        // read successfully.
        header.problem = AtLine(3, "not a location");
        return header;
    }
    header.location = *location;

    // The file is complete only when it ends exactly after an item block. A file that ends partway
    // through a block stops with the "missing" problem from LineCursor::Line.
    while (!cursor.AtEnd()) {
        if (Problem problem = ParseItem(cursor, place)) {
            header.problem = std::move(*problem);
            return header;
        }
    }
    header.complete = true;
    return header;
}

MacroLoadResult LoadMacroLibrary(const fs::path& path, MacroLibrary& target) {
    MacroLoadResult result;
    TextFileRead read = ReadTextFileLines(path, FileAccess::ReadOnly);
    // Only Unreadable and TooLarge set `unreadable`. Any other non-Read outcome leaves it false,
    // so LoadDataFolderMacroLibrary still makes its ".bad" copy.
    if (read.outcome != ReadOutcome::Read) {
        result.problem = read.status.reason();
        result.systemError = read.status.systemError();
        result.unreadable =
            read.outcome == ReadOutcome::Unreadable || read.outcome == ReadOutcome::TooLarge;
        return result;
    }
    const std::vector<std::u16string>& lines = read.lines;
    // The target is cleared only after the read succeeded, so a file that cannot be read leaves
    // the target untouched.
    target.Clear();
    auto header =
        ParseMacroLibraryFile(lines, [&target](const MacroLocation& at, MacroItem&& item) {
            target.Place(at, std::move(item));
        });
    // The target was cleared above and received nothing, so it is empty here.
    if (!header) {
        result.outcome = MacroLoad::WrongHeader;
        result.problem = path.string() + ": " + header.reason();
        return result;
    }
    // The identifier counter and the location are taken from a partial file too; only the items
    // after the malformed line are missing.
    target.nextIdentifier = header->nextIdentifier;
    result.location = header->location;
    result.outcome = header->complete ? MacroLoad::Complete : MacroLoad::Partial;
    if (!header->complete)
        result.problem = path.string() + ": " + header->problem;
    return result;
}

Status SaveMacroLibrary(const fs::path& path, const MacroLibrary& library,
                        const MacroLocation& location, std::uintmax_t maxBytes) {
    const std::string bytes = EncodeTextFile(FormatMacroLibraryFile(library, location));
    // The check is made on the encoded bytes, so it matches the limit the reader applies to the
    // file size rather than a count of characters.
    if (bytes.size() > maxBytes) {
        return Status::Failure(path.string() + ": the macro library would take " +
                               std::to_string(bytes.size()) + " bytes, more than the " +
                               std::to_string(maxBytes) +
                               " ostrel reads back; remove macros before saving it");
    }
    return WriteFileAtomic(path, bytes);
}

std::optional<Status> UnreadMacroLibraryFile(const fs::path& dataFolder) {
    const fs::path path = MacroLibraryPath(dataFolder);
    const std::string keptOff =
        "; ostrel keeps its hands off the macro library until it can be read (move it away to "
        "start a new one)";
    // A file that says it is too large is not read to its end just to learn so.
    std::error_code error;
    // file_size with an error_code returns uintmax_t(-1) on failure. The final !error check keeps
    // a failed size query from counting as "too large"; that case falls through to ReadFileBytes
    // instead.
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) > kMaxTextFileBytes &&
        !error)
        return Status::Failure(path.string() + ": is too large" + keptOff);
    const FileBytes read = ReadFileBytes(path);
    // A missing file or one that reads gives no reason to refuse, so it returns nothing.
    if (read.outcome != ReadOutcome::Unreadable && read.outcome != ReadOutcome::TooLarge)
        return std::nullopt;
    return Status::Failure(read.status.reason() + keptOff, read.status.systemError());
}

MacroLoadResult LoadDataFolderMacroLibrary(const fs::path& dataFolder, MacroLibrary& library) {
    const fs::path path = MacroLibraryPath(dataFolder);
    MacroLoadResult result = LoadMacroLibrary(path, library);
    // A WrongHeader or Partial load, and a NotOpened load that is not `unreadable`, all reach the
    // copy.
    if (result.outcome != MacroLoad::Complete && !result.unreadable) {
        // Best effort: a missing file needs no copy, and a failed copy must not stop the start.
        (void)KeepCopyBeside(path, kBadCopySuffix);
    }
    return result;
}

Status SaveDataFolderMacroLibrary(const fs::path& dataFolder, const MacroLibrary& library) {
    // Checked before the config folder is created, so a refused save touches nothing on disk.
    if (std::optional<Status> unread = UnreadMacroLibraryFile(dataFolder))
        return std::move(*unread);
    const fs::path path = MacroLibraryPath(dataFolder);
    std::error_code error;
    fs::create_directories(path.parent_path(), error);  // a failure shows in the write below
    return SaveMacroLibrary(path, library, MacroLocation::Nothing());
}

}  // namespace ostrel
