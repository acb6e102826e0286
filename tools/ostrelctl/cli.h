#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrelctl {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitViolations = 3;
// The commands that drive the mouse end with their RemoteExit: 3 when there is no mouse or it
// refused, 4 when a node of the mouse cannot be opened, 5 when the running program stayed busy.

// The usage line of every command, made from the command table (main.cpp).
std::string UsageLine();
// Prints the usage line on standard error; returns kExitUsage.
int Usage();
// Prints "ostrelctl: reason" (its control characters escaped) on standard error; returns
// kExitFailure.
int Fail(const std::string& reason);
// The lines of a text file of the program, read without asking for write access.
std::optional<std::vector<std::u16string>> ReadLines(const std::string& file, std::string& reason);
// A whole number in the given base (hex may carry "0x") with nothing else around it, at most
// `maximum`; nothing otherwise.
std::optional<uint32_t> StrictNumber(const std::string& text, int base, uint32_t maximum);
// A number of the command line, from `low` to `high`, into `value`. Returns none then, else the
// exit status to end with: usage when the text is no number in the base, a failure naming `what`
// and the range when it is a number outside it, however many digits it has.
std::optional<int> ReadNumber(const std::string& text, int base, uint32_t low, uint32_t high,
                              const std::string& what, uint32_t& value);
// `text` with its control characters (C0, DEL, C1) written as JSON writes them ("\u001b"), so
// that a name from a file cannot drive the terminal it is printed on.
std::string EscapeControls(const std::string& text);

}  // namespace ostrelctl
