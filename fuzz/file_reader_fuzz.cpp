// The file reader under a faulty disk: pieces of any length, interruptions and I/O errors at any
// point. Whatever happens, it gives the whole file, a failure with the reason, or too large when
// the file is over the cap; never more bytes than the cap, never part of a file as the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/text_file.h"

namespace {

// Each read takes its fate from the schedule: an error, an interruption or a piece of the file
// of the scheduled length (0 from the schedule means as much as fits).
class FaultySource : public ostrel::ByteSource {
public:
    FaultySource(std::string schedule, std::string contents)
        : m_schedule(std::move(schedule)), m_contents(std::move(contents)) {}

    Piece Read(char* buffer, size_t size) override {
        const uint8_t fate =
            m_next < m_schedule.size() ? static_cast<uint8_t>(m_schedule[m_next++]) : uint8_t{0};
        if (fate == 0xFF) {
            failed = true;
            return {0, std::make_error_code(std::errc::io_error)};
        }
        if (fate >= 0xF0) {
            ++interruptions;
            return {0, std::make_error_code(std::errc::interrupted)};
        }
        const size_t wanted = fate == 0 ? size : std::min<size_t>(size, fate);
        const size_t count = std::min(wanted, m_contents.size() - m_offset);
        std::copy_n(m_contents.data() + m_offset, count, buffer);
        m_offset += count;
        return {count, {}};
    }

    bool failed = false;
    size_t interruptions = 0;

private:
    std::string m_schedule;
    std::string m_contents;
    size_t m_next = 0;
    size_t m_offset = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const size_t cap = input.ConsumeIntegralInRange<size_t>(0, 4096);
    const std::string schedule = input.ConsumeRandomLengthString(256);
    const std::string contents = input.ConsumeRemainingBytesAsString();

    FaultySource source(schedule, contents);
    const ostrel::FileBytes read = ostrel::ReadAllBytes(source, "/data/config.ini", cap);
    switch (read.outcome) {
        case ostrel::ReadOutcome::Read:
            if (read.bytes != contents || read.bytes.size() > cap || source.failed)
                __builtin_trap();
            break;
        case ostrel::ReadOutcome::TooLarge:
            if (contents.size() <= cap || !read.bytes.empty())
                __builtin_trap();
            break;
        case ostrel::ReadOutcome::Unreadable:
            if ((!source.failed && source.interruptions < 100) || !read.bytes.empty() ||
                !read.status.systemError() ||
                read.status.reason().find("/data/config.ini") == std::string::npos)
                __builtin_trap();
            break;
        case ostrel::ReadOutcome::Missing:
            __builtin_trap();  // a source that is there is never missing
    }
    (void)ostrel::DecodeTextFile(read.bytes);
    return 0;
}
