// A node of the mouse that exists but is not this user's to open: found, and explained with the
// node, the error and the fix.
#include "platform/hidraw/mouse_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "test_files.h"

namespace {

using ostrel::hidraw::FindMouseAccessProblem;
using ostrel::hidraw::HidrawInterface;
using ostrel::hidraw::MouseAccessAdvice;
using ostrel::hidraw::MouseAccessProblem;

HidrawInterface Node(const std::string& path, uint16_t vendor, uint16_t product) {
    HidrawInterface listed;
    listed.info.path = path;
    listed.info.vendorId = vendor;
    listed.info.productId = product;
    return listed;
}

TEST(MouseAccessTest, OnlyAPermissionRefusalOfTheMousesNodesCounts) {
    struct Case {
        const char* name;
        std::vector<HidrawInterface> nodes;
        int error;  // what opening any node gives
        const char* problemNode;
    };
    const Case cases[] = {
        {"the mouse refused", {Node("/dev/hidraw1", 0x248A, 0x5B2E)}, EACCES, "/dev/hidraw1"},
        {"the receiver refused", {Node("/dev/hidraw2", 0x248A, 0x5B2F)}, EPERM, "/dev/hidraw2"},
        {"another device refused", {Node("/dev/hidraw0", 0x046D, 0xC52B)}, EACCES, nullptr},
        {"another product of the vendor", {Node("/dev/hidraw0", 0x248A, 0x1234)}, EACCES, nullptr},
        {"the node went away", {Node("/dev/hidraw1", 0x248A, 0x5B2E)}, ENOENT, nullptr},
        {"the mouse opens", {Node("/dev/hidraw1", 0x248A, 0x5B2E)}, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto problem =
            FindMouseAccessProblem(c.nodes, [&](const std::string&) { return c.error; });
        EXPECT_EQ(problem.has_value(), c.problemNode != nullptr) << c.name;
        if (problem && c.problemNode) {
            EXPECT_EQ(problem->devnode, c.problemNode) << c.name;
        }
    }
}

TEST(MouseAccessTest, TheAdviceNamesTheNodeTheErrorAndTheFix) {
    const std::string advice =
        MouseAccessAdvice(MouseAccessProblem{"/dev/hidraw7", 0x5B2F, "Permission denied"});
    for (const char* part : {"receiver (248A:5B2F)", "/dev/hidraw7", "Permission denied",
                             "70-ostrel-mouse.rules", "plug the mouse in again", "group"}) {
        EXPECT_NE(advice.find(part), std::string::npos) << part << " in " << advice;
    }
}

// A real node the user may not open: a root-only file opened by an unprivileged process (the
// child drops to "nobody" when the test runs as root).
TEST(MouseAccessTest, ARootOnlyNodeIsFoundByTheRealOpen) {
    ostrel::testing_support::TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const std::string node = (folder.Path() / "hidraw5").string();
    std::ofstream(node) << "";
    // Root's own file for the dropped child; a file without any permission for a user.
    ASSERT_EQ(::chmod(node.c_str(), ::geteuid() == 0 ? 0600 : 0000), 0);
    const std::vector<HidrawInterface> nodes = {Node(node, 0x248A, 0x5B2E)};

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const auto problem = FindMouseAccessProblem(nodes);
        ::_exit(problem && problem->devnode == node && problem->error == "Permission denied" ? 0
                                                                                             : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
