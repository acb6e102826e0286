/*
 * Sends the current profile to the mouse as feature reports and reads its status back. Each Send
 * method builds working blocks from the profile, compares them with shadow blocks that hold what
 * the mouse was last sent, copies them into the shadows and sends only what changed through
 * SendFrame. When a send fails, the old shadow bytes go back so the next flush repeats it.
 * SendFrame numbers each frame and drops a handle whose node is gone, telling the owner through
 * the handle-lost callback. AssignMacroSlots must run before SendMacros, which reads the slot
 * numbers from the button codes.
 */
#include "device/device_link.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "device/link_window.h"
#include "device/scheduler.h"
#include "profile/config_store.h"
#include "profile/language.h"

namespace ostrel {
namespace {

// Packet field of a one-frame command: packet index 0 in the high nibble and a count of 1 in the
// low nibble, as SendMacros builds it.
constexpr uint8_t kSinglePacket = 0x01;
// The status query goes out with a packet field of zero and no payload.
constexpr uint8_t kStatusPacket = 0x00;
constexpr uint8_t kFactoryResetPayload = 0xFF;

// Errors of a send that mean the node is gone: its handle can never work again.
bool DeviceGone(const std::error_code& error) {
    return error == std::errc::no_such_device || error == std::errc::io_error ||
           error == std::errc::no_such_file_or_directory ||
           error == std::errc::no_such_device_or_address;
}

// Errors of a send that mean the frame never left for the mouse: its number is not used up.
bool NeverDelivered(const std::error_code& error) {
    // A bad descriptor means the handle itself was unusable, so nothing reached the mouse; it does
    // not count as gone, so the handle is not dropped for it.
    return DeviceGone(error) || error == std::errc::bad_file_descriptor;
}

// Formats a command byte for the log, for example 0x2A as "0x2A"; eight characters hold "0x", two
// hex digits and the terminator.
std::string CommandText(uint8_t command) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", command);
    return text;
}

}  // namespace

DeviceLink::DeviceLink(HidTransport& transport, Scheduler& scheduler, ConfigStore& config,
                       MacroLibrary& library, const LanguageTable& language, LinkWindow& window)
    : m_transport(transport),
      m_scheduler(scheduler),
      m_config(config),
      m_library(library),
      m_language(language),
      m_window(window) {}

HidHandle DeviceLink::PreferredHandle() const {
    // When both handles are open the wired one wins.
    return m_wiredHandle.IsOpen() ? m_wiredHandle : m_receiverHandle;
}

HidHandle DeviceLink::Handle(uint16_t productId) const {
    // Any product id other than the wired one maps to the receiver handle.
    return productId == kProductWired ? m_wiredHandle : m_receiverHandle;
}

void DeviceLink::SetHandle(uint16_t productId, HidHandle handle) {
    (productId == kProductWired ? m_wiredHandle : m_receiverHandle) = handle;
}

// Resets both handles to the default, closed value even if only one was open, so AnyHandleOpen is
// false afterwards; the handle-lost callback is not called.
void DeviceLink::CloseHandles() {
    for (HidHandle* handle : {&m_wiredHandle, &m_receiverHandle}) {
        if (handle->IsOpen())
            m_transport.Close(*handle);
        *handle = {};
    }
}

ProfileRecord& DeviceLink::Current() {
    return m_config.CurrentRecord();
}

void DeviceLink::DropHandleIfGone(HidHandle handle, const Status& result) {
    if (result || !handle.IsOpen() || !DeviceGone(result.systemError()))
        return;
    // A mouse unplugged and plugged back at once leaves this handle on the old node: it is
    // closed so that the product is opened afresh, and the restored shadows send again.
    const uint16_t productId = handle == m_wiredHandle ? kProductWired : kProductReceiver;
    m_transport.Close(handle);
    // The handle is cleared before the callback runs, so the owner already sees the product as
    // closed.
    SetHandle(productId, {});
    if (m_handleLost)
        m_handleLost(productId);
}

