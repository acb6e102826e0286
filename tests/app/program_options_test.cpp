/*
 * Checks ParseProgramOptions against argument lists. It covers the accepted forms of
 * --virtual-mouse with their device kinds, the frame log and script files that may come with them,
 * the lists it refuses, and how --help and --version end the reading. A refused list gives a false
 * result carrying a reason; an accepted one gives the devices, the two file names and the request.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

namespace ostrel::app {
namespace {

using Devices = ProgramOptions::Devices;

TEST(ProgramOptions, AcceptsTheVirtualMouseAndItsFiles) {
    struct Case {
        std::vector<std::string> arguments;
        Devices devices;
        const char* frameLog;
        const char* script;
    };
    // Bare --virtual-mouse means the mouse alone, like =mouse. The file options may stand before
    // or after the mode, and a file that is not given stays an empty string.
    const Case cases[] = {
        {{}, Devices::Real, "", ""},
        {{"--virtual-mouse"}, Devices::VirtualMouse, "", ""},
        {{"--virtual-mouse=receiver"}, Devices::VirtualReceiver, "", ""},
        {{"--virtual-mouse=both", "--frame-log", "f.log", "--virtual-mouse-script", "s.txt"},
         Devices::VirtualBoth,
         "f.log",
         "s.txt"},
        {{"--frame-log", "f.log", "--virtual-mouse=mouse"}, Devices::VirtualMouse, "f.log", ""},
    };
    for (const Case& c : cases) {
        auto options = ParseProgramOptions(c.arguments);
        ASSERT_TRUE(options) << options.reason();
        EXPECT_EQ(options->devices, c.devices);
        EXPECT_EQ(options->frameLog, c.frameLog);
        EXPECT_EQ(options->mouseScript, c.script);
    }
}

TEST(ProgramOptions, RefusesAnythingElse) {
    // Each list is refused for its own reason: a short option, an unknown mode, a repeated option,
    // a file option with no value, an empty value or a repeated value, a file option without a
    // virtual device, and a bare word.
    const std::vector<std::vector<std::string>> cases = {
        {"-h"},
        {"--virtual-mouse=keyboard"},
        {"--virtual-mouse", "--virtual-mouse"},
        {"--virtual-mouse", "--frame-log"},
        {"--virtual-mouse", "--frame-log", ""},
        {"--virtual-mouse", "--frame-log", "a", "--frame-log", "b"},
        {"--frame-log", "a"},
        {"--virtual-mouse-script", "s.txt"},
        {"stray"},
    };
    for (const auto& arguments : cases) {
        // The guard keeps an empty list from indexing past its end, though every case here has at
        // least one argument.
        EXPECT_FALSE(ParseProgramOptions(arguments)) << (arguments.empty() ? "" : arguments[0]);
    }
}

TEST(ProgramOptions, HelpAndVersionEndTheReadingWhereTheyStand) {
    using Request = ProgramOptions::Request;
    struct Case {
        std::vector<std::string> arguments;
        bool parses;
        Request request;
    };
    // The first --help or --version decides the request, and anything after it is not read, not
    // even a stray word. Arguments before it are still read, so a stray word or a malformed
    // --frame-log earlier refuses the whole list.
    const Case cases[] = {
        {{"--help"}, true, Request::Help},
        {{"--version"}, true, Request::Version},
        {{"--virtual-mouse", "--version"}, true, Request::Version},
        {{"--help", "stray"}, true, Request::Help},
        {{"--version", "--help"}, true, Request::Version},
        {{"--virtual-mouse"}, true, Request::Run},
        {{"stray", "--help"}, false, Request::Run},
        {{"--frame-log", "--help"}, false, Request::Run},
    };
    for (const Case& c : cases) {
        auto options = ParseProgramOptions(c.arguments);
        // Every case has at least one argument, so back() always has an element to name.
        ASSERT_EQ(static_cast<bool>(options), c.parses) << c.arguments.back();
        if (options) {
            EXPECT_EQ(options->request, c.request) << c.arguments.back();
        }
    }
}

}  // namespace
}  // namespace ostrel::app
