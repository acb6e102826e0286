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
// Prints "ostrelctl: reason" on standard error; returns kExitFailure.
int Fail(const std::string& reason);
// The lines of a text file of the program, read without asking for write access.
std::optional<std::vector<std::u16string>> ReadLines(const std::string& file, std::string& reason);
// A whole number in the given base (hex may carry "0x") with nothing else around it, at most
// `maximum`; nothing otherwise.
std::optional<uint32_t> StrictNumber(const std::string& text, int base, uint32_t maximum);

}  // namespace ostrelctl
