#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assign/button_functions.h"
#include "model/language_entries.h"

namespace ostrel {

inline constexpr uint32_t kMinFirstFireValue = 5;
inline constexpr uint32_t kMaxFireValue = 255;

// The decimal number of a fire key field; empty reads as 0, and a number too long for 32 bits
// reads as its largest value so that it is still seen as too big.
uint32_t FireFieldNumber(std::u16string_view text);

// Whether a typed character may enter a fire key field: digits and backspace.
bool IsFireFieldCharacter(char16_t c);

// The text a field is clamped to on the dialog's timer ("255"), none when it is within range.
std::optional<std::u16string> ClampedFireField(std::u16string_view text);

// The result of OK: the fire key selection, or the language string of the message that keeps the
// dialog open. A first value of 5 to 255 and a second of 0 to 255 are taken; bigger values are
// refused rather than cut to their low byte.
struct FireKeyOutcome {
    std::optional<ButtonSelection> selection;
    size_t refusal = 0;
};
FireKeyOutcome FinishFireKey(std::u16string_view first, std::u16string_view second,
                             const TextLookup& text);

}  // namespace ostrel