Status DeviceLink::SendFrame(uint8_t command, uint8_t packetField, uint8_t length,
                             std::span<const uint8_t> payload, bool pause) {
    // The frame is assembled in the staging block, which SendMacros and QueryStatus also use, so
    // callers build their payloads from shadows, not from staging.
    ReportBlock& frame = m_blocks[kBlockStaging];
    std::fill(frame.begin(), frame.end(), 0);
    frame[0] = kReportId;
    frame[1] = 0x01;
    frame[kFrameCommand] = command;
    frame[kFrameSequence] = m_sequenceNumber;
    frame[kFramePacket] = packetField;
    frame[kFrameLengthField] = length;
    // A payload longer than kMaxPayload is cut to that length.
    std::copy_n(payload.begin(), std::min(payload.size(), kMaxPayload),
                frame.begin() + kFramePayload);
    // Set before the send, so a failed frame also counts as sent for the progress dialog.
    m_sent = true;
    const HidHandle handle = PreferredHandle();
    const Status taken = m_transport.SetFeature(handle, {frame.data(), kFrameLength});
    // The mouse numbers the frames it sees: one that never reached it leaves no gap.
    if (taken || !NeverDelivered(taken.systemError()))
        ++m_sequenceNumber;
    DropHandleIfGone(handle, taken);
    // The pause follows failures too.
    if (pause)
        m_scheduler.Sleep(kFramePauseMs);
    if (taken) {
        // Clearing the remembered reason lets the next failure be logged again.
        m_lastSendFailure.clear();
        return taken;
    }
    const Status failure = Status::Failure(
        "frame " + CommandText(command) + " not sent: " + taken.reason(), taken.systemError());
    // A mouse that stops answering fails every frame of every flush alike: one line says it.
    if (taken.reason() != m_lastSendFailure) {
        m_lastSendFailure = taken.reason();
        LogWarning(failure.reason());
    }
    return failure;
}

bool DeviceLink::SyncShadow(size_t workingBlock, size_t count, std::vector<uint8_t>& previous) {
    const ReportBlock& working = m_blocks[workingBlock];
    ReportBlock& shadow = m_blocks[ShadowOf(workingBlock)];
    // `previous` receives exactly `count` bytes, which is what RestoreShadow writes back.
    previous.assign(shadow.begin(), shadow.begin() + count);
    const bool changed = !std::equal(working.begin(), working.begin() + count, shadow.begin());
    std::copy_n(working.begin(), count, shadow.begin());
    return changed;
}

void DeviceLink::RestoreShadow(size_t workingBlock, const std::vector<uint8_t>& previous) {
    std::copy(previous.begin(), previous.end(), m_blocks[ShadowOf(workingBlock)].begin());
}

void DeviceLink::FillButtonStaging() {
    ReportBlock& staging = m_blocks[kBlockStaging];
    // Bytes that BuildButtonBlock leaves untouched stay 0xFF, as SeedShadows leaves them in the
    // shadow, so they never count as a change.
    std::fill(staging.begin() + kButtonBytesFirst, staging.end(), 0xFF);
    BuildButtonBlock(Current(), staging);
}

void DeviceLink::SendButtonAssignments() {
    if (!AnyHandleOpen())
        return;
    FillButtonStaging();
    const ReportBlock& staging = m_blocks[kBlockStaging];
    ReportBlock& shadow = m_blocks[kBlockButtonShadow];
    std::array<bool, kButtonCount> changed{};
    for (size_t i = kButtonBytesFirst; i < kButtonBytesEnd; ++i) {
        // Each button takes three bytes; byte kButtonBytesFirst + 7 marks button 2.
        if (staging[i] != shadow[i])
            changed[(i - kButtonBytesFirst) / 3] = true;
    }
    // A copy of the whole shadow, so each button that fails can be restored on its own.
    const ReportBlock previous = shadow;
    // Copies from byte 0, so the bytes before kButtonBytesFirst also end up in the shadow.
    std::copy_n(staging.begin(), kButtonBytesEnd, shadow.begin());
    for (size_t d = 0; d < kButtonCount; ++d) {
        if (changed[d]) {
            const size_t first = kButtonBytesFirst + 3 * d;
            // The payload is the button index followed by its three bytes.
            const uint8_t payload[] = {static_cast<uint8_t>(d), shadow[first], shadow[first + 1],
                                       shadow[first + 2]};
            if (!SendFrame(kCommandButton, kSinglePacket, sizeof payload, payload)) {
                // The mouse did not get this button: the next flush must send it again.
                std::copy_n(previous.begin() + first, 3, shadow.begin() + first);
            }
        }
        // This pause runs for every button, changed or not, on top of the pause SendFrame makes
        // for a changed one.
        m_scheduler.Sleep(kFramePauseMs);
    }
}

