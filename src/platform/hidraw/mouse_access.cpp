/*
 * Finds a mouse or receiver node that exists but that this user may not open, and words the advice
 * for it. FindMouseAccessProblem keeps the interfaces of the vendor and both products, tries each
 * distinct node once through tryOpen and stops at the first permission error.
 */
#include "platform/hidraw/mouse_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace ostrel::hidraw {

// The descriptor is closed at once, since only whether the open succeeds matters here.
int TryOpenForReadWrite(const std::string& devnode) {
    const int fd = ::open(devnode.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

std::optional<MouseAccessProblem> FindMouseAccessProblem(
    const std::vector<HidrawInterface>& interfaces,
    const std::function<int(const std::string&)>& tryOpen) {
    std::set<std::string> tried;  // collections of one node share it
    for (const HidrawInterface& listed : interfaces) {
        const HidInterfaceInfo& info = listed.info;
        // The insert fails for a path already tried, so a node listed with several collections is
        // opened only once.
        if (info.vendorId != kMouseVendorId ||
            (info.productId != kProductWired && info.productId != kProductReceiver) ||
            !tried.insert(info.path).second) {
            continue;
        }
        const int error = tryOpen(info.path);
        // Other errors, such as a missing or busy node, are passed over and the next node is
        // tried.
        if (error == EACCES || error == EPERM)
            return MouseAccessProblem{info.path, info.productId, std::strerror(error)};
    }
    return std::nullopt;
}

std::string MouseAccessAdvice(const MouseAccessProblem& problem) {
    char ids[16];
    // The product id is printed as four hex digits after the fixed vendor part, e.g. 0x5B2F gives
    // 248A:5B2F.
    std::snprintf(ids, sizeof ids, "248A:%04X", problem.productId);
    return "the " + std::string(problem.productId == kProductReceiver ? "receiver" : "mouse") +
           " (" + ids + ") is at " + problem.devnode +
           " but it cannot be opened: " + problem.error +
           ". Install the udev rule that comes with ostrel (the package puts it in "
           "/usr/lib/udev/rules.d/70-ostrel-mouse.rules; by hand: sudo install -m 644 "
           "70-ostrel-mouse.rules /etc/udev/rules.d/ && sudo udevadm control --reload && sudo "
           "udevadm trigger --subsystem-match=hidraw), then plug the mouse in again. The rule "
           "gives the user at the seat access; from a remote login without a seat, ask the "
           "administrator for a group with access to the node (a rule with GROUP=\"plugdev\", "
           "MODE=\"0660\" and membership of plugdev).";
}

}  // namespace ostrel::hidraw
