/*
 * Command-line helpers that the ostrelctl commands share: usage and failure messages on standard
 * error, each returning its exit status, a file's lines, strict number parsing and escaping of
 * control characters. ReadNumber runs the same digit check as StrictNumber first, so that text
 * that is not a number ends in a usage error and a real number outside the range ends in a
 * failure. Fail passes every reason through EscapeControls before printing it.
 */
#include "ostrelctl/cli.h"

#include <cctype>
#include <iostream>
#include <optional>
#include <string>

#include "base/text_file.h"

namespace ostrelctl {

int Usage() {
    std::cerr << UsageLine() << "\n";
    return kExitUsage;
}

int Fail(const std::string& reason) {
    std::cerr << "ostrelctl: " << EscapeControls(reason) << "\n";
    return kExitFailure;
}

std::optional<std::vector<std::u16string>> ReadLines(const std::string& file, std::string& reason) {
    auto lines = ostrel::ReadTextFile(file, ostrel::FileAccess::ReadOnly);
    if (!lines) {
        reason = lines.reason();
        return std::nullopt;
    }
    return std::move(*lines);
}

namespace {

// The digits of a number in `base` (hex may carry "0x"), or none when `text` is no number.
std::optional<std::string> NumberDigits(const std::string& text, int base) {
    std::string digits = text;
    // rfind at position 0 is a prefix test; "0x" alone leaves no digits and is rejected below.
    if (base == 16 && (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)) {
        digits = digits.substr(2);
    }
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        const bool valid = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                                      : std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!valid)
            return std::nullopt;
    }
    return digits;
}

}  // namespace

std::optional<uint32_t> StrictNumber(const std::string& text, int base, uint32_t maximum) {
    const std::optional<std::string> digits = NumberDigits(text, base);
    // Eight digits always fit a uint32_t in either base, so stoul cannot overflow. Longer text,
    // even with leading zeros such as "000000001", is rejected here, and ReadNumber then reports
    // it as out of range.
    if (!digits || digits->size() > 8)
        return std::nullopt;
    // Cannot throw: every character was checked as a digit of `base`, and a hex prefix is already
    // gone.
    const unsigned long value = std::stoul(*digits, nullptr, base);
    if (value > maximum)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<int> ReadNumber(const std::string& text, int base, uint32_t low, uint32_t high,
                              const std::string& what, uint32_t& value) {
    // Checked on its own so that a malformed number gives usage, not a range failure.
    if (!NumberDigits(text, base))
        return Usage();
    const std::optional<uint32_t> number = StrictNumber(text, base, high);
    // With low 1 and high 16, "0" fails with "... 0 is out of range (1-16)".
    if (!number || *number < low) {
        return Fail(what + " " + text + " is out of range (" + std::to_string(low) + "-" +
                    std::to_string(high) + ")");
    }
    value = *number;
    // None means success; `value` is written only on this path.
    return std::nullopt;
}

std::string EscapeControls(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // 0x100 lies outside any byte, so it marks a byte that needs no escape.
        unsigned code = 0x100;  // none
        if (byte < 0x20 || byte == 0x7F) {
            code = byte;
        } else if (byte == 0xC2 && i + 1 < text.size()) {
            // U+0080 to U+009F: the C1 controls, which terminals obey as well.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                code = next;
                ++i;
            }
        }
        if (code == 0x100) {
            escaped += text[i];
            continue;
        }
        escaped += "\\u00";
        escaped += kHex[code >> 4];
        escaped += kHex[code & 0xF];
    }
    return escaped;
}

}  // namespace ostrelctl