void DeviceLink::SendDeviceSettings() {
    if (!AnyHandleOpen())
        return;
    const ProfileRecord& record = Current();
    std::vector<uint8_t> previousPolling, previousLiftOff, previousDebounce, previousLevels,
        previousColors, previousLighting;

    BuildPollingRateBlock(record, m_blocks[kBlockPollingRate]);
    const bool polling = SyncShadow(kBlockPollingRate, 1, previousPolling);
    BuildLiftOffBlock(record, m_blocks[kBlockLiftOff]);
    const bool liftOff = SyncShadow(kBlockLiftOff, 1, previousLiftOff);
    BuildDebounceBlock(record, m_blocks[kBlockDebounce]);
    const bool debounce = SyncShadow(kBlockDebounce, 1, previousDebounce);

    // The DPI-level and lighting blocks are zeroed first, so bytes the build does not write
    // compare equal with the shadow.
    m_blocks[kBlockDpiLevels].fill(0);
    BuildDpiLevelsBlock(record, m_config.StepTable(), m_blocks[kBlockDpiLevels]);
    // Only the first kDpiLevelsLength - 1 bytes decide whether the levels are sent, though the
    // frame carries kDpiLevelsLength bytes.
    const bool levels = SyncShadow(kBlockDpiLevels, kDpiLevelsLength - 1, previousLevels);
    BuildDpiColorsBlock(record, m_blocks[kBlockDpiColors]);
    const bool colors = SyncShadow(kBlockDpiColors, kDpiColorsLength, previousColors);

    m_blocks[kBlockLighting].fill(0);
    const uint8_t lightingLength = BuildLightingBlock(record, m_blocks[kBlockLighting]);
    // The lighting compare covers the lighting length plus one byte.
    const bool lighting = SyncShadow(kBlockLighting, lightingLength + 1u, previousLighting);

    // Sends only a block whose sync found a change and restores its shadow when the send fails.
    auto send = [this](bool noted, size_t block, uint8_t command, uint8_t length,
                       std::span<const uint8_t> payload, const std::vector<uint8_t>& previous) {
        if (noted && !SendFrame(command, kSinglePacket, length, payload))
            RestoreShadow(block, previous);
    };
    // The frames go out in this order: levels, colours, polling rate, lift-off, debounce,
    // lighting.
    send(levels, kBlockDpiLevels, kCommandDpiLevels, kDpiLevelsLength,
         {m_blocks[ShadowOf(kBlockDpiLevels)].data(), kDpiLevelsLength}, previousLevels);
    send(colors, kBlockDpiColors, kCommandDpiColors, kDpiColorsLength,
         {m_blocks[ShadowOf(kBlockDpiColors)].data(), kDpiColorsLength}, previousColors);
    send(polling, kBlockPollingRate, kCommandPollingRate, 1,
         {m_blocks[ShadowOf(kBlockPollingRate)].data(), 1}, previousPolling);
    // The lift-off frame carries its value followed by a zero byte.
    const uint8_t liftOffPayload[] = {m_blocks[ShadowOf(kBlockLiftOff)][0], 0};
    send(liftOff, kBlockLiftOff, kCommandLiftOff, 2, liftOffPayload, previousLiftOff);
    send(debounce, kBlockDebounce, kCommandDebounce, 1,
         {m_blocks[ShadowOf(kBlockDebounce)].data(), 1}, previousDebounce);
    // Offsets 6 to 30 of the frame are bytes 0-24 of the block, so offset 6 carries L.
    send(lighting, kBlockLighting, kCommandLighting, lightingLength,
         {m_blocks[kBlockLighting].data() + 1, kLightingPayload}, previousLighting);
}

void DeviceLink::SendPowerSettings() {
    if (!AnyHandleOpen())
        return;
    std::vector<uint8_t> previous;
    BuildPowerBlock(Current(), m_blocks[kBlockPower]);
    // Two power bytes decide the send and form the payload.
    if (SyncShadow(kBlockPower, 2, previous) &&
        !SendFrame(kCommandPower, kSinglePacket, 2, {m_blocks[kBlockPower].data(), 2})) {
        RestoreShadow(kBlockPower, previous);
    }
}

void DeviceLink::SendMotionWakeup() {
    if (!AnyHandleOpen())
        return;
    std::vector<uint8_t> previous;
    BuildMotionWakeupBlock(Current(), m_blocks[kBlockMotionWakeup]);
    if (SyncShadow(kBlockMotionWakeup, 1, previous) &&
        !SendFrame(kCommandMotionWakeup, kSinglePacket, 1,
                   {m_blocks[kBlockMotionWakeup].data(), 1})) {
        RestoreShadow(kBlockMotionWakeup, previous);
    }
}

