#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "model/distinct_values.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

// The popup kinds the program uses (owner: the main window, or the macro manager for 14 and 15),
// with their widths and row heights.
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
    {kPopupKindFunctionMenu, 162, 22},
    {kPopupKindDpi, 162, 22},
    {kPopupKindMultimedia, 162, 22},
    {kPopupKindProfileList, 230, 25},
    {kPopupKindPollingRate, 189, 22},
    {kPopupKindLighting, 189, 22},
    {kPopupKindDpiLock, 162, 22},
    {kPopupKindWindowsManage, 162, 22},
    {kPopupKindOffice, 162, 22},
    {kPopupKindProfileAction, 162, 22},
    {kPopupKindActionInsert, 118, 22},
    {kPopupKindMacroList, 162, 22},
}};
static_assert(AllDistinct([] {
                  std::array<int, kPopupKinds.size()> kinds{};
                  for (size_t n = 0; n < kPopupKinds.size(); ++n) {
                      kinds[n] = kPopupKinds[n].kind;
                  }
                  return kinds;
              }()),
              "two rows of the popup kinds' table have one kind");

// The width and row height of a kind; none for a kind no popup uses.
std::optional<ui::PopupKindInfo> PopupKindOf(int kind);

}  // namespace ostrel::pages
