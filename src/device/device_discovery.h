#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/device_listener.h"
#include "device/hid_transport.h"

namespace ostrel {

class ConfigStore;
class DeviceLink;
class LinkWindow;
class Scheduler;
class SyncEngine;
class UiQueue;

inline constexpr int kMaxMemberIndex = 149;  // the scan examines member indexes 0 to 149
inline constexpr uint16_t kInterfaceReportLength = 33;
inline constexpr int kPollCounterAfterScan = 19;
inline constexpr size_t kTextNoDevice = 155;
inline constexpr size_t kTextMouseOffline = 156;

// Finds the mouse and its receiver among the HID interfaces, keeps one feature handle per
// product in the device link, runs a listener per product, reacts to arrival and removal, and
// serves the poll timer (110) and the device-missing timer (80). UI thread only, except what
// the listeners share with it, which they guard themselves.
class DeviceDiscovery {
public:
    DeviceDiscovery(HidTransport& transport, DeviceLink& link, SyncEngine& engine,
                    ConfigStore& config, Scheduler& scheduler, LinkWindow& window, UiQueue& ui);
    ~DeviceDiscovery();

    // Start-up: no handles, no listeners, the first status query pending.
    void ResetForNotifications();
    void ScanDevices();
    void OnDeviceArrival();
    void OnDeviceRemoval();
    // Timers 80 and 110; returns whether `id` was one of them.
    bool OnTimer(int id);
    // The poll timer ticks every second only while a tick has something to show (the battery
    // display differs from the last status, or it animates); otherwise it sleeps until the next
    // status query. Call after a status query outside the poll tick and when the window was
    // shown.
    void ArmPollTimer();
    // An announcement of the mouse's own DPI or polling change, on the UI thread.
    void ApplyAnnouncement(uint8_t position, uint8_t pollingCode);
    // Ends the listeners (shutdown).
    void StopListeners();

    bool Connected() const { return m_connected; }
    bool Present(uint16_t productId) const;
    bool ListenerRunning(uint16_t productId) const;
    bool firstReadPending = true;
    uint8_t batteryAnimationStep = 0;

private:
    struct Product {
        uint16_t productId;
        std::string featurePath;
        int featureMemberIndex = -1;
        bool present = false;
        std::unique_ptr<DeviceListener> listener;
    };

    void ProbeInterface(const std::vector<HidInterfaceInfo>& interfaces, int memberIndex);
    void ConnectProduct(Product& product);
    Product* Find(uint16_t productId);
    const Product* Find(uint16_t productId) const;
    void PollTick();
    bool EveryTickWanted() const;
    void StartPollTimer(bool restart);
    void DeviceMissingNotice();
    // A send found the product's handle gone: the product counts as absent until a scan, which
    // follows at once, finds it again.
    void OnHandleLost(uint16_t productId);
    void RescanAfterLoss();

    HidTransport& m_transport;
    DeviceLink& m_link;
    SyncEngine& m_engine;
    ConfigStore& m_config;
    Scheduler& m_scheduler;
    LinkWindow& m_window;
    UiQueue& m_ui;
    std::array<Product, 2> m_products;
    bool m_connected = false;
    bool m_rescanPosted = false;
    // The poll timer: started by the first scan that finds a device; its period in ticks and
    // when it was started; whether a tick runs (counter changes then need no new period).
    bool m_pollTimerOn = false;
    int m_pollSpan = 0;
    uint32_t m_pollArmedAt = 0;
    bool m_inPollTick = false;
    // What the battery display shows, once shown.
    bool m_batteryShown = false;
    uint8_t m_shownLevel = 0;
    uint8_t m_shownCharge = 0;
};

}  // namespace ostrel
