/*
 * Lists every HID interface the Linux hidraw transport enumerates and prints each one as a line of
 * JSON inside an "interfaces" array. Devices makes two passes over the list. The first opens each
 * distinct device node once and records why it failed, or an empty string when it opened. The
 * second prints the entries in enumeration order, so memberIndex is the position in that list. Hex
 * prints ids as four hex digits, and TextOrNull turns empty text into null.
 */
#include "ostrelctl/hid_commands.h"

#include <cstdio>
#include <iostream>
#include <map>

#include "base/utf.h"
#include "ostrelctl/cli.h"
#include "ostrelctl/json_writer.h"
#include "platform/hidraw/linux_hid_transport.h"

namespace ostrelctl {
namespace {

using namespace ostrel;
using hidraw::HidrawInterface;
using hidraw::LinuxHidTransport;

// Pads to four uppercase hex digits, so 10 prints as "0x000A". The 8-byte buffer holds those six
// characters and the terminator.
Json Hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return Json(text);
}

// An empty path, error or problem prints as null rather than "".
Json TextOrNull(const std::string& utf8) {
    return utf8.empty() ? Json(nullptr) : Json(utf8);
}

}  // namespace

int Devices() {
    LinuxHidTransport transport;
    auto interfaces = transport.EnumerateInterfaces();
    if (!interfaces)
        return Fail(interfaces.reason());
    // Collections of one node share its path: it is opened once.
    std::map<std::string, std::string> openErrors;
    for (const HidrawInterface& listed : *interfaces) {
        if (openErrors.count(listed.info.path) != 0)
            continue;
        auto handle = transport.OpenWithReason(listed.info.path);
        if (handle)
            transport.Close(*handle);
        // A handle that opens is closed at once, because only whether it opens matters. An empty
        // reason marks success, and the "opens" field below reads that.
        openErrors[listed.info.path] = handle ? std::string() : handle.reason();
    }
    std::cout << "{\"interfaces\": [";
    for (size_t i = 0; i < interfaces->size(); ++i) {
        const HidrawInterface& listed = (*interfaces)[i];
        // The first loop put every listed path into the map, so this lookup finds the stored
        // reason and inserts nothing.
        const std::string& openError = openErrors[listed.info.path];
        Json entry = Json::object();
        entry["memberIndex"] = i;
        entry["path"] = TextOrNull(listed.info.path);
        entry["vendorId"] = Hex(listed.info.vendorId);
        entry["productId"] = Hex(listed.info.productId);
        entry["usagePage"] = Hex(listed.usagePage);
        entry["usage"] = Hex(listed.usage);
        entry["inputReportLength"] = listed.info.inputReportLength;
        entry["featureReportLength"] = listed.info.featureReportLength;
        entry["opens"] = openError.empty();
        entry["openError"] = TextOrNull(openError);
        entry["descriptorProblem"] = TextOrNull(listed.problem);
        std::cout << (i == 0 ? "\n" : ",\n") << "  " << JsonLine(entry);
    }
    // The closing bracket goes on its own line only after entries. An empty list prints
    // {"interfaces": []}.
    std::cout << (interfaces->empty() ? "]}\n" : "\n]}\n");
    return 0;
}

}  // namespace ostrelctl