void DeviceLink::AssignMacroSlots() {
    // Slots are numbered from 1 in the order macros first appear on the buttons, and a macro on
    // several buttons shares one slot; buttons with macros A, B, A get slots 1, 2, 1.
    uint8_t nextSlot = 1;
    m_macroSlots.clear();
    for (KeySlot& button : Current().keys) {
        if (button.code[0] != kCodeMacro)
            continue;
        const std::optional<MacroLocation> place = m_library.FindMacro(button.MacroKeyIndex);
        if (!place) {
            // A button whose macro is no longer in the library becomes a disabled button with a
            // zero code.
            button.name = m_language.Text(kTextDisable);
            button.code = {0, 0, 0};
            continue;
        }
        auto assigned = std::find_if(m_macroSlots.begin(), m_macroSlots.end(),
                                     [&](const auto& entry) { return entry.first == *place; });
        if (assigned == m_macroSlots.end()) {
            m_macroSlots.emplace_back(*place, nextSlot++);
            assigned = m_macroSlots.end() - 1;
        }
        // The button's copy is refreshed from the library only on the first assignment after the
        // macro manager opened; the flag is cleared after this pass.
        if (m_macroManagerOpened)
            CopyMacro(button.macro, m_library.At(*place)->macro);
        const MacroRecord& macro = button.macro;
        // The loop mode goes in the high nibble and the slot in the low one; loop mode 2 with slot
        // 3 gives 0x23.
        button.code[1] = static_cast<uint8_t>((macro.loopMode << 4) | (assigned->second & 0x0F));
        button.code[2] = macro.loopMode == kLoopCount ? macro.loopCount : 0;
    }
    m_macroManagerOpened = false;
}

void DeviceLink::SendMacros(bool transmit) {
    ReportBlock& staging = m_blocks[kBlockStaging];
    for (const KeySlot& button : Current().keys) {
        if (button.code[0] != kCodeMacro)
            continue;
        const uint8_t slot = button.code[1] & 0x0F;
        // Only the slot assignment writes these bits; a slot outside 1-7 has no shadow block.
        if (slot < 1 || slot > kMacroSlotCount)
            continue;
        // StageMacro writes the macro into staging and returns its byte count, which sets how many
        // packets follow.
        const size_t total = StageMacro(button.macro, slot, staging);
        ReportBlock& shadow = m_blocks[kBlockMacroBase + slot];
        // The old shadow bytes are kept so that a failed upload can put them all back.
        const std::vector<uint8_t> previous(shadow.begin(), shadow.begin() + kMacroCompared);
        const bool changed =
            !std::equal(staging.begin(), staging.begin() + kMacroCompared, shadow.begin());
        std::copy_n(staging.begin(), kMacroCompared, shadow.begin());

        if (transmit && changed && AnyHandleOpen()) {
            // The packet count is the total divided by kMacroChunk, rounded up, and at least 1
            // even for an empty macro.
            const size_t packets = std::max<size_t>(1, (total + kMacroChunk - 1) / kMacroChunk);
            for (size_t p = 0; p < packets; ++p) {
                const size_t remaining = total - kMacroChunk * p;
                const size_t chunk = std::min(remaining, kMacroChunk);
                // The length counts the slot byte plus this packet's data bytes.
                const auto length = static_cast<uint8_t>(
                    remaining <= kMacroChunk ? remaining + 1 : kMacroChunk + 1);
                // The first byte is the slot; the rest starts at zero.
                uint8_t payload[kMacroChunk + 1] = {slot};
                std::copy_n(shadow.begin() + kMacroHeader + kMacroChunk * p, chunk, payload + 1);
                // The packet index goes in the high nibble and the count in the low one; the
                // second of three packets gives 0x13.
                const auto field = static_cast<uint8_t>(((p & 0x0F) << 4) | (packets & 0x0F));
                if (!SendFrame(kCommandMacro, field, length, {payload, chunk + 1})) {
                    // A partial upload is no upload: the next flush sends the whole macro again.
                    std::copy(previous.begin(), previous.end(), shadow.begin());
                    break;
                }
            }
        }
        // The pause follows every macro button, even when nothing is sent, as in SeedShadows.
        m_scheduler.Sleep(kFramePauseMs);
    }
}

