#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assign/button_functions.h"

namespace ostrel {

// Modifier bits of a key combination (code byte 1).
inline constexpr uint8_t kModifierCtrl = 0x01;
inline constexpr uint8_t kModifierShift = 0x02;
inline constexpr uint8_t kModifierAlt = 0x04;
inline constexpr uint8_t kModifierWin = 0x08;

// The modifier boxes of the key-combination dialog.
struct ModifierChoice {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool win = false;
    bool plainKey = false;  // ignores the four above
};

// Builds a key combination from the keys the hook delivers and the ticked modifiers. Modifier
// keys themselves are ignored: modifiers come from the boxes only.
class KeyCombination {
public:
    // A captured press or release (only the low byte of `virtualKey` counts). True when it became
    // the combination's key.
    bool OnKey(uint32_t virtualKey);

    const std::u16string& KeyText() const { return m_keyName; }

    // "Ctrl+Alt+Del" with code 70 05 4C; none when nothing was chosen at all.
    std::optional<ButtonSelection> Finish(const ModifierChoice& modifiers) const;

private:
    std::u16string m_keyName;
    uint8_t m_deviceKey = 0;
};

}  // namespace ostrel
