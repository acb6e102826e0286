#include "device/device_discovery.h"

#include <algorithm>

#include "device/device_link.h"
#include "device/link_window.h"
#include "device/scheduler.h"
#include "device/status_answer.h"
#include "device/sync_engine.h"
#include "device/ui_queue.h"
#include "model/language_table.h"
#include "profile/config_store.h"

namespace ostrel {
namespace {

constexpr uint8_t kBatteryAnimationStride = 25;
constexpr uint8_t kFullBattery = 100;

struct PollingRate {
    uint8_t interval;
    uint8_t index;
    const char16_t* name;
};

// What the mouse's polling interval means for the profile; any other interval is 1000 Hz.
constexpr PollingRate kPollingRates[] = {{8, 0, u"125HZ"}, {4, 1, u"250HZ"}, {2, 2, u"500HZ"}};
constexpr PollingRate kFastestPollingRate = {1, 3, u"1000HZ"};

}  // namespace

DeviceDiscovery::DeviceDiscovery(HidTransport& transport, DeviceLink& link, SyncEngine& engine,
                                 ConfigStore& config, Scheduler& scheduler, LinkWindow& window,
                                 UiQueue& ui)
    : m_transport(transport),
      m_link(link),
      m_engine(engine),
      m_config(config),
      m_scheduler(scheduler),
      m_window(window),
      m_ui(ui),
      m_products{Product{kProductWired, {}, -1, false, nullptr},
                 Product{kProductReceiver, {}, -1, false, nullptr}} {
    for (Product& product : m_products) {
        product.listener = std::make_unique<DeviceListener>(
            transport, product.productId, ui, [this](uint8_t position, uint8_t pollingCode) {
                ApplyAnnouncement(position, pollingCode);
            });
    }
    m_link.SetHandleLostListener([this](uint16_t productId) { OnHandleLost(productId); });
    // A counter set from outside (a rescan, a flush that showed the progress) moves the next
    // query: the sleeping poll timer is set anew from it.
    m_engine.OnPollCounterSet([this] {
        if (!m_inPollTick && m_pollTimerOn)
            StartPollTimer(false);
    });
}

DeviceDiscovery::~DeviceDiscovery() {
    StopListeners();
}

void DeviceDiscovery::StopListeners() {
    for (Product& product : m_products)
        product.listener->Stop();
}

DeviceDiscovery::Product* DeviceDiscovery::Find(uint16_t productId) {
    for (Product& product : m_products) {
        if (product.productId == productId)
            return &product;
    }
    return nullptr;
}

const DeviceDiscovery::Product* DeviceDiscovery::Find(uint16_t productId) const {
    for (const Product& product : m_products) {
        if (product.productId == productId)
            return &product;
    }
    return nullptr;
}

bool DeviceDiscovery::Present(uint16_t productId) const {
    const Product* product = Find(productId);
    return product != nullptr && product->present;
}

bool DeviceDiscovery::ListenerRunning(uint16_t productId) const {
    const Product* product = Find(productId);
    return product != nullptr && product->listener->Running();
}

void DeviceDiscovery::ResetForNotifications() {
    m_link.CloseHandles();
    for (Product& product : m_products) {
        product.featurePath.clear();
        product.featureMemberIndex = -1;
        product.present = false;
    }
    m_connected = false;
    firstReadPending = true;
}

void DeviceDiscovery::ProbeInterface(const std::vector<HidInterfaceInfo>& interfaces,
                                     int memberIndex) {
    if (memberIndex >= static_cast<int>(interfaces.size()))
        return;
    const HidInterfaceInfo& info = interfaces[static_cast<size_t>(memberIndex)];
    if (info.vendorId != kMouseVendorId)
        return;
    Product* product = Find(info.productId);
    if (product == nullptr)
        return;
    // An interface that cannot be opened (held by the system, no permission) is skipped.
    const HidHandle probe = m_transport.Open(info.path);
    if (!probe.IsOpen())
        return;
    m_transport.Close(probe);
    if (info.inputReportLength == kInterfaceReportLength) {
        product->listener->RecordInputPath(memberIndex, info.path);
    } else if (info.featureReportLength == kInterfaceReportLength) {
        if (product->featurePath.empty()) {
            product->present = true;
            product->featurePath = info.path;
            product->featureMemberIndex = memberIndex;
        } else if (product->featurePath == info.path) {
            product->present = true;
        }
    }
}

void DeviceDiscovery::ConnectProduct(Product& product) {
    const HidHandle handle = m_link.Handle(product.productId);
    if (!product.present) {
        if (handle.IsOpen())
            m_transport.Close(handle);
        m_link.SetHandle(product.productId, {});
        product.featurePath.clear();
        return;
    }
    product.listener->Start();
    if (handle.IsOpen())
        return;
    // Reopened by the member index it was seen at; another device there is closed again.
    const std::vector<HidInterfaceInfo> interfaces = m_transport.Enumerate();
    if (product.featureMemberIndex < 0 ||
        product.featureMemberIndex >= static_cast<int>(interfaces.size()))
        return;
    const HidInterfaceInfo& info = interfaces[static_cast<size_t>(product.featureMemberIndex)];
    const HidHandle opened = m_transport.Open(info.path);
    if (!opened.IsOpen())
        return;
    if (info.vendorId == kMouseVendorId && info.productId == product.productId) {
        m_link.SetHandle(product.productId, opened);
    } else {
        m_transport.Close(opened);
    }
}

void DeviceDiscovery::ScanDevices() {
    m_connected = false;
    for (Product& product : m_products)
        product.present = false;
    // One listing serves the whole scan; the probes examine it by member index.
    const std::vector<HidInterfaceInfo> interfaces = m_transport.Enumerate();
    for (int memberIndex = 0; memberIndex <= kMaxMemberIndex; ++memberIndex) {
        ProbeInterface(interfaces, memberIndex);
    }
    m_connected = m_products[0].present || m_products[1].present;
    for (Product& product : m_products)
        ConnectProduct(product);
    if (m_connected && !m_inPollTick) {
        m_pollTimerOn = true;
        StartPollTimer(true);
    }
    // A mouse found again may hold anything: every group is compared with the shadows.
    m_engine.RequestQuietFlush(kChangeAll);
}

void DeviceDiscovery::OnDeviceArrival() {
    if (m_products[0].present && m_products[1].present)
        return;
    ScanDevices();
    m_engine.SetPollCounter(kPollCounterAfterScan);
    if (m_connected && firstReadPending) {
        firstReadPending = false;
        m_link.QueryStatus();
        ArmPollTimer();
        m_window.RefreshView();
    }
    m_window.RefreshView();
}

void DeviceDiscovery::OnDeviceRemoval() {
    if (!m_products[0].present && !m_products[1].present)
        return;
    ScanDevices();
    m_engine.SetPollCounter(kPollCounterAfterScan);
    if (m_connected)
        return;
    firstReadPending = true;
    m_link.SetWindowActive(false);
    m_window.Hide();
    m_window.CloseDialogsAndQuit();
}

bool DeviceDiscovery::OnTimer(int id) {
    if (id == kTimerPoll) {
        m_pollTimerOn = true;
        m_inPollTick = true;
        // A period of several ticks stands for the ticks that would have only counted.
        if (m_pollSpan > 1)
            m_engine.SetPollCounter(m_engine.PollCounter() + m_pollSpan - 1);
        PollTick();
        m_inPollTick = false;
        StartPollTimer(false);
        return true;
    }
    if (id == kTimerDeviceMissing) {
        m_scheduler.KillTimer(kTimerDeviceMissing);
        DeviceMissingNotice();
        return true;
    }
    return false;
}

bool DeviceDiscovery::EveryTickWanted() const {
    if (!m_link.WindowActive())
        return false;
    if (!m_batteryShown || m_shownLevel != m_link.BatteryLevel() ||
        m_shownCharge != m_link.ChargeState())
        return true;
    return m_link.ChargeState() == kChargeCharging && m_window.Shown();
}

void DeviceDiscovery::StartPollTimer(bool restart) {
    const int span = EveryTickWanted() ? 1 : kPollEvery - m_engine.PollCounter() + 1;
    // A timer ticking every second goes on as it is; a longer period always starts anew, as it
    // counts from the counter's present value.
    if (span == 1 && m_pollSpan == 1 && !restart)
        return;
    m_pollSpan = std::max(span, 1);
    m_pollArmedAt = m_scheduler.TickCount();
    m_scheduler.StartTimer(kTimerPoll, static_cast<uint32_t>(m_pollSpan) * kPollTickMs);
}

void DeviceDiscovery::ArmPollTimer() {
    if (!m_pollTimerOn || m_inPollTick)
        return;
    if (m_pollSpan > 1) {
        // The whole ticks slept so far count before the period changes.
        const uint32_t slept = (m_scheduler.TickCount() - m_pollArmedAt) / kPollTickMs;
        const int ticks = std::min(static_cast<int>(slept), m_pollSpan - 1);
        m_inPollTick = true;
        m_engine.SetPollCounter(std::min(m_engine.PollCounter() + ticks, kPollEvery));
        m_inPollTick = false;
    }
    StartPollTimer(false);
}

void DeviceDiscovery::PollTick() {
    if (m_engine.PollDue()) {
        for (Product& product : m_products) {
            if (product.present && !product.listener->Running()) {
                ScanDevices();
                m_engine.SetPollCounter(kPollCounterAfterScan);
            }
        }
        if (m_link.WindowActive())
            m_link.QueryStatus();
    }
    if (!m_link.WindowActive())
        return;
    // Nothing is drawn anew while the display already shows the last status and does not
    // animate.
    const uint8_t charge = m_link.ChargeState();
    const bool animates = charge == kChargeCharging && m_window.Shown();
    if (m_batteryShown && m_shownLevel == m_link.BatteryLevel() && m_shownCharge == charge &&
        !animates)
        return;
    m_batteryShown = true;
    m_shownLevel = m_link.BatteryLevel();
    m_shownCharge = charge;
    // A level above full is shown as empty.
    const uint8_t level = m_link.BatteryLevel() > kFullBattery ? 0 : m_link.BatteryLevel();
    batteryAnimationStep = static_cast<uint8_t>(batteryAnimationStep + kBatteryAnimationStride);
    if (batteryAnimationStep > kFullBattery)
        batteryAnimationStep = kBatteryAnimationStride;
    m_window.UpdateBattery(level, charge, batteryAnimationStep);
}

void DeviceDiscovery::OnHandleLost(uint16_t productId) {
    Product* product = Find(productId);
    if (product == nullptr)
        return;
    // The node may come back under another path or member index: the scan takes it as new.
    product->present = false;
    product->featurePath.clear();
    product->featureMemberIndex = -1;
    m_connected = m_products[0].present || m_products[1].present;
    // The send that found the loss may be in the middle of a flush: the scan waits for it.
    if (!m_rescanPosted) {
        m_rescanPosted = true;
        m_ui.Post([this] { RescanAfterLoss(); });
    }
}

void DeviceDiscovery::RescanAfterLoss() {
    m_rescanPosted = false;
    ScanDevices();
    m_engine.SetPollCounter(kPollCounterAfterScan);
    // The query that found the loss did not reach the mouse; this one does, if it is back.
    if (m_connected && m_link.WindowActive())
        m_link.QueryStatus();
    m_window.RefreshView();
}

void DeviceDiscovery::DeviceMissingNotice() {
    if (m_link.WiredHandle().IsOpen())
        return;
    if (m_link.ReceiverHandle().IsOpen()) {
        if (!m_link.MouseOnline())
            m_window.ShowAttentionBox(kTextNotice, kTextMouseOffline);
    } else {
        m_window.ShowAttentionBox(kTextNotice, kTextNoDevice);
    }
}

void DeviceDiscovery::ApplyAnnouncement(uint8_t position, uint8_t pollingCode) {
    ProfileRecord& record = m_config.CurrentRecord();
    m_window.SetCurrentLevelPosition(position);
    record.CurrentDPILevelValue = position;
    PollingRate rate = kFastestPollingRate;
    for (const PollingRate& known : kPollingRates) {
        if (known.interval == pollingCode)
            rate = known;
    }
    record.PollingRateValue = {rate.index, 0, 0};
    record.PollingRateName = rate.name;
    m_window.RefreshView();
    // The shadows take the mouse's own change, so the next flush does not send it back.
    m_link.SeedShadows();
    // Saved like an edit, so the change outlives the run.
    m_engine.ScheduleSave();
    m_window.ShowDpiDisplay();
}

}  // namespace ostrel