// Writes the profile straight into the shadows without sending, so an unchanged profile shows no
// difference at the next flush. Macro shadows are recorded through SendMacros(false) after the
// slots are assigned.
void DeviceLink::SeedShadows() {
    const ProfileRecord& record = Current();
    ReportBlock& buttons = m_blocks[kBlockButtonShadow];
    std::fill(buttons.begin() + kButtonBytesFirst, buttons.end(), 0xFF);
    BuildButtonBlock(record, buttons);
    m_blocks[ShadowOf(kBlockLighting)].fill(0);
    BuildLightingBlock(record, m_blocks[ShadowOf(kBlockLighting)]);
    m_blocks[ShadowOf(kBlockDpiLevels)].fill(0);
    BuildDpiLevelsBlock(record, m_config.StepTable(), m_blocks[ShadowOf(kBlockDpiLevels)]);
    BuildDpiColorsBlock(record, m_blocks[ShadowOf(kBlockDpiColors)]);
    BuildPollingRateBlock(record, m_blocks[ShadowOf(kBlockPollingRate)]);
    BuildLiftOffBlock(record, m_blocks[ShadowOf(kBlockLiftOff)]);
    BuildDebounceBlock(record, m_blocks[ShadowOf(kBlockDebounce)]);
    BuildPowerBlock(record, m_blocks[ShadowOf(kBlockPower)]);
    BuildMotionWakeupBlock(record, m_blocks[ShadowOf(kBlockMotionWakeup)]);
    AssignMacroSlots();
    SendMacros(false);
}

void DeviceLink::QueryStatus() {
    const HidHandle handle = PreferredHandle();
    if (!handle.IsOpen())
        return;
    ReportBlock& staging = m_blocks[kBlockStaging];
    // The query is tried twice: an answer whose command byte is zero counts as no answer yet.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A query that could not be sent ends the attempt without a retry.
        if (!SendFrame(kCommandStatus, kStatusPacket, 0, {}, false))
            return;
        m_scheduler.Sleep(kStatusAnswerWaitMs);
        // The answer buffer is filled with 0xFF after the report id, so a short read leaves no
        // bytes from the query frame.
        std::fill(staging.begin() + 1, staging.end(), 0xFF);
        staging[0] = kReportId;
        const Status read = m_transport.GetFeature(handle, {staging.data(), kFrameLength});
        if (!read) {
            // Polled: a mouse that stops answering is said once, not at every poll.
            if (read.reason() != m_lastReadFailure) {
                m_lastReadFailure = read.reason();
                LogWarning("status not read: " + read.reason());
            }
            DropHandleIfGone(handle, read);
            return;
        }
        m_lastReadFailure.clear();
        if (staging[kFrameCommand] != 0) {
            std::array<uint8_t, kFrameLength> answer{};
            std::copy_n(staging.begin(), kFrameLength, answer.begin());
            ApplyStatusAnswer(answer);
            return;
        }
    }
}

void DeviceLink::ApplyStatusAnswer(std::span<const uint8_t> bytes) {
    const StatusAnswer answer = DecodeStatusAnswer(bytes);
    if (!answer.answersQuery)
        return;
    if (answer.hasModelTag) {
        m_mouseOnline = answer.online;
        // The device shows the window only when the mouse comes online while the window is
        // inactive, and minimises it only when the device had shown it, so a window the user
        // opened stays open.
        if (!m_windowActive && m_mouseOnline) {
            m_windowActive = true;
            m_shownByDevice = true;
            m_window.ShowFromDevice();
        } else if (m_windowActive && !m_mouseOnline && m_shownByDevice) {
            m_shownByDevice = false;
            m_window.Minimise();
        }
    }
    m_lastSensorCode = answer.sensorCode;
    // A zero sensor id never changes the sensor; the window's DPI range and redraw follow only a
    // real change.
    if (answer.sensorId != 0 && m_config.ChangeSensor(answer.sensorId)) {
        // The new sensor's defaults are in memory; files that could not take them are written
        // by the delayed save, tried again until it succeeds.
        if (m_config.UnsavedChanges())
            m_scheduler.StartTimer(kTimerDelayedSave, kDelayedSaveMs);
        m_window.SetDpiStepRange(m_config.StepTable().count);
        m_window.Redraw();
    }
    // Battery and charge state are taken from every answer that answers the query, with or without
    // the model tag.
    m_batteryLevel = answer.battery;
    m_chargeState = answer.chargeState;
}

Status DeviceLink::SendFactoryReset() {
    if (!AnyHandleOpen())
        return Status::Failure("factory reset not sent: no mouse is connected");
    const uint8_t payload[] = {kFactoryResetPayload};
    // Sent without the pause after the frame.
    return SendFrame(kCommandFactoryReset, kSinglePacket, 1, payload, false);
}

}  // namespace ostrel
