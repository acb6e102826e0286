// ostrelctl: inspect the program's files, produce default profiles and drive the mouse from
// scripts.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "base/utf.h"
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

int ProfileDefaults(const std::vector<std::string>& args) {
    size_t slot = 0;
    uint16_t sensor = ostrel::kDefaultSensorId;
    ostrel::LanguageTable language;
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return Usage();
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        if (option == "--slot") {
            auto number = StrictNumber(value, 10, ostrel::kProfileCount - 1);
            if (!number)
                return Usage();
            slot = *number;
        } else if (option == "--sensor") {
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
    const std::string bytes = ostrel::EncodeTextFile(ostrel::FormatProfileFile(record));
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        return Fail("cannot write to standard output");
    }
    return 0;
}

constexpr const char* kHelp =
    "usage: ostrelctl COMMAND [ARGUMENTS]\n"
    "       ostrelctl --help | --version\n"
    "\n"
    "Reads the files of ostrel, shows what it sends to the mouse, and drives the mouse: through\n"
    "the running ostrel when there is one, else alone with ostrel's data folder.\n"
    "\n"
    "  profile dump FILE          a profile file (.psf) as JSON\n"
    "  settings dump FILE         the entries of a configuration file (config.ini) as JSON\n"
    "  macro dump FILE            a macro library (.mlf) or export (.mkf, .mbf) as JSON\n"
    "  profile defaults [--slot N] [--sensor 0xNNNN] [--lang FILE]\n"
    "                             the default profile of a slot, in the profile file format\n"
    "  frames [--sensor 0xNNNN] [--library FILE.mlf] HELD.psf PROFILE.psf\n"
    "                             the frames a switch from HELD to PROFILE sends\n"
    "  status decode HEXBYTES     a 33-byte status answer as JSON\n"
    "  devices                    every HID interface, whether it opens and why not\n"
    "  status                     battery, charging, sensor, current profile, DPI level and\n"
    "                             polling rate\n"
    "  profile list               the profiles: slot, name, shown or hidden, current\n"
    "  profile switch SLOT        make a shown profile (0-4) the current one\n"
    "  profile apply FILE --slot SLOT\n"
    "                             import a profile file into a slot; a bad file changes nothing\n"
    "  dpi level N                make the enabled DPI level N (1-8) the current one\n"
    "  dpi set LEVEL DPI          set a level's DPI to the nearest step of the sensor\n"
    "  options of these: --json (print JSON), --virtual-mouse[=mouse|receiver|both] (the\n"
    "  virtual mouse in its factory state instead of the devices), --frame-log FILE (append\n"
    "  the frames it receives)\n"
    "  --help                     print this help\n"
    "  --version                  print the version\n"
    "\n"
    "Exit status: 0 done, 1 failed or a bad value or file (the reason on standard error),\n"
    "2 wrong command line, 3 no mouse or the mouse refused (frames: frames that break the\n"
    "mouse's rules), 4 the mouse's device node cannot be opened (the node and the fix).\n";

// Help and version on standard output; a failed write is a failure.
int Answer(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        return Fail("cannot write to standard output");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help")
        return Answer(kHelp);
    if (args.size() == 1 && args[0] == "--version")
        return Answer(std::string("ostrelctl ") + ostrel::kProgramVersion + "\n");
    if (args.size() == 3 && args[0] == "profile" && args[1] == "dump")
        return ProfileDump(args[2]);
    if (args.size() == 3 && args[0] == "settings" && args[1] == "dump")
        return SettingsDump(args[2]);
    if (args.size() == 3 && args[0] == "macro" && args[1] == "dump")
        return MacroDump(args[2]);
    if (args.size() >= 2 && args[0] == "profile" && args[1] == "defaults") {
        return ProfileDefaults({args.begin() + 2, args.end()});
    }
    if (args.size() >= 1 && args[0] == "frames")
        return ostrelctl::Frames({args.begin() + 1, args.end()});
    if (args.size() == 3 && args[0] == "status" && args[1] == "decode") {
        return ostrelctl::StatusDecode(args[2]);
    }
    if (args.size() == 1 && args[0] == "devices")
        return ostrelctl::Devices();
    if (ostrelctl::IsMouseCommand(args))
        return ostrelctl::RunMouseCommand(args);
    return Usage();
}
