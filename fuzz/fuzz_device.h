#pragma once

#include <filesystem>

#include "device/device_link.h"
#include "device/link_window.h"
#include "device/sync_engine.h"
#include "device/virtual_mouse.h"
#include "device/virtual_scheduler.h"
#include "profile/config_store.h"
#include "profile/language.h"

namespace ostrel::fuzzing {

// The device side against a virtual mouse with its feature interface open. The data folder
// cannot be created, so the saves a sensor change makes fail quietly and nothing is written.
struct FuzzDevice {
    FuzzDevice()
        : config("/proc/ostrel-fuzz-nowhere", language),
          mouse([this] { return scheduler.TickCount(); }),
          link(mouse, scheduler, config, library, language, window),
          engine(link, config, scheduler, window) {
        config.SetAppSettings(DefaultAppSettings("/proc/ostrel-fuzz-nowhere"));
        config.BuildDpiStepTable();
        link.SetWindowActive(true);
        for (const HidInterfaceInfo& info : mouse.Enumerate()) {
            if (info.productId == kProductWired && info.featureReportLength != 0) {
                link.SetHandle(kProductWired, mouse.Open(info.path));
            }
        }
    }

    LanguageTable language;
    ConfigStore config;
    MacroLibrary library;
    VirtualScheduler scheduler;
    NullLinkWindow window;
    VirtualMouse mouse;
    DeviceLink link;
    SyncEngine engine;
};

}  // namespace ostrel::fuzzing
