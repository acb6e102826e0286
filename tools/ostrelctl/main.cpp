// ostrelctl: inspect the program's files, produce default profiles and drive the mouse from
// scripts.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "macro/macro_library_file.h"
#include "model/dpi_step_table.h"
#include "model/profile_defaults.h"
#include "model/settings_table.h"
#include "ostrel_version.h"
#include "ostrelctl/cli.h"
#include "ostrelctl/device_commands.h"
#include "ostrelctl/hid_commands.h"
#include "ostrelctl/macro_json.h"
#include "ostrelctl/mouse_commands.h"
#include "ostrelctl/profile_json.h"
#include "profile/language.h"
#include "profile/profile_file.h"

namespace {

using ostrelctl::Fail;
using ostrelctl::ReadLines;
using ostrelctl::StrictNumber;
using ostrelctl::Usage;

// Reads the file as lines and parses it as a profile. A read failure reports the reader's own
// reason, and a parse failure is prefixed with the file name.
int ProfileDump(const std::string& file) {
    std::string reason;
    auto lines = ReadLines(file, reason);
    if (!lines)
        return Fail(reason);
    auto record = ostrel::ParseProfileFile(*lines);
    if (!record)
        return Fail(file + ": " + record.reason());
    std::cout << ostrelctl::ProfileToJson(*record);
    return 0;
}

// Same shape as ProfileDump, for the configuration file's entries.
int SettingsDump(const std::string& file) {
    std::string reason;
    auto lines = ReadLines(file, reason);
    if (!lines)
        return Fail(reason);
    auto entries = ostrel::ParseSettingsFile(*lines);
    if (!entries)
        return Fail(file + ": " + entries.reason());
    std::cout << ostrelctl::SettingsToJson(*entries);
    return 0;
}

// A library file or an export (".mlf", ".mkf", ".mbf"): whatever loads is shown, and "complete"
// says whether that was the whole file.
int MacroDump(const std::string& file) {
    // The parser hands each item to the callback as it loads, with its location. The items
    // collected before a failure are still shown when the header comes back without an error.
    std::string reason;
    auto lines = ReadLines(file, reason);
    if (!lines)
        return Fail(reason);
    std::vector<ostrelctl::MacroFileItem> items;
    auto header = ostrel::ParseMacroLibraryFile(
        *lines, [&items](const ostrel::MacroLocation& at, ostrel::MacroItem&& item) {
            items.emplace_back(at, std::move(item));
        });
    if (!header)
        return Fail(file + ": " + header.reason());
    std::cout << ostrelctl::MacroFileToJson(*header, items);
    return 0;
}

// Options come in pairs in any order, and a later repeat of --slot or --sensor wins. Without
// options it yields slot 0, the default sensor id, and a language table that no file has filled.
int ProfileDefaults(const std::vector<std::string>& args) {
    size_t slot = 0;
    uint16_t sensor = ostrel::kDefaultSensorId;
    ostrel::LanguageTable language;
    for (size_t i = 0; i < args.size(); i += 2) {
        // An option with no value after it, such as a trailing "--slot", is a usage error.
        if (i + 1 >= args.size())
            return Usage();
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        if (option == "--slot") {
            // Decimal, at most kProfileCount - 1.
            auto number = StrictNumber(value, 10, ostrel::kProfileCount - 1);
            if (!number)
                return Usage();
            slot = *number;
        } else if (option == "--sensor") {
            // Read as hex, so it must fit 16 bits.
            auto number = StrictNumber(value, 16, 0xFFFF);
            if (!number)
                return Usage();
            sensor = static_cast<uint16_t>(*number);
        } else if (option == "--lang") {
            std::string reason;
            auto lines = ReadLines(value, reason);
            if (!lines)
                return Fail(reason);
            if (!ostrel::ApplyLanguageLines(*lines, 1.0, language)) {
                return Fail(value + ": not a usable language file");
            }
        } else {
            return Usage();
        }
    }
    ostrel::ProfileRecord record;
    ostrel::ResetProfileToDefaults(record, slot, sensor, language);
    // The encoded text file bytes go out with fwrite rather than through std::cout. A short write
    // or a failed flush turns into exit through Fail.
    const std::string bytes = ostrel::EncodeTextFile(ostrel::FormatProfileFile(record));
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        return Fail("cannot write to standard output");
    }
    return 0;
}

// One command of the tool: the words that name it, what its synopsis adds, the line of the
// help, and what runs it with the rest of the command line (the words taken out).
struct Command {
    std::array<const char*, 2> words;  // the second null for a one-word command
    const char* arguments;
    const char* help;  // a '\n' starts another line of the help
    bool drivesMouse;  // takes kMouseOptions
    int (*run)(const std::vector<std::string>& rest);
};

using ostrel::RemoteCommand;

