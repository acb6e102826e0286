#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/host_scheduler.h"
#include "app/main_window_pages.h"
#include "app/window_ui_queue.h"
#include "base/save_reporter.h"
#include "device/device_discovery.h"
#include "device/device_link.h"
#include "device/link_window.h"
#include "device/sync_engine.h"
#include "model/macro_library.h"
#include "pages/macro_manager_command.h"
#include "profile/config_store.h"
#include "profile/language.h"
#include "ui/dlg_base.h"
#include "ui/skin_image.h"
#include "ui/skin_surface.h"

namespace ostrel::app {

class MainWindowCommands;
class ShellServices;

inline constexpr size_t kTextTrayShow = 1;
inline constexpr size_t kTextTrayExit = 2;
inline constexpr uint32_t kDestroyPauseMs = 50;

// The main window's frame: owns the program-wide tables and the device link, loads everything at
// its start, serves the device timers, the tray and the wake-up, and ends the program through
// the exit command or the removal of the last device. Its controls and what they do belong to
// its pages (MainWindowPages). UI thread only.
class COstrelDlg : public ui::CDlgBase, public LinkWindow {
public:
    struct Setup {
        HidTransport& transport;
        ShellServices& shell;
        std::filesystem::path dataFolder;
        std::string systemLocale;  // chooses the language at the first start
        // Called once the window exists, before the first scan: the platform routes hot-plug
        // and wake-up messages to it from then on.
        std::function<void(ui::WindowHandle)> onWindowReady;
        // The UI scale the platform chose for its screen (UiScaleForScreen); 0 takes the one for
        // the host's work area.
        double uiScale = 0;
    };

    explicit COstrelDlg(Setup setup);
    ~COstrelDlg() override;

    bool OnInitDialog() override;
    void CreateControls(ui::Rect client) override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;
    void OnTimer(unsigned id) override;
    void OnClose() override;
    // The keyboard never ends the main window: Enter and Escape are swallowed.
    void OnKeyDown(const ui::KeyEvent& key) override;
    // While a pointer speed slider is held it follows the mouse across the whole window.
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnWindowDestroyed() override;

    // The tray's exit command: close every open dialog, then end the modal run.
    void Exit();
    // The wake-up message, the tray's double click and its show command.
    void WakeUp();
    // "Hide the main window": into the tray, or minimised where the desktop has no tray.
    void HideMainWindow();

    // LinkWindow
    void ShowFromDevice() override;
    void Minimise() override;
    void Hide() override;
    void SetDpiStepRange(uint32_t stepCount) override;
    void Redraw() override;
    void RefreshView() override;
    void ShowProgress(size_t textEntry) override;
    void UpdateBattery(uint8_t level, uint8_t chargeState, uint8_t animationStep) override;
    void ShowAttentionBox(size_t titleEntry, size_t textEntry) override;
    void SetCurrentLevelPosition(uint8_t position) override;
    void ShowDpiDisplay() override;
    void CloseDialogsAndQuit() override;
    bool Shown() const override;

    MainWindowPages& Pages() { return m_pages; }
    ConfigStore& Config() { return m_config; }
    DeviceLink& Link() { return m_link; }
    SyncEngine& Engine() { return m_engine; }
    DeviceDiscovery& Discovery() { return m_discovery; }
    const LanguageTable& Language() const { return m_language; }
    bool HasTray() const { return m_tray; }
    ShellServices& Shell() { return m_setup.shell; }
    SaveReporter& Saves() { return m_saveReporter; }
    // The window's own commands; null until the controls exist.
    MainWindowCommands* Commands() { return m_commands.get(); }

private:
    void LoadTables();
    void MapMessages();
    // The window's own controls: the hide buttons, the macro manager's button and the commands.
    void BindControls();
    std::intptr_t OnTrayCallback(std::uintptr_t trayId, std::intptr_t event);
    std::intptr_t OnCommand(std::uintptr_t command, std::intptr_t);
    std::intptr_t OnDeviceChange(std::uintptr_t kind, std::intptr_t);
    // The close button (`closes`) or the minimise button.
    void OnHideButton(bool closes);
    void OnMacroManagerButton();

    Setup m_setup;
    // The window's picture, stretched by the UI scale over the whole window at every paint (a
    // dialog's frame surface holds only its top-left part at scales above 1).
    ui::SkinImage m_background;
    // The picture stretched once for the scale it was made for: sampling all of it at every paint
    // would cost more than the rest of the paint.
    ui::Surface m_stretchedBackground;
    double m_stretchedScale = 0;
    LanguageTable m_language;
    // Declared before the store, which reports to it until the end.
    SaveReporter m_saveReporter;
    ConfigStore m_config;
    MacroLibrary m_library;
    HostScheduler m_scheduler;
    WindowUiQueue m_uiQueue;
    DeviceLink m_link;
    SyncEngine m_engine;
    DeviceDiscovery m_discovery;
    MainWindowPages m_pages;
    std::unique_ptr<MainWindowCommands> m_commands;
    bool m_tray = false;
};

}  // namespace ostrel::app
