/*
 * Converts a virtual-key code into the character it types in a one-line field, and applies that
 * character to the field's text.
 */
#include "pages/typed_field.h"

namespace ostrel::pages {

std::optional<char16_t> TypedCharacter(int virtualKey) {
    // For digit and letter keys the key code itself is the character, so it is returned unchanged.
    if ((virtualKey >= 0x30 && virtualKey <= 0x39) || (virtualKey >= 0x41 && virtualKey <= 0x5A)) {
        return static_cast<char16_t>(virtualKey);
    }
    // Keypad digits are offset from u'0': 0x63 gives u'0' + 3, which is u'3'.
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        return static_cast<char16_t>(u'0' + (virtualKey - 0x60));
    }
    switch (virtualKey) {
        case 0x08:
            return u'\b';
        case 0x0D:
            return u'\r';
        case 0x1B:
            return u'\x1b';
        case 0x20:
            return u' ';
        case 0x6A:
            return u'*';
        case 0x6B:
            return u'+';
        case 0x6D:
        case 0xBD:
            return u'-';
        case 0x6E:
        case 0xBE:
            return u'.';
        case 0x6F:
        case 0xBF:
            return u'/';
        case 0xBA:
            return u';';
        case 0xBB:
            return u'=';
        case 0xBC:
            return u',';
        case 0xC0:
            return u'`';
        case 0xDB:
            return u'[';
        case 0xDC:
            return u'\\';
        case 0xDD:
            return u']';
        case 0xDE:
            return u'\'';
        default:
            return std::nullopt;
    }
}

bool TypeInto(std::u16string& text, char16_t typed, size_t maxLength) {
    if (typed == u'\b') {
        if (text.empty()) {
            return false;
        }
        text.pop_back();
        return true;
    }
    // Control characters other than backspace, such as u'\r' and u'\x1b', change nothing, and a
    // full field ignores further characters: with maxLength 3 and three characters already typed,
    // nothing is appended.
    if (typed < u' ' || text.size() >= maxLength) {
        return false;
    }
    text.push_back(typed);
    return true;
}

}  // namespace ostrel::pages