// The order here is the order of the help and the usage line. Among commands with the same number
// of words, the first entry that matches wins.
const Command kCommands[] = {
    {{"profile", "dump"},
     "FILE",
     "a profile file (.psf) as JSON",
     false,
     [](const std::vector<std::string>& rest) {
         // Options are not removed for these commands, so `profile dump --json f` leaves two
         // arguments and is a usage error.
         return rest.size() == 1 ? ProfileDump(rest[0]) : Usage();
     }},
    {{"settings", "dump"},
     "FILE",
     "the entries of a configuration file (config.ini) as JSON",
     false,
     [](const std::vector<std::string>& rest) {
         return rest.size() == 1 ? SettingsDump(rest[0]) : Usage();
     }},
    {{"macro", "dump"},
     "FILE",
     "a macro library (.mlf) or export (.mkf, .mbf) as JSON",
     false,
     [](const std::vector<std::string>& rest) {
         return rest.size() == 1 ? MacroDump(rest[0]) : Usage();
     }},
    {{"profile", "defaults"},
     "[--slot N] [--sensor 0xNNNN] [--lang FILE]",
     "the default profile of a slot, in the profile file format",
     false,
     ProfileDefaults},
    {{"frames", nullptr},
     "[--sensor 0xNNNN] [--library FILE.mlf] HELD.psf PROFILE.psf",
     "the frames a switch from HELD to PROFILE sends",
     false,
     ostrelctl::Frames},
    {{"status", "decode"},
     "HEXBYTES",
     "a 33-byte status answer as JSON",
     false,
     [](const std::vector<std::string>& rest) {
         return rest.size() == 1 ? ostrelctl::StatusDecode(rest[0]) : Usage();
     }},
    {{"devices", nullptr},
     "",
     "every HID interface, whether it opens and why not",
     false,
     [](const std::vector<std::string>& rest) {
         return rest.empty() ? ostrelctl::Devices() : Usage();
     }},
    {{"status", nullptr},
     "",
     "battery, charging, sensor, current profile, DPI level and\npolling rate",
     true,
     [](const std::vector<std::string>& rest) {
         // The rest goes unchecked here, because RunMouseCommand separates its options and
         // arguments itself.
         return ostrelctl::RunMouseCommand(RemoteCommand::Status, rest);
     }},
    {{"profile", "list"},
     "",
     "the profiles: slot, name, shown or hidden, current",
     true,
     [](const std::vector<std::string>& rest) {
         return ostrelctl::RunMouseCommand(RemoteCommand::ProfileList, rest);
     }},
    {{"profile", "switch"},
     "SLOT",
     "make a shown profile (0-4) the current one",
     true,
     [](const std::vector<std::string>& rest) {
         return ostrelctl::RunMouseCommand(RemoteCommand::ProfileSwitch, rest);
     }},
    {{"profile", "apply"},
     "FILE --slot SLOT",
     "import a profile file into a slot; a bad file changes nothing",
     true,
     [](const std::vector<std::string>& rest) {
         return ostrelctl::RunMouseCommand(RemoteCommand::ProfileApply, rest);
     }},
    {{"dpi", "level"},
     "N",
     "make the enabled DPI level N (1-8) the current one",
     true,
     [](const std::vector<std::string>& rest) {
         return ostrelctl::RunMouseCommand(RemoteCommand::DpiLevel, rest);
     }},
    {{"dpi", "set"},
     "LEVEL DPI",
     "give a level the first DPI step of the sensor at or above\n"
     "DPI (the highest step above them all)",
     true,
     [](const std::vector<std::string>& rest) {
         return ostrelctl::RunMouseCommand(RemoteCommand::DpiSet, rest);
     }},
};

// The options (of any command) that take the next argument as their value.
constexpr std::string_view kValueOptions[] = {"--slot", "--sensor", "--lang", "--library",
                                              "--frame-log"};

// Only these options consume the following argument. Others, such as --json or
// --virtual-mouse=both, stand alone.
bool TakesValue(std::string_view option) {
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), option) !=
           std::end(kValueOptions);
}

size_t WordCount(const Command& command) {
    return command.words[1] == nullptr ? 1 : 2;
}

std::string Name(const Command& command) {
    std::string name = command.words[0];
    if (command.words[1] != nullptr)
        name += std::string(" ") + command.words[1];
    return name;
}

std::string Synopsis(const Command& command) {
    std::string synopsis = Name(command);
    if (command.arguments[0] != '\0')
        synopsis += std::string(" ") + command.arguments;
    return synopsis;
}

