/*
 * Simulates the mouse behind its HID interfaces: a wired product and a receiver that can be
 * plugged and unplugged, each offering an input and a feature interface. Feature reports sent
 * through SetFeature are recorded with a time from the injected clock and checked against the
 * frame rules by Decode and DecodeMacroPacket. When they reach an awake mouse, they are also
 * applied to the stored configuration. A status query marks its interface so that the next
 * GetFeature returns a status answer, and button presses queue announcement reports that Read
 * hands out. All state sits behind one mutex, and listeners and observers are called after it is
 * released.
 */
#include "device/virtual_mouse.h"

#include <algorithm>
#include <chrono>

#include "device/status_answer.h"
#include "macro/macro_events.h"
#include "model/dpi_step_table.h"
#include "model/profile_defaults.h"
#include "profile/language.h"

namespace ostrel {
namespace {

constexpr const char* kFeatureKind = "feature";
constexpr const char* kInputKind = "input";
// A full macro packet carries the slot byte plus kMacroChunk event bytes; any shorter packet ends
// an upload.
constexpr size_t kFullMacroPacket = kMacroChunk + 1;

// Renders the value as four upper-case hex digits, filling from the right: 0x03A7 gives "03A7".
std::string Hex4(uint16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return text;
}

// The payload length a lighting frame must carry for its payload.
std::optional<size_t> LightingLength(const uint8_t* payload) {
    // The first payload byte picks the effect, and an unknown effect gives no length, which
    // becomes a violation. Effect 2 scales with the count in payload[2]: a count of 2 needs 3*2+3
    // = 9 bytes, and counts above 7 are rejected.
    switch (payload[0]) {
        case 0:
        case 4:
        case 5:
        case 8:
        case 9:
            return 2;
        case 1:
            return 3;
        case 2:
            return payload[2] <= 7 ? std::optional<size_t>(3 * payload[2] + 3) : std::nullopt;
        case 3:
            return 5;
        case 6:
            return 23;
        case 7:
            return 8;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The configuration starts in the factory state for the configured sensor, and the clock stamps
// each received frame with its time.
VirtualMouse::VirtualMouse(std::function<uint32_t()> clock, Options options)
    : m_clock(std::move(clock)), m_options(options), m_config(FactoryConfig(options.sensorId)) {}

// Resets a profile record to its defaults, with no language texts, and encodes it block by block
// with the report builders. Each result is copied into the matching configuration field, so the
// fields hold bytes in the form the frames carry. An unknown sensor falls back to the DPI step
// table of kDefaultSensorId.
VirtualMouseConfig VirtualMouse::FactoryConfig(uint16_t sensorId) {
    const LanguageTable noTexts;
    ProfileRecord record;
    ResetProfileToDefaults(record, 0, sensorId, noTexts);
    DpiStepTable steps;
    if (!BuildDpiStepTable(sensorId, steps))
        BuildDpiStepTable(kDefaultSensorId, steps);

    VirtualMouseConfig config;
    // One block buffer is reused: it is zeroed before the DPI levels and lighting blocks, and only
    // the first bytes of the single-value blocks are read.
    ReportBlock block{};
    BuildButtonBlock(record, block);
    // Each button takes three bytes, so button d starts at kButtonBytesFirst + 3*d.
    for (size_t d = 0; d < kButtonCount; ++d) {
        std::copy_n(block.begin() + kButtonBytesFirst + 3 * d, 3, config.buttons[d].begin());
    }
    block.fill(0);
    BuildDpiLevelsBlock(record, steps, block);
    std::copy_n(block.begin(), kDpiLevelsLength, config.dpiLevels.begin());
    BuildDpiColorsBlock(record, block);
    std::copy_n(block.begin(), kDpiColorsLength, config.dpiColors.begin());
    BuildPollingRateBlock(record, block);
    config.pollingInterval = block[0];
    BuildLiftOffBlock(record, block);
    config.liftOff = block[0];
    BuildDebounceBlock(record, block);
    config.debounce = block[0];
    BuildPowerBlock(record, block);
    config.powerDownTime = block[0];
    // The power block carries two values: the power-down time, then the move-lighting setting.
    config.moveLighting = block[1];
    BuildMotionWakeupBlock(record, block);
    config.motionWakeup = block[0];
    block.fill(0);
    BuildLightingBlock(record, block);
    std::copy_n(block.begin(), config.lighting.size(), config.lighting.begin());
    return config;
}

// The generation number in the path changes only when Plug is called with newPath, so an old path
// stops matching in Open after such a replug.
std::string VirtualMouse::InterfacePath(uint16_t productId, const char* kind) const {
    auto generation = m_pathGeneration.find(productId);
    const unsigned number = generation == m_pathGeneration.end() ? 0 : generation->second;
    return "virtual:" + Hex4(productId) + ":" + std::to_string(number) + ":" + kind;
}

// A handle stays usable only while its product is present and no Unplug has happened since it was
// opened. Open records the plug count, and each Unplug raises it.
bool VirtualMouse::Alive(const OpenInterface& open) const {
    auto plugs = m_plugCount.find(open.productId);
    const unsigned current = plugs == m_plugCount.end() ? 0 : plugs->second;
    return Present(open.productId) && open.generation == current;
}

// Only the two mouse products can ever be present; any other id is not present.
bool VirtualMouse::Present(uint16_t productId) const {
    return productId == kProductWired ? m_options.wired
                                      : productId == kProductReceiver && m_options.receiver;
}

// Lists the configured numbers of unrelated interfaces before and after the mouse's own, so a
// caller must pick the mouse out by vendor and product. Each present product, wired before
// receiver, shows an input interface with input length kFrameLength and a feature interface with
// feature length kFrameLength.
std::vector<HidInterfaceInfo> VirtualMouse::Enumerate() {
    std::lock_guard lock(m_mutex);
    std::vector<HidInterfaceInfo> interfaces;
    for (size_t i = 0; i < m_options.unrelatedInterfaces; ++i) {
        interfaces.push_back({"virtual:other:" + std::to_string(i), 0x1A2B,
                              static_cast<uint16_t>(0x0100 + i), 9, 0});
    }
    for (uint16_t product : {kProductWired, kProductReceiver}) {
        if (!Present(product))
            continue;
        interfaces.push_back(
            {InterfacePath(product, kInputKind), kMouseVendorId, product, kFrameLength, 0});
        interfaces.push_back(
            {InterfacePath(product, kFeatureKind), kMouseVendorId, product, 0, kFrameLength});
    }
    for (size_t i = 0; i < m_options.unrelatedAfter; ++i) {
        interfaces.push_back({"virtual:other:after" + std::to_string(i), 0x1A2B,
                              static_cast<uint16_t>(0x0200 + i), 0, 65});
    }
    return interfaces;
}

// Matches the path only against the current paths of present products, so a path from an older
// generation or an absent product yields an empty handle. Handle ids only increase.
HidHandle VirtualMouse::Open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (uint16_t product : {kProductWired, kProductReceiver}) {
        if (!Present(product))
            continue;
        for (const char* kind : {kInputKind, kFeatureKind}) {
            if (path != InterfacePath(product, kind))
                continue;
            const int32_t id = m_nextHandle++;
            // The handle remembers whether it is the feature interface, and the plug count at
            // opening, which Alive uses.
            m_open[id] = {product, kind == kFeatureKind, m_plugCount[product]};
            return {id};
        }
    }
    return {};
}

void VirtualMouse::Close(HidHandle handle) {
    {
        std::lock_guard lock(m_mutex);
        m_open.erase(handle.id);
    }
    // Notifying after the erase wakes a Read waiting on this handle, which then returns -1.
    m_inputArrived.notify_all();
}

void VirtualMouse::Violation(size_t frame, std::string what) {
    m_violations.push_back({frame, std::move(what)});
}

// Records and checks one outgoing frame. The frame is recorded even when it cannot reach a
// sleeping mouse behind the receiver; only applying its contents depends on that. The violations
// this frame caused are handed to the observer together with the frame.
Status VirtualMouse::SetFeature(HidHandle handle, std::span<const uint8_t> report) {
    ReceivedFrame frame;
    std::vector<FrameViolation> caused;
    FrameObserver observer;
    {
        std::lock_guard lock(m_mutex);
        auto target = m_open.find(handle.id);
        if (target == m_open.end() || !target->second.feature) {
            return Status::Failure("virtual mouse: handle " + std::to_string(handle.id) +
                                       " is no open feature interface",
                                   std::make_error_code(std::errc::bad_file_descriptor));
        }
        const std::string path = InterfacePath(target->second.productId, kFeatureKind);
        if (!Alive(target->second)) {
            return Status::Failure(path + ": unplugged",
                                   std::make_error_code(std::errc::no_such_device));
        }
        frame.timeMs = m_clock();
        frame.productId = target->second.productId;
        // A report longer than kFrameLength is cut to it, but a wrong length is still flagged
        // below from the full size.
        std::copy_n(report.begin(), std::min(report.size(), kFrameLength), frame.bytes.begin());
        // When sends fail, the frame is neither recorded nor checked.
        if (m_failSends) {
            // The frame never arrives; its sequence number is used up all the same.
            m_lastSequence = frame.bytes[kFrameSequence];
            return Status::Failure(path + ": the mouse does not answer",
                                   std::make_error_code(std::errc::broken_pipe));
        }
        m_frames.push_back(frame);
        const size_t index = m_frames.size() - 1;
        // Remembering the count lets just this frame's violations be copied out for the observer.
        const size_t violationsBefore = m_violations.size();
        if (report.size() != kFrameLength) {
            Violation(index, "frame of " + std::to_string(report.size()) + " bytes instead of 33");
        }
        // Behind the receiver a sleeping mouse never sees the frame.
        const bool reachesMouse = frame.productId == kProductWired || m_options.mouseAwake;
        Decode(index, frame.bytes, reachesMouse, target->second);
        caused.assign(m_violations.begin() + static_cast<std::ptrdiff_t>(violationsBefore),
                      m_violations.end());
        // The observer is copied under the lock and called after it is released, so an observer
        // that calls Frames or another locking method does not wait on a mutex this thread holds.
        observer = m_frameObserver;
    }
    if (observer)
        observer(frame, caused);
    return Status::Ok();
}

// Checks the fixed header bytes, the sequence, the length field, the zero padding and the packet
// field, then the command's own rules. The apply flag decides whether a valid command changes the
// configuration. Most violations let the checks go on, but a length beyond kMaxPayload or a failed
// command rule stops them.
void VirtualMouse::Decode(size_t index, const std::array<uint8_t, kFrameLength>& frame, bool apply,
                          OpenInterface& target) {
    if (frame[0] != kReportId)
        Violation(index, "report id is not 0x0C");
    if (frame[1] != 0x01)
        Violation(index, "byte 1 is not 0x01");
    if (frame[3] != 0x00)
        Violation(index, "byte 3 is not 0");
    // The first frame only sets the sequence; each later one must be exactly one more, with the
    // byte wrapping from 255 to 0. After a wrong number, the check carries on from that number.
    if (m_lastSequence) {
        const auto expected = static_cast<uint8_t>(*m_lastSequence + 1);
        if (frame[kFrameSequence] != expected) {
            Violation(index, "sequence number " + std::to_string(frame[kFrameSequence]) +
                                 " after " + std::to_string(*m_lastSequence));
        }
    }
    m_lastSequence = frame[kFrameSequence];
    const uint8_t command = frame[kFrameCommand];
    // Any other command closes a macro upload that was left open after a full last packet.
    if (command != kCommandMacro)
        FinishUpload();
    const size_t length = frame[kFrameLengthField];
    const uint8_t* payload = frame.data() + kFramePayload;
    if (length > kMaxPayload) {
        Violation(index, "length field " + std::to_string(length) + " beyond the frame");
        return;
    }
    // Only the first nonzero padding byte is reported.
    for (size_t i = kFramePayload + length; i < kFrameLength; ++i) {
        if (frame[i] != 0) {
            Violation(index, "byte " + std::to_string(i) + " beyond the length is not 0");
            break;
        }
    }
    // Single frames carry packet 1 and status queries carry 0. Macro packets encode an index and a
    // count in this field instead, and DecodeMacroPacket checks them.
    const uint8_t expectedPacket = command == kCommandStatus ? 0x00 : 0x01;
    if (command != kCommandMacro && frame[kFramePacket] != expectedPacket) {
        Violation(index, "packet field of a single frame is not " + std::to_string(expectedPacket));
    }
    auto expectLength = [&](size_t expected) {
        if (length == expected)
            return true;
        Violation(index, "command " + std::to_string(command) + " with length " +
                             std::to_string(length) + " instead of " + std::to_string(expected));
        return false;
    };
    switch (command) {
        case kCommandButton:
            if (!expectLength(4))
                return;
            // payload[0] indexes the buttons array, so it is checked before the copy.
            if (payload[0] >= kButtonCount)
                return Violation(index, "button index beyond 6");
            if (apply)
                std::copy_n(payload + 1, 3, m_config.buttons[payload[0]].begin());
            return;
        case kCommandDpiLevels:
            if (expectLength(kDpiLevelsLength) && apply) {
                std::copy_n(payload, kDpiLevelsLength, m_config.dpiLevels.begin());
            }
            return;
        case kCommandDpiColors:
            if (expectLength(kDpiColorsLength) && apply) {
                std::copy_n(payload, kDpiColorsLength, m_config.dpiColors.begin());
            }
            return;
        case kCommandPollingRate:
            if (!expectLength(1))
                return;
            // Only intervals of 1, 2, 4 and 8 are accepted.
            if (payload[0] != 1 && payload[0] != 2 && payload[0] != 4 && payload[0] != 8) {
                return Violation(index, "polling interval " + std::to_string(payload[0]));
            }
            if (apply)
                m_config.pollingInterval = payload[0];
            return;
        case kCommandLighting: {
            // Length 0 is the effect the mouse does not know; its payload is all zero.
            if (length != 0) {
                const std::optional<size_t> expected = LightingLength(payload);
                if (!expected)
                    return Violation(index, "lighting effect " + std::to_string(payload[0]));
                if (!expectLength(*expected))
                    return;
            }
            // lighting[0] keeps the length, so a zero-length frame is stored as 0 followed by its
            // zero payload.
            if (apply) {
                m_config.lighting[0] = static_cast<uint8_t>(length);
                std::copy_n(payload, kLightingPayload, m_config.lighting.begin() + 1);
            }
            return;
        }
        case kCommandLiftOff:
            if (!expectLength(2))
                return;
            if ((payload[0] != 1 && payload[0] != 2) || payload[1] != 0) {
                return Violation(index, "lift-off payload is not 1 or 2 followed by 0");
            }
            if (apply)
                m_config.liftOff = payload[0];
            return;
        case kCommandDebounce:
            if (expectLength(1) && apply)
                m_config.debounce = payload[0];
            return;
        case kCommandPower:
            if (expectLength(2) && apply) {
                m_config.powerDownTime = payload[0];
                m_config.moveLighting = payload[1];
            }
            return;
        case kCommandMotionWakeup:
            if (expectLength(1) && apply)
                m_config.motionWakeup = payload[0];
            return;
        case kCommandMacro:
            return DecodeMacroPacket(index, frame, apply);
        case kCommandFactoryReset:
            if (!expectLength(1))
                return;
            if (payload[0] != 0xFF)
                return Violation(index, "factory reset payload is not 0xFF");
            // A reset rebuilds the factory configuration and is counted for FactoryResets.
            if (apply) {
                m_config = FactoryConfig(m_options.sensorId);
                ++m_factoryResets;
            }
            return;
        case kCommandStatus:
            // The query is marked even while the mouse sleeps, so GetFeature still answers it,
            // with online cleared.
            if (expectLength(0))
                target.statusPending = true;
            return;
        default:
            Violation(index, "unknown command " + std::to_string(command));
    }
}

// The packet field holds the packet index in its high nibble and the count field in its low
// nibble. A packet continues the open upload when its slot and count field match and its index
// equals the packets received so far modulo 16. Otherwise the open upload is finished and a new
// one starts, flagged unless its index is 0.
void VirtualMouse::DecodeMacroPacket(size_t index, const std::array<uint8_t, kFrameLength>& frame,
                                     bool apply) {
    const size_t length = frame[kFrameLengthField];
    const uint8_t slot = frame[kFramePayload];
    const uint8_t packetIndex = frame[kFramePacket] >> 4;
    const uint8_t countField = frame[kFramePacket] & 0x0F;
    if (length < 1 || length > kFullMacroPacket) {
        return Violation(index, "macro packet length " + std::to_string(length));
    }
    if (slot < 1 || slot > kMacroSlotCount) {
        return Violation(index, "macro slot " + std::to_string(slot));
    }
    const bool continues = m_upload && m_upload->slot == slot &&
                           m_upload->countField == countField &&
                           packetIndex == (m_upload->packets & 0x0F);
    if (!continues) {
        FinishUpload();
        if (packetIndex != 0)
            Violation(index, "macro upload starts with packet " + std::to_string(packetIndex));
        m_upload = MacroUpload{slot, countField, 0, 0, {}, index, apply};
    }
    MacroUpload& upload = *m_upload;
    // The slot byte is skipped; the remaining length-1 bytes are event data.
    upload.events.insert(upload.events.end(), frame.begin() + kFramePayload + 1,
                         frame.begin() + kFramePayload + length);
    ++upload.packets;
    upload.lastLength = length;
    // A short packet closes the upload at once. After a full one, the upload stays open until a
    // next packet, a non-macro frame or an accessor.
    if (length < kFullMacroPacket)
        FinishUpload();
}

// Checks a finished upload as a whole and stores its events in the slot. The expected packet count
// rounds up, with at least one: 2*kMacroChunk + 1 bytes need 3 packets. The count field must equal
// the packet count modulo 16.
void VirtualMouse::FinishUpload() {
    if (!m_upload)
        return;
    // The upload is copied and cleared before the checks, and a call with nothing open returns at
    // once.
    const MacroUpload upload = *m_upload;
    m_upload.reset();
    const size_t total = upload.events.size();
    const size_t expectedPackets = std::max<size_t>(1, (total + kMacroChunk - 1) / kMacroChunk);
    if (upload.packets != expectedPackets || (upload.packets & 0x0F) != upload.countField) {
        Violation(upload.firstFrame, "macro upload of " + std::to_string(upload.packets) +
                                         " packets with count field " +
                                         std::to_string(upload.countField) + " for " +
                                         std::to_string(total) + " bytes");
    }
    if (total % kMacroEventBytes != 0) {
        Violation(upload.firstFrame,
                  "macro upload of " + std::to_string(total) + " bytes is not whole events");
    }
    if (total > kMaxMacroEvents * kMacroEventBytes) {
        Violation(upload.firstFrame, "macro upload of more than 168 events");
    }
    // Only the first packet decides whether the events are stored, because applies is set when the
    // upload starts.
    if (upload.applies)
        m_config.macros[upload.slot] = upload.events;
}

std::array<uint8_t, kFrameLength> VirtualMouse::StatusAnswer(uint16_t productId) const {
    std::array<uint8_t, kFrameLength> answer{};
    answer[0] = kReportId;
    answer[kFrameCommand] = kCommandStatus;
    std::copy(kModelTag.begin(), kModelTag.end(), answer.begin() + kStatusTag);
    const bool online = productId == kProductWired || m_options.mouseAwake;
    // The status codes of the known sensors are the low byte of their number.
    answer[kStatusSensor] = static_cast<uint8_t>(m_options.sensorId & 0xFF);
    answer[kStatusBattery] = m_options.battery;
    answer[kStatusCharge] = m_options.chargeState;
    answer[kStatusOnline] = online ? 1 : 0;
    return answer;
}

// Answers a feature read. The buffer must be at least kFrameLength long and start with the report
// id. Every read clears statusPending, so one query gets one status answer and later reads carry
// only the report id.
Status VirtualMouse::GetFeature(HidHandle handle, std::span<uint8_t> report) {
    std::lock_guard lock(m_mutex);
    auto target = m_open.find(handle.id);
    if (target == m_open.end() || !target->second.feature) {
        return Status::Failure(
            "virtual mouse: handle " + std::to_string(handle.id) + " is no open feature interface",
            std::make_error_code(std::errc::bad_file_descriptor));
    }
    const std::string path = InterfacePath(target->second.productId, kFeatureKind);
    if (!Alive(target->second)) {
        return Status::Failure(path + ": unplugged",
                               std::make_error_code(std::errc::no_such_device));
    }
    if (report.size() < kFrameLength || report[0] != kReportId) {
        return Status::Failure(path + ": no feature report of that id and length",
                               std::make_error_code(std::errc::invalid_argument));
    }
    std::array<uint8_t, kFrameLength> answer{};
    answer[0] = kReportId;
    // Only a status query has an answer; otherwise the command byte stays 0.
    if (target->second.statusPending)
        answer = StatusAnswer(target->second.productId);
    target->second.statusPending = false;
    std::copy(answer.begin(), answer.end(), report.begin());
    return Status::Ok();
}

// Waits until the handle's product has queued input, or the handle is closed or dead. Returns 0 on
// timeout, and a negative timeout waits without end. Returns -1 for a closed, feature or dead
// handle, and otherwise the number of bytes copied. A report longer than the buffer loses its
// tail.
int VirtualMouse::Read(HidHandle handle, std::span<uint8_t> report, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    auto ready = [&] {
        auto open = m_open.find(handle.id);
        return open == m_open.end() || !Alive(open->second) ||
               !m_input[open->second.productId].empty();
    };
    if (timeoutMs < 0) {
        m_inputArrived.wait(lock, ready);
    } else if (!m_inputArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return 0;
    }
    auto open = m_open.find(handle.id);
    if (open == m_open.end() || open->second.feature || !Alive(open->second))
        return -1;
    auto& queue = m_input[open->second.productId];
    const std::vector<uint8_t> next = std::move(queue.front());
    queue.pop_front();
    const size_t length = std::min(next.size(), report.size());
    std::copy_n(next.begin(), length, report.begin());
    return static_cast<int>(length);
}

// Each accessor first closes any open macro upload, so that upload's checks and stored events are
// included.
VirtualMouseConfig VirtualMouse::Config() {
    std::lock_guard lock(m_mutex);
    FinishUpload();
    return m_config;
}

std::vector<ReceivedFrame> VirtualMouse::Frames() {
    std::lock_guard lock(m_mutex);
    FinishUpload();
    return m_frames;
}

std::vector<FrameViolation> VirtualMouse::Violations() {
    std::lock_guard lock(m_mutex);
    FinishUpload();
    return m_violations;
}

void VirtualMouse::ClearFrames() {
    std::lock_guard lock(m_mutex);
    FinishUpload();
    m_frames.clear();
    m_violations.clear();
}

int VirtualMouse::FactoryResets() const {
    std::lock_guard lock(m_mutex);
    return m_factoryResets;
}

void VirtualMouse::SetMouseAwake(bool awake) {
    std::lock_guard lock(m_mutex);
    m_options.mouseAwake = awake;
}

void VirtualMouse::SetBattery(uint8_t level, uint8_t chargeState) {
    std::lock_guard lock(m_mutex);
    m_options.battery = level;
    m_options.chargeState = chargeState;
}

uint8_t VirtualMouse::BatteryLevel() const {
    std::lock_guard lock(m_mutex);
    return m_options.battery;
}

uint8_t VirtualMouse::ChargeState() const {
    std::lock_guard lock(m_mutex);
    return m_options.chargeState;
}

void VirtualMouse::SetFrameObserver(FrameObserver observer) {
    std::lock_guard lock(m_mutex);
    m_frameObserver = std::move(observer);
}

void VirtualMouse::SetFailSends(bool fail) {
    std::lock_guard lock(m_mutex);
    m_failSends = fail;
}

// Input queues are kept per product, so every open input handle of that product reads from the
// same queue.
void VirtualMouse::PushInputReport(uint16_t productId, std::vector<uint8_t> report) {
    {
        std::lock_guard lock(m_mutex);
        m_input[productId].push_back(std::move(report));
    }
    m_inputArrived.notify_all();
}

// Marks the product present, and with newPath gives its interfaces fresh paths. Handles from
// before an unplug stay dead either way. The hotplug listener runs after the lock is released.
void VirtualMouse::Plug(uint16_t productId, bool newPath) {
    std::function<void(Hotplug)> listener;
    {
        std::lock_guard lock(m_mutex);
        if (productId == kProductWired)
            m_options.wired = true;
        if (productId == kProductReceiver)
            m_options.receiver = true;
        if (newPath)
            ++m_pathGeneration[productId];
        listener = m_hotplugListener;
    }
    if (listener)
        listener(Hotplug::Arrival);
}

void VirtualMouse::Unplug(uint16_t productId) {
    std::function<void(Hotplug)> listener;
    {
        std::lock_guard lock(m_mutex);
        if (productId == kProductWired)
            m_options.wired = false;
        if (productId == kProductReceiver)
            m_options.receiver = false;
        // The handles of this plug-in die with it, even if the product comes back at its path.
        ++m_plugCount[productId];
        // Queued input is dropped with the device, and waiting readers are woken so they find
        // their handles dead.
        m_input[productId].clear();
        listener = m_hotplugListener;
    }
    m_inputArrived.notify_all();
    if (listener)
        listener(Hotplug::Removal);
}

void VirtualMouse::SetHotplugListener(std::function<void(Hotplug)> listener) {
    std::lock_guard lock(m_mutex);
    m_hotplugListener = std::move(listener);
}

// The low nibble of dpiLevels[0] counts the enabled levels, with 0 counting as 1. The high nibble
// holds the current level, which advances and wraps back to 1: 0x34 becomes 0x44, and 0x44 becomes
// 0x14. The change is then announced.
void VirtualMouse::PressDpiButton() {
    {
        std::lock_guard lock(m_mutex);
        uint8_t& levels = m_config.dpiLevels[0];
        const uint8_t enabled = std::max<uint8_t>(1, levels & 0x0F);
        const uint8_t position = levels >> 4;
        const uint8_t next = static_cast<uint8_t>(position >= enabled ? 1 : position + 1);
        levels = static_cast<uint8_t>((levels & 0x0F) | (next << 4));
    }
    Announce();
}

void VirtualMouse::PressPollingButton() {
    {
        std::lock_guard lock(m_mutex);
        // Steps through 8, 4, 2, 1 and back to 8; any other value goes to 8.
        uint8_t& interval = m_config.pollingInterval;
        // 125, 250, 500, 1000 Hz are intervals of 8, 4, 2 and 1 ms.
        interval = interval == 8 ? 4 : interval == 4 ? 2 : interval == 2 ? 1 : 8;
    }
    Announce();
}

// Builds the announcement under the lock but pushes it after release, because PushInputReport
// takes the lock itself. When no product can carry it, the report is dropped.
void VirtualMouse::Announce() {
    std::vector<uint8_t> report(kFrameLength, 0);
    uint16_t product = 0;
    {
        std::lock_guard lock(m_mutex);
        report[0] = kReportAnnouncement;
        report[1] = kAnnouncementDpiPolling;
        report[kAnnouncementPolling] = m_config.pollingInterval;
        report[kAnnouncementLevel] = m_config.dpiLevels[0] >> 4;
        // On its cable the mouse speaks through its own product; otherwise through the receiver
        // while it is awake.
        if (m_options.wired) {
            product = kProductWired;
        } else if (m_options.receiver && m_options.mouseAwake) {
            product = kProductReceiver;
        }
    }
    if (product != 0)
        PushInputReport(product, std::move(report));
}

}  // namespace ostrel
