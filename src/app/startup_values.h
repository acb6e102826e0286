#pragma once

#include <filesystem>

namespace ostrel::app {

inline constexpr const char* kDataFolderName = "QuenbyData20231103B";
inline constexpr int kMainDesignWidth = 1127;
inline constexpr int kMainDesignHeight = 740;

// The UI scale for the full-screen work area: 2.0 above 2400 × 1600, 1.5 above 1800 × 1200,
// otherwise 1.0.
double UiScaleForWorkArea(int width, int height);

// The UI scale for a work area of `logicalWidth` × `logicalHeight` in the window system's
// logical pixels, each `devicePixelRatio` device pixels wide (the compositor's scale on Wayland,
// 1 on X11). The window covers the share of the screen that the thresholds above give for the
// device pixels, whatever part of that the compositor scales itself: at ratio 1 this is
// UiScaleForWorkArea. A ratio that is not a positive number counts as 1.
double UiScaleForScreen(double devicePixelRatio, int logicalWidth, int logicalHeight);

// Pixels per logical inch divided by 96.
double TextScaleForDpi(int logicalDpi);

// The program's data folder below the per-user data location, with its "config" folder made
// when missing. A folder that cannot be made is not reported: the files then fall back to their
// defaults.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& userDataLocation);

}  // namespace ostrel::app
