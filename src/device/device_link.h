#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "device/hid_transport.h"
#include "device/report_blocks.h"
#include "device/status_answer.h"
#include "model/language_entries.h"
#include "model/macro_library.h"

namespace ostrel {

class ConfigStore;
class LinkWindow;
class Scheduler;
struct LanguageTable;

inline constexpr uint32_t kFramePauseMs = 60;
inline constexpr uint32_t kStatusAnswerWaitMs = 10;
inline constexpr uint8_t kStartSequenceNumber = 1;
inline constexpr uint8_t kStartBatteryLevel = 10;

// The device side of the main window: the device image of report blocks, the sequence number,
// the two feature handles and the state that the status answers keep. It builds every feature
// report from the current profile, sends only what differs from the shadows, and applies the
// status answers. UI thread only; every operation returns after its frames and pauses.
class DeviceLink {
public:
    DeviceLink(HidTransport& transport, Scheduler& scheduler, ConfigStore& config,
               MacroLibrary& library, const LanguageTable& language, LinkWindow& window);

    void SendButtonAssignments();
    void SendDeviceSettings();
    void SendPowerSettings();
    void SendMotionWakeup();
    void AssignMacroSlots();
    void SendMacros(bool transmit);
    void SeedShadows();
    void QueryStatus();
    // Applies a status answer; an answer of another length, for another command or without the
    // model tag's effects is ignored as the protocol says.
    void ApplyStatusAnswer(std::span<const uint8_t> answer);
    // The factory reset command, without the pause; fails when no mouse is connected.
    Status SendFactoryReset();

    // The handle every frame goes to: the wired one when open, else the receiver's.
    HidHandle PreferredHandle() const;
    bool AnyHandleOpen() const { return PreferredHandle().IsOpen(); }
    HidHandle WiredHandle() const { return m_wiredHandle; }
    HidHandle ReceiverHandle() const { return m_receiverHandle; }
    // The feature handle of `productId` (wired or receiver); discovery opens and closes them.
    HidHandle Handle(uint16_t productId) const;
    void SetHandle(uint16_t productId, HidHandle handle);
    // Closes both feature handles (shutdown).
    void CloseHandles();
    // Called with the product whose handle a send found gone (the node removed, ENODEV, EIO):
    // the link has closed that handle already; discovery reopens the product on its next scan.
    void SetHandleLostListener(std::function<void(uint16_t productId)> listener) {
        m_handleLost = std::move(listener);
    }

    const ReportBlock& Block(size_t index) const { return m_blocks[index]; }
    // The number the next frame carries.
    uint8_t SequenceNumber() const { return m_sequenceNumber; }

    // Whether a frame was handed to the system since ForgetSentFrames: a flush shows the
    // progress dialog only then.
    bool FramesSent() const { return m_sent; }
    void ForgetSentFrames() { m_sent = false; }

    // What the status answers keep.
    uint8_t BatteryLevel() const { return m_batteryLevel; }
    uint8_t ChargeState() const { return m_chargeState; }
    uint8_t LastSensorCode() const { return m_lastSensorCode; }
    bool MouseOnline() const { return m_mouseOnline; }
    void SetMouseOnline(bool online) { m_mouseOnline = online; }
    // The window counts as active while the mouse is reported online (or it started shown);
    // flushes wait while it is not.
    bool WindowActive() const { return m_windowActive; }
    void SetWindowActive(bool active) { m_windowActive = active; }

    // The macro manager opened: the next slot assignment refreshes the buttons' copies of their
    // macros from the library.
    void NoteMacroManagerOpened() { m_macroManagerOpened = true; }
    bool MacroManagerOpened() const { return m_macroManagerOpened; }

private:
    // Assembles a frame in the staging block and sends it to the preferred handle; the pause
    // follows unless `pause` is false. A frame the system did not take is logged with the
    // reason, once for a run of failures with the same reason.
    // Closes a handle whose node is gone (the failure's system error says so) and tells the
    // owner, which looks for the mouse again.
    void DropHandleIfGone(HidHandle handle, const Status& result);
    Status SendFrame(uint8_t command, uint8_t packetField, uint8_t length,
                     std::span<const uint8_t> payload, bool pause = true);
    // Copies the first `count` bytes of the working block into its shadow; returns whether they
    // differed and keeps the old shadow bytes in `previous` for a failed send to put back.
    bool SyncShadow(size_t workingBlock, size_t count, std::vector<uint8_t>& previous);
    void RestoreShadow(size_t workingBlock, const std::vector<uint8_t>& previous);
    void FillButtonStaging();
    ProfileRecord& Current();

    HidTransport& m_transport;
    Scheduler& m_scheduler;
    ConfigStore& m_config;
    MacroLibrary& m_library;
    const LanguageTable& m_language;
    LinkWindow& m_window;
    std::array<ReportBlock, kBlockCount> m_blocks{};
    std::vector<std::pair<MacroLocation, uint8_t>> m_macroSlots;  // library place -> device slot
    HidHandle m_wiredHandle;
    HidHandle m_receiverHandle;
    uint8_t m_sequenceNumber = kStartSequenceNumber;
    bool m_sent = false;
    uint8_t m_batteryLevel = kStartBatteryLevel;
    uint8_t m_chargeState = 0;
    bool m_mouseOnline = false;
    bool m_windowActive = false;
    bool m_shownByDevice = false;
    uint8_t m_lastSensorCode = 0;
    bool m_macroManagerOpened = false;
    std::string m_lastSendFailure;  // the reason last logged, until a frame goes out again
    std::string m_lastReadFailure;  // the same for status answers
    std::function<void(uint16_t)> m_handleLost;
};

}  // namespace ostrel
