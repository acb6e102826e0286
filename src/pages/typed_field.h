#pragma once

#include <optional>
#include <string>

namespace ostrel::pages {

// The character a key types into the skinned dialogs' one-line fields, from its virtual-key
// code: digits (the keypad's too), letters, space and a few punctuation keys; backspace as
// u'\b', Enter as u'\r' and Escape as u'\x1b'. None for a key that types nothing (Shift, the
// arrows...). The toolkit's windows take keys, not text, so letters come as capitals.
std::optional<char16_t> TypedCharacter(int virtualKey);

// One key on a field's text: backspace takes the last character off, a typed character is
// appended while the text is shorter than `maxLength`. Returns whether the text changed.
bool TypeInto(std::u16string& text, char16_t typed, size_t maxLength);

}  // namespace ostrel::pages
