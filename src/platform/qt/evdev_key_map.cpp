#include "platform/qt/evdev_key_map.h"

#include <array>

namespace ostrel::platform {
namespace {

constexpr std::array<std::uint8_t, 256> BuildTable() {
    std::array<std::uint8_t, 256> t{};
    t[1] = 0x1B;  // Esc
    for (int i = 0; i < 9; ++i) {
        t[2 + i] = static_cast<std::uint8_t>(0x31 + i);  // 1-9
    }
    t[11] = 0x30;
    t[12] = 0xBD;  // -
    t[13] = 0xBB;  // =
    t[14] = 0x08;
    t[15] = 0x09;
    const char top[] = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i) {
        t[16 + i] = static_cast<std::uint8_t>(top[i]);
    }
    t[26] = 0xDB;  // [
    t[27] = 0xDD;  // ]
    t[28] = 0x0D;
    t[29] = 0xA2;  // left Ctrl
    const char middle[] = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i) {
        t[30 + i] = static_cast<std::uint8_t>(middle[i]);
    }
    t[39] = 0xBA;  // ;
    t[40] = 0xDE;  // '
    t[41] = 0xC0;  // `
    t[42] = 0xA0;  // left Shift
    t[43] = 0xDC;  // backslash (# on ISO keyboards)
    const char bottom[] = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) {
        t[44 + i] = static_cast<std::uint8_t>(bottom[i]);
    }
    t[51] = 0xBC;  // ,
    t[52] = 0xBE;  // .
    t[53] = 0xBF;  // /
    t[54] = 0xA1;  // right Shift
    t[55] = 0x6A;  // keypad *
    t[56] = 0xA4;  // left Alt
    t[57] = 0x20;
    t[58] = 0x14;  // Caps Lock
    for (int i = 0; i < 10; ++i) {
        t[59 + i] = static_cast<std::uint8_t>(0x70 + i);  // F1-F10
    }
    t[69] = 0x90;  // Num Lock
    t[70] = 0x91;  // Scroll Lock
    t[71] = 0x67;  // keypad 7 8 9 - 4 5 6 + 1 2 3 0 .
    t[72] = 0x68;
    t[73] = 0x69;
    t[74] = 0x6D;
    t[75] = 0x64;
    t[76] = 0x65;
    t[77] = 0x66;
    t[78] = 0x6B;
    t[79] = 0x61;
    t[80] = 0x62;
    t[81] = 0x63;
    t[82] = 0x60;
    t[83] = 0x6E;
    // Keys without a Windows code of their own take the system's codes 0xF2-0xFB.
    t[86] = 0xF3;   // the extra key left of Z on ISO keyboards
    t[87] = 0x7A;   // F11
    t[88] = 0x7B;   // F12
    t[89] = 0xF5;   // Ro
    t[92] = 0xF8;   // Henkan
    t[93] = 0xF6;   // Katakana/Hiragana
    t[94] = 0xF9;   // Muhenkan
    t[96] = 0x0E;   // keypad Enter
    t[97] = 0xA3;   // right Ctrl
    t[98] = 0x6F;   // keypad /
    t[99] = 0x2C;   // Print Screen
    t[100] = 0xA5;  // right Alt (AltGr)
    t[102] = 0x24;  // Home
    t[103] = 0x26;  // Up
    t[104] = 0x21;  // Page Up
    t[105] = 0x25;  // Left
    t[106] = 0x27;  // Right
    t[107] = 0x23;  // End
    t[108] = 0x28;  // Down
    t[109] = 0x22;  // Page Down
    t[110] = 0x2D;  // Insert
    t[111] = 0x2E;  // Delete
    t[113] = 0xAD;  // mute, volume down, volume up
    t[114] = 0xAE;
    t[115] = 0xAF;
    t[119] = 0x13;  // Pause
    t[121] = 0xF4;  // keypad comma
    t[122] = 0xFA;  // Hangul
    t[123] = 0xFB;  // Hanja
    t[124] = 0xF7;  // Yen
    t[125] = 0x5B;  // left Super
    t[126] = 0x5C;  // right Super
    t[127] = 0x5D;  // Menu
    t[142] = 0x5F;  // Sleep
    t[163] = 0xB0;  // next, play/pause, previous, stop
    t[164] = 0xB3;
    t[165] = 0xB1;
    t[166] = 0xB2;
    for (int i = 0; i < 12; ++i) {
        t[183 + i] = static_cast<std::uint8_t>(0x7C + i);  // F13-F24
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> kEvdevToVirtualKey = BuildTable();

}  // namespace

int VirtualKeyFromEvdev(std::uint32_t evdevCode) {
    return evdevCode < kEvdevToVirtualKey.size() ? kEvdevToVirtualKey[evdevCode] : 0;
}

}  // namespace ostrel::platform
