#pragma once

// The main window on the headless host with virtual time and the virtual mouse, its data in a
// temporary folder and a shell that records the tray.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "app/ostrel_dlg.h"
#include "app/shell_services.h"
#include "base/text_file.h"
#include "device/virtual_mouse.h"
#include "model/settings_table.h"
#include "ui_test_fixture.h"

namespace ostrel::app {

namespace fs = std::filesystem;

class RecordingShell : public ShellServices {
public:
    bool tray = true;
    int trayIcons = 0;
    int menus = 0;
    std::u16string menuShow, menuExit;

    bool TrayAvailable() const override { return tray; }
    void AddTrayIcon(ui::WindowHandle, const std::u16string&) override { ++trayIcons; }
    void RemoveTrayIcon() override { trayIcons = 0; }
    void ShowTrayMenu(ui::WindowHandle, const std::u16string& show,
                      const std::u16string& exit) override {
        ++menus;
        menuShow = show;
        menuExit = exit;
    }
    bool mouseSettingsInstalled = true;
    int mouseSettingsStarts = 0;
    std::vector<std::string> openedAddresses;
    bool OpenMouseSettings() override {
        mouseSettingsStarts += mouseSettingsInstalled ? 1 : 0;
        return mouseSettingsInstalled;
    }
    void OpenAddress(const std::string& address) override { openedAddresses.push_back(address); }
};

inline VirtualMouse::Options Products(bool wired, bool receiver) {
    VirtualMouse::Options options;
    options.wired = wired;
    options.receiver = receiver;
    return options;
}

class MainWindowTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_host.SetWorkArea({0, 0, 1920, 1080});
        // The installed language files, which the first start copies into the data folder.
        fs::copy(OSTREL_LANG_DIR, m_folder.Path() / "lang", fs::copy_options::recursive);
    }

    // Runs the main window; `during` drives it inside its modal run and must end it (or let it
    // end itself). Returns the dialog's code.
    int Run(const std::function<void(COstrelDlg&)>& during,
            VirtualMouse::Options devices = Products(true, false)) {
        mouse = std::make_unique<VirtualMouse>([this] { return m_host.TickCount(); }, devices);
        dialog = std::make_unique<COstrelDlg>(COstrelDlg::Setup{
            *mouse, shell, m_data.Path(), "en_GB.UTF-8", [this](ui::WindowHandle window) {
                mouse->SetHotplugListener([window](VirtualMouse::Hotplug event) {
                    ui::CurrentHost().PostMessage(window, kMessageDeviceChange,
                                                  event == VirtualMouse::Hotplug::Arrival
                                                      ? kDeviceArrival
                                                      : kDeviceRemoveComplete,
                                                  0);
                });
            }});
        m_host.SetModalHandler([&](testing::HeadlessHost&, ui::WindowHandle window) {
            if (window == dialog->Handle()) {
                during(*dialog);
            } else {
                ++otherModalRuns;
                if (onOtherModal)
                    onOtherModal(window);
                // The progress dialog, message boxes and confirmations.
                m_host.EndModal(window, otherModalCode);
            }
        });
        return dialog->DoModal();
    }

    void WriteNeedPassword(const char16_t* value) {
        fs::create_directories(m_data.Path() / "config");
        AppSettingsTable table = DefaultAppSettings(m_data.Path());
        At(table, AppSetting::NeedPassword).value = value;
        std::vector<std::u16string> lines = {u"[Setting]"};
        for (const SettingEntry& entry : table)
            lines.push_back(entry.key + u"=" + entry.value);
        ASSERT_TRUE(WriteTextFile(m_data.Path() / "config" / "config.ini", lines));
    }

    std::vector<uint8_t> Commands() {
        std::vector<uint8_t> commands;
        for (const ReceivedFrame& frame : mouse->Frames())
            commands.push_back(frame.bytes[kFrameCommand]);
        return commands;
    }

    ui::Point CentreOf(int id) {
        const ControlPlace* place = FindControlPlace(id);
        return {(place->rect.left + place->rect.right) / 2,
                (place->rect.top + place->rect.bottom) / 2};
    }

    testing::TempFolder m_data;
    RecordingShell shell;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<COstrelDlg> dialog;
    // Modal runs of other windows (the progress dialog, message boxes), each ended with
    // `otherModalCode`.
    int otherModalRuns = 0;
    // Runs inside every other modal run, before it ends.
    std::function<void(ui::WindowHandle)> onOtherModal;
    int otherModalCode = ui::kIdOk;
};

}  // namespace ostrel::app
