#pragma once

#include <array>
#include <optional>

#include "ui/wnd_popup.h"

namespace ostrel::pages {

// The popup kinds the program uses (owner: the main window, or the macro manager for 14 and 15),
// with the messages they send their owner, their widths and row heights.
inline constexpr int kPopupKindFunctionMenu = 0;
inline constexpr int kPopupKindDpi = 2;
inline constexpr int kPopupKindMultimedia = 3;
inline constexpr int kPopupKindProfileList = 7;
inline constexpr int kPopupKindPollingRate = 8;
inline constexpr int kPopupKindLighting = 9;
inline constexpr int kPopupKindDpiLock = 10;
inline constexpr int kPopupKindWindowsManage = 11;
inline constexpr int kPopupKindOffice = 12;
inline constexpr int kPopupKindProfileAction = 13;
inline constexpr int kPopupKindActionInsert = 14;
inline constexpr int kPopupKindMacroList = 15;

inline constexpr std::array<ui::PopupKindInfo, 12> kPopupKinds = {{
    {kPopupKindFunctionMenu, 1027, 1029, 162, 22},
    {kPopupKindDpi, 1041, 1042, 162, 22},
    {kPopupKindMultimedia, 1044, 1045, 162, 22},
    {kPopupKindProfileList, 1125, 1126, 230, 25},
    {kPopupKindPollingRate, 1135, 1136, 189, 22},
    {kPopupKindLighting, 1145, 1146, 189, 22},
    {kPopupKindDpiLock, 1155, 1156, 162, 22},
    {kPopupKindWindowsManage, 1158, 1159, 162, 22},
    {kPopupKindOffice, 1161, 1162, 162, 22},
    {kPopupKindProfileAction, 1164, 1165, 162, 22},
    {kPopupKindActionInsert, 1167, 1168, 118, 22},
    {kPopupKindMacroList, 1169, 1170, 162, 22},
}};

// The messages, width and row height of a kind; none for a kind no popup uses.
std::optional<ui::PopupKindInfo> PopupKindOf(int kind);

}  // namespace ostrel::pages
