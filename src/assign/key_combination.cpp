/*
 * Turns captured keys and the dialog's modifier boxes into a named key-combination selection.
 * OnKey keeps the last non-modifier key's name and device code, and Finish joins them with the
 * ticked modifiers into the display name and the code bytes.
 */
#include "assign/key_combination.h"

#include "assign/key_tables.h"

namespace ostrel {
namespace {

bool IsModifierKey(uint8_t code) {
    return code == 0x5B || code == 0x5C || (code >= 0xA0 && code <= 0xA5);
}

}  // namespace

bool KeyCombination::OnKey(uint32_t virtualKey) {
    const auto code = static_cast<uint8_t>(virtualKey & 0xFF);
    if (IsModifierKey(code)) {
        return false;
    }
    // Each accepted key replaces the one before, so the last key pressed wins.
    m_keyName = std::u16string(KeyName(code));
    m_deviceKey = DeviceKeyCode(code);
    return true;
}

std::optional<ButtonSelection> KeyCombination::Finish(const ModifierChoice& modifiers) const {
    ButtonSelection selection{{}, {kCodeKeyCombination, 0x00, m_deviceKey}};
    if (!modifiers.plainKey) {
        const struct {
            bool ticked;
            const char16_t* prefix;
            uint8_t bit;
        } boxes[] = {{modifiers.ctrl, u"Ctrl+", kModifierCtrl},
                     {modifiers.shift, u"Shift+", kModifierShift},
                     {modifiers.alt, u"Alt+", kModifierAlt},
                     {modifiers.win, u"Win+", kModifierWin}};
        for (const auto& box : boxes) {
            if (box.ticked) {
                selection.name += box.prefix;
                // Ctrl and Alt ticked give 0x01 | 0x04 = 0x05 in byte 1.
                selection.code[1] |= box.bit;
            }
        }
    }
    selection.name += m_keyName;
    // With boxes ticked but no key, "Ctrl+Alt+" loses its trailing "+" and becomes "Ctrl+Alt".
    // With neither, the name stays empty and there is no selection.
    if (!selection.name.empty() && selection.name.back() == u'+') {
        selection.name.pop_back();
    }
    if (selection.name.empty()) {
        return std::nullopt;
    }
    return selection;
}

}  // namespace ostrel
