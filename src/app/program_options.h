#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace ostrel::app {

// The command line of the program.
struct ProgramOptions {
    // Help and Version are answered on standard output and the program ends at once.
    enum class Request { Run, Help, Version };
    enum class Devices { Real, VirtualMouse, VirtualReceiver, VirtualBoth };
    Request request = Request::Run;
    Devices devices = Devices::Real;
    std::filesystem::path frameLog;     // the virtual mouse appends every frame it receives
    std::filesystem::path mouseScript;  // timed events on the virtual mouse's side

    bool Virtual() const { return devices != Devices::Real; }
};

// `--virtual-mouse[=mouse|receiver|both] [--frame-log FILE] [--virtual-mouse-script FILE]`; the
// last two only with the first. `--help` or `--version` ends the reading where it stands and
// asks for that answer. Anything else fails with the reason.
Result<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments);

// The usage line, for a command line that does not parse.
const char* ProgramUsage();
// The usage with what each option does, for --help.
const char* ProgramHelp();
// "ostrel <version>", for --version.
std::string ProgramVersionLine();

}  // namespace ostrel::app
