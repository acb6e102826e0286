/*
 * Works out the scales the window starts with and makes the folder its files live in.
 */
#include "app/startup_values.h"

#include <cmath>
#include <system_error>

#include "model/settings_table.h"

namespace ostrel::app {

double UiScaleForWorkArea(int width, int height) {
    // Both sides must exceed the threshold: exactly 2400 × 1600 gets 1.5.
    if (width > 2400 && height > 1600)
        return 2.0;
    if (width > 1800 && height > 1200)
        return 1.5;
    return 1.0;
}

double UiScaleForScreen(double devicePixelRatio, int logicalWidth, int logicalHeight) {
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const double deviceScale =
        UiScaleForWorkArea(static_cast<int>(std::lround(logicalWidth * ratio)),
                           static_cast<int>(std::lround(logicalHeight * ratio)));
    // Example: ratio 2 and 1920 × 1080 logical pixels give 3840 × 2160 device pixels and so 2.0,
    // which is returned as 1.0 because the compositor already doubles.
    return deviceScale / ratio;
}

double TextScaleForDpi(int logicalDpi) {
    return logicalDpi / 96.0;
}

std::filesystem::path PrepareDataFolder(const std::filesystem::path& userDataLocation) {
    const std::filesystem::path folder = userDataLocation / kDataFolderName;
    std::error_code error;
    std::filesystem::create_directories(folder / kConfigFolderName, error);
    return folder;
}

}  // namespace ostrel::app
