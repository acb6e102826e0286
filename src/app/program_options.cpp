/*
 * Turns the command line into ProgramOptions and supplies the texts printed for a line that does
 * not parse, for --help and for --version. ParseProgramOptions reads the arguments from left to
 * right into one ProgramOptions and stops at the first error or at the first --help or --version.
 * The check that ties options together runs only after every argument is read.
 */
#include "app/program_options.h"

#include "ostrel_version.h"

namespace ostrel::app {

const char* ProgramUsage() {
    return "usage: ostrel [--virtual-mouse[=mouse|receiver|both]] [--frame-log FILE] "
           "[--virtual-mouse-script FILE]";
}

const char* ProgramHelp() {
    return "usage: ostrel [--virtual-mouse[=mouse|receiver|both]] [--frame-log FILE] "
           "[--virtual-mouse-script FILE]\n"
           "       ostrel --help | --version\n"
           "\n"
           "The configuration program of the Tessel-12 gaming mouse. Without options it works\n"
           "with the real mouse through its hidraw nodes.\n"
           "\n"
           "  --virtual-mouse[=KIND]       work with the virtual mouse instead: on its cable\n"
           "                               (mouse, the default), behind its receiver\n"
           "                               (receiver) or both\n"
           "  --frame-log FILE             append every frame the virtual mouse receives to FILE\n"
           "  --virtual-mouse-script FILE  play timed events on the virtual mouse's side\n"
           "  --help                       print this help and end\n"
           "  --version                    print the version and end\n";
}

std::string ProgramVersionLine() {
    return std::string("ostrel ") + kProgramVersion;
}

Result<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments) {
    using Options = Result<ProgramOptions>;
    ProgramOptions options;
    bool virtualGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help or Version returns at once with what was read so far, so later arguments are never
        // looked at, even invalid ones. An error in an earlier argument has already returned.
        if (argument == "--help" || argument == "--version") {
            options.request = argument == "--help" ? ProgramOptions::Request::Help
                                                   : ProgramOptions::Request::Version;
            return options;
        }
        if (argument == "--virtual-mouse" || argument.rfind("--virtual-mouse=", 0) == 0) {
            if (virtualGiven)
                return Options::Failure("--virtual-mouse given twice");
            virtualGiven = true;
            // 16 is the length of "--virtual-mouse=", so what follows the equals sign is the kind.
            // The bare option and a "--virtual-mouse=" with nothing after it both fall back to
            // "mouse".
            const std::string kind = argument.size() > 16 ? argument.substr(16) : "mouse";
            if (kind == "mouse") {
                options.devices = ProgramOptions::Devices::VirtualMouse;
            } else if (kind == "receiver") {
                options.devices = ProgramOptions::Devices::VirtualReceiver;
            } else if (kind == "both") {
                options.devices = ProgramOptions::Devices::VirtualBoth;
            } else {
                return Options::Failure("unknown virtual device \"" + kind + "\"");
            }
        } else if (argument == "--frame-log" || argument == "--virtual-mouse-script") {
            std::filesystem::path& target =
                argument == "--frame-log" ? options.frameLog : options.mouseScript;
            // The next argument is taken as the file whatever it looks like, so "--frame-log
            // --help" names a file called --help. Only a missing or empty one fails.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return Options::Failure(argument + " needs a file");
            }
            // An empty file name is refused just above, so a target that is not empty can only
            // mean the option came earlier.
            if (!target.empty())
                return Options::Failure(argument + " given twice");
            target = arguments[++i];
        } else {
            return Options::Failure("unknown option \"" + argument + "\"");
        }
    }
    // This runs after the loop, so order does not matter: "--frame-log f --virtual-mouse" passes.
    if (!options.Virtual() && (!options.frameLog.empty() || !options.mouseScript.empty())) {
        return Options::Failure("--frame-log and --virtual-mouse-script need --virtual-mouse");
    }
    return options;
}

}  // namespace ostrel::app