// The command `args` names, and the rest of its command line; none when it names none. Options
// may stand anywhere: the words are the arguments that are neither an option nor an option's
// value, and the longest command they begin with is the one.
const Command* FindCommand(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    // Records the positions of the words. A value option skips its value, so in `--slot 2 profile
    // apply f` the "2" is not a word and the words sit at positions 2, 3 and 4.
    std::vector<size_t> wordPlaces;
    for (size_t i = 0; i < args.size(); ++i) {
        if (TakesValue(args[i]))
            ++i;
        else if (args[i].rfind("--", 0) != 0)
            wordPlaces.push_back(i);
    }
    const Command* found = nullptr;
    for (const Command& command : kCommands) {
        const size_t count = WordCount(command);
        // A command with more words than are present can never match. Once a command is found,
        // only one with more words can replace it, so "status decode" beats "status" whatever the
        // table order.
        if (wordPlaces.size() < count || (found != nullptr && WordCount(*found) >= count))
            continue;
        bool named = true;
        for (size_t w = 0; w < count; ++w)
            named = named && args[wordPlaces[w]] == command.words[w];
        if (named)
            found = &command;
    }
    if (found == nullptr)
        return nullptr;
    // The rest is every argument except the command's own words, in order, with options and their
    // values. For example, `--json profile switch 2` leaves "--json" and "2".
    rest.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        if (std::find(wordPlaces.begin(), wordPlaces.begin() + WordCount(*found), i) ==
            wordPlaces.begin() + WordCount(*found)) {
            rest.push_back(args[i]);
        }
    }
    return found;
}

// The column the help's descriptions start in.
constexpr size_t kHelpColumn = 29;

// Pads the indented synopsis out to kHelpColumn. `  devices` is 9 characters and gets 20 spaces. A
// synopsis of 28 characters or more puts the description on the next line instead. Each '\n' in
// the help continues at the same column.
std::string HelpLine(const std::string& synopsis, const char* help) {
    std::string text = "  " + synopsis;
    if (text.size() + 1 > kHelpColumn)
        text += "\n" + std::string(kHelpColumn, ' ');
    else
        text.append(kHelpColumn - text.size(), ' ');
    for (const char* c = help; *c != '\0'; ++c) {
        text += *c;
        if (*c == '\n')
            text.append(kHelpColumn, ' ');
    }
    return text + "\n";
}

// The text lists commands in kCommands order. It then names the mouse-driving commands whose
// shared options follow.
std::string HelpText() {
    std::string text =
        "usage: ostrelctl COMMAND [ARGUMENTS]\n"
        "       ostrelctl --help | --version\n"
        "\n"
        "Reads the files of ostrel, shows what it sends to the mouse, and drives the mouse: "
        "through\n"
        "the running ostrel when there is one, else alone with ostrel's data folder.\n"
        "\n";
    std::vector<std::string> driving;
    for (const Command& command : kCommands) {
        text += HelpLine(Synopsis(command), command.help);
        if (command.drivesMouse)
            driving.push_back(Name(command));
    }
    text += "  options of";
    // Joins the names as " a, b and c". A single name gets only its leading space.
    for (size_t n = 0; n < driving.size(); ++n)
        text += (n == 0 ? " " : n + 1 == driving.size() ? " and " : ", ") + driving[n];
    text +=
        ":\n"
        "  --json (print JSON), --virtual-mouse[=mouse|receiver|both] (the virtual mouse in its\n"
        "  factory state instead of the devices), --frame-log FILE (append the frames it\n"
        "  receives)\n";
    text += HelpLine("--help", "print this help");
    text += HelpLine("--version", "print the version");
    text +=
        "\n"
        "Exit status: 0 done, 1 failed or a bad value or file (the reason on standard error),\n"
        "2 wrong command line, 3 no mouse or the mouse refused (frames: frames that break the\n"
        "mouse's rules), 4 the mouse's device node cannot be opened (the node and the fix),\n"
        "5 the running ostrel is busy (starting, or a dialog open over its window): try again.\n";
    return text;
}

// Help and version on standard output; a failed write is a failure.
int Answer(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        return Fail("cannot write to standard output");
    }
    return 0;
}

}  // namespace

// The line lists the file and offline commands, separated by " | ". These are followed by
// kMouseOptions and, in parentheses, the commands that drive the mouse.
std::string ostrelctl::UsageLine() {
    std::string line = "usage: ostrelctl";
    const char* separator = " ";
    for (const Command& command : kCommands) {
        if (!command.drivesMouse) {
            line += separator + Synopsis(command);
            separator = " | ";
        }
    }
    line += separator + std::string(kMouseOptions) + " (";
    separator = "";
    for (const Command& command : kCommands) {
        if (command.drivesMouse) {
            line += separator + Synopsis(command);
            separator = " | ";
        }
    }
    return line + ")";
}

int main(int argc, char** argv) {
    // argv[0] is left out, so args holds only what follows the tool's name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // --help and --version are recognised only as the sole argument. Anywhere else they go through
    // FindCommand like other options.
    if (args.size() == 1 && args[0] == "--help")
        return Answer(HelpText());
    if (args.size() == 1 && args[0] == "--version")
        return Answer(std::string("ostrelctl ") + ostrel::kProgramVersion + "\n");
    std::vector<std::string> rest;
    const Command* command = FindCommand(args, rest);
    // The command runs with its words removed. A command line that names no command gets Usage's
    // exit status.
    return command != nullptr ? command->run(rest) : Usage();
}
