/*
 * Checks the two numbers typed into the fire key dialog and turns an accepted pair into a
 * selection whose code carries both values as bytes.
 */
#include "assign/fire_key_values.h"

#include <limits>

namespace ostrel {

uint32_t FireFieldNumber(std::u16string_view text) {
    uint64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // Reading stops at the first non-digit, so "12a3" gives 12. Returning the 32-bit maximum
        // as soon as the sum passes it keeps "99999999999" above every range check.
        value = value * 10 + static_cast<uint64_t>(c - u'0');
        if (value > std::numeric_limits<uint32_t>::max()) {
            return std::numeric_limits<uint32_t>::max();
        }
    }
    return static_cast<uint32_t>(value);
}

bool IsFireFieldCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'\b';
}

std::optional<std::u16string> ClampedFireField(std::u16string_view text) {
    if (FireFieldNumber(text) <= kMaxFireValue) {
        return std::nullopt;
    }
    return u"255";
}

FireKeyOutcome FinishFireKey(std::u16string_view first, std::u16string_view second,
                             const TextLookup& text) {
    const uint32_t firstValue = FireFieldNumber(first);
    const uint32_t secondValue = FireFieldNumber(second);
    // A first value of 4 returns the first-range message and no selection. Both values fit a byte
    // once they pass these checks.
    if (firstValue < kMinFirstFireValue || firstValue > kMaxFireValue) {
        return {std::nullopt, kTextFirstFireValueRange};
    }
    if (secondValue > kMaxFireValue) {
        return {std::nullopt, kTextSecondFireValueRange};
    }
    return {ButtonSelection{text(kTextFireKey),
                            {kCodeFireKey, static_cast<uint8_t>(firstValue),
                             static_cast<uint8_t>(secondValue)}},
            0};
}

}  // namespace ostrel
