// Request lines reach the program from any process of the user: parsing never crashes, never
// throws, and whatever parses writes back to a line that parses to the same request.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/remote_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    (void)ostrel::ParseRemoteAnswer(line);  // the client's side reads the same kind of line
    auto parsed = ostrel::ParseRemoteRequest(line);
    if (!parsed)
        return 0;
    auto again = ostrel::ParseRemoteRequest(ostrel::FormatRemoteRequest(*parsed));
    if (!again || !(*again == *parsed))
        __builtin_trap();
    return 0;
}
