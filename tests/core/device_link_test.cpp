/*
 * Drives DeviceLink against the virtual mouse through the wired product's feature interface. It
 * checks the exact bytes of button, DPI level, lighting, macro, status and reset frames, their
 * sequence numbers and their pauses on the scheduler's clock, and how failed sends are logged and
 * sent again. Most tests edit the current profile, then call a Send method directly or let the
 * engine flush by advancing kFlushDelayMs, and read the mouse's frames with TakeFrames.
 * FailingAnswers wraps the mouse transport so that only status answers fail, to check per error
 * code whether the link drops the handle.
 */
#include "device/device_link.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "device_fixture.h"
#include "log_capture.h"
#include "macro/macro_events.h"
#include "model/macro_record.h"
#include "model/settings_table.h"
#include "test_files.h"

namespace ostrel {
namespace {

using testing_support::DeviceFixture;
using testing_support::Frame;
using Frames = std::vector<std::array<uint8_t, kFrameLength>>;

class DeviceLinkTest : public DeviceFixture {
protected:
    // Only the wired product is opened; tests that need the receiver plug and open it themselves.
    DeviceLinkTest() { OpenProduct(kProductWired); }

    // A library macro of `events` key presses and releases with a 10 ms delay after each,
    // bound to button `button` of the current profile.
    uint32_t BindMacro(size_t button, size_t events) {
        MacroRecord macro;
        // The name is "m" followed by the button number as one character.
        macro.name = u"m" + std::u16string(1, char16_t(u'0' + button));
        for (size_t e = 0; e < events; ++e) {
            // Odd e passes true and even e false to MakeKeyAction, each key event followed by a 10
            // ms delay; eventCount counts only the key events.
            InsertAction(macro, macro.actionCount, MakeKeyAction(0x41, e % 2 == 1));
            InsertAction(macro, macro.actionCount, MakeDelayAction(10));
        }
        macro.eventCount = static_cast<uint8_t>(events);
        // The library's counter is advanced, so each bound macro gets its own identifier.
        macro.identifier = library.nextIdentifier++;
        const uint32_t id = macro.identifier;
        // Placed at the top level at index Size(), after everything already in the library.
        EXPECT_TRUE(library.Place(MacroLocation::Top(static_cast<int32_t>(library.Size())),
                                  MacroItem::Macro(macro)));
        KeySlot& slot = Current().keys[button];
        // The binding starts with no slot: AssignMacroSlots fills code bytes 1 and 2 later,
        // MacroKeyIndex ties it to the library entry and the slot carries its own copy of the
        // macro.
        slot.code = {kCodeMacro, 0, 0};
        slot.MacroKeyIndex = id;
        CopyMacro(slot.macro, macro);
        return id;
    }

    // Lets the engine's flush timer run and returns the frames it sent, clearing them from the
    // mouse.
    Frames Flush(unsigned flags) {
        engine.RequestFlush(flags);
        scheduler.Advance(kFlushDelayMs);
        return TakeFrames();
    }
};

TEST_F(DeviceLinkTest, OneButtonEditSendsOneFrameWithTheMousesButtonNumber) {
    struct Case {
        size_t button;
        uint8_t deviceIndex;
    };
    // Each case pairs a profile button with the index the mouse uses for it: buttons 3 and 4 swap,
    // the others keep their number.
    for (const Case c : {Case{0, 0}, Case{3, 4}, Case{4, 3}, Case{6, 6}}) {
        Current().keys[c.button].code = {0x70, 0x02, 0x04};
        const uint8_t sequence = link.SequenceNumber();
        const uint32_t start = scheduler.TickCount();
        link.SendButtonAssignments();
        // Earlier cases' buttons stay edited, yet each round sends one frame, so buttons already
        // sent are not sent again.
        EXPECT_EQ(
            TakeFrames(),
            (Frames{Frame(kCommandButton, sequence, 0x01, {c.deviceIndex, 0x70, 0x02, 0x04})}))
            << "button " << c.button;
        // 60 ms after the frame, and 60 ms for each of the seven buttons.
        EXPECT_EQ(scheduler.TickCount() - start, 480u);
    }
    // With no change left nothing is sent, but the seven 60 ms pauses still pass: 7 × 60 = 420 ms,
    // against 60 + 420 = 480 ms when one frame goes out.
    const uint32_t start = scheduler.TickCount();
    link.SendButtonAssignments();
    EXPECT_TRUE(TakeFrames().empty());
    EXPECT_EQ(scheduler.TickCount() - start, 420u);
}

TEST_F(DeviceLinkTest, OnlyTheCurrentLevelChangedSendsOnlyTheLevels) {
    Current().CurrentDPILevelValue = 3;
    const uint8_t sequence = link.SequenceNumber();
    link.SendDeviceSettings();
    // Six levels enabled, the fourth current; codes of steps 6, 14, 22, 30, 51, 58 of 0x3325.
    EXPECT_EQ(TakeFrames(),
              (Frames{Frame(kCommandDpiLevels, sequence, 0x01,
                            {0x46, 0x3F, 7, 0, 15, 0, 23, 0, 31, 0, 52, 0, 59, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(mouse.Config().dpiLevels[0], 0x46);
}

TEST_F(DeviceLinkTest, LightingFramesFollowTheEffect) {
    struct Case {
        const char* behaviour;
        std::function<void(ProfileRecord&)> edit;
        std::vector<uint8_t> payload;
        int length;
    };
    // Effect 2 selects colours 0, 2 and 6; colour 2 is black and left out, so only colours 0 and 6
    // follow, each sent low byte first: 0x0000FF as FF 00 00 and 0x332211 as 11 22 33.
    const Case cases[] = {
        {"effect 2 leaves a black colour out",
         [](ProfileRecord& r) {
             r.Lighting1ModeValue[0] = 2;
             r.Lighting1ColorSelected[2] = {1, 0, 1, 0, 0, 0, 1};
             r.Lighting1FixedColor[2][0] = 0x0000FF;
             r.Lighting1FixedColor[2][2] = 0;
             r.Lighting1FixedColor[2][6] = 0x332211;
         },
         {2, 0x22, 2, 0xFF, 0, 0, 0x11, 0x22, 0x33},
         9},
        {"effect 1 sends its direction",
         [](ProfileRecord& r) {
             r.Lighting1ModeValue[0] = 1;
             r.Lighting1Direction[1] = 0;
             r.Lighting1Speed[1] = 4;
             r.Lighting1Brightness[1] = 2;
         },
         {1, 0x35, 0},
         3},
        {"effect 7 sends two selected colours",
         [](ProfileRecord& r) {
             r.Lighting1ModeValue[0] = 7;
             r.Lighting1ColorSelected[7][1] = 0;
         },
         {7, 0x22, 0, 0xFF, 0, 0, 0, 0},
         8},
        {"an unknown effect sends nothing but its zero length",
         [](ProfileRecord& r) { r.Lighting1ModeValue[0] = 12; },
         {},
         0},
    };
    // Cases run in order on one profile, each edit on top of the last.
    for (const Case& c : cases) {
        c.edit(Current());
        const uint8_t sequence = link.SequenceNumber();
        link.SendDeviceSettings();
        EXPECT_EQ(TakeFrames(),
                  (Frames{Frame(kCommandLighting, sequence, 0x01, c.payload, c.length)}))
            << c.behaviour;
    }
}

TEST_F(DeviceLinkTest, SequenceNumberWrapsFrom255To0) {
    // Status queries use up the numbers up to 255.
    while (link.SequenceNumber() != 255)
        link.QueryStatus();
    TakeFrames();
    // Two button edits give two frames, numbered 255 and then 0, the counter wrapping as a
    // uint8_t.
    Current().keys[0].code = {0x10, 0x02, 0};
    Current().keys[1].code = {0x10, 0x01, 0};
    link.SendButtonAssignments();
    const Frames frames = TakeFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][kFrameSequence], 255);
    EXPECT_EQ(frames[1][kFrameSequence], 0);
}

TEST_F(DeviceLinkTest, MacrosUploadInPacketsOf25Bytes) {
    struct Case {
        size_t events;
        std::vector<uint8_t> packetFields;
        std::vector<uint8_t> lengths;
    };
    // Each case lists the packet and length fields of every frame. The packet field holds the
    // packet index in its high nibble and the packet count in its low one; each event is 3 bytes
    // and the length counts one slot byte more. 20 events are 60 bytes, sent as 25 + 25 + 10, so
    // lengths 26, 26, 11. 168 events are 504 bytes, 21 packets, the last with 4 bytes and length
    // 5.
    const Case cases[] = {
        {20, {0x03, 0x13, 0x23}, {26, 26, 11}},
        {0, {0x01}, {1}},
        {25, {0x03, 0x13, 0x23}, {26, 26, 26}},
        // 21 packets: index and count each modulo 16.
        {168,
         {0x05, 0x15, 0x25, 0x35, 0x45, 0x55, 0x65, 0x75, 0x85, 0x95, 0xA5,
          0xB5, 0xC5, 0xD5, 0xE5, 0xF5, 0x05, 0x15, 0x25, 0x35, 0x45},
         {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 5}},
    };
    for (const Case& c : cases) {
        library.Clear();
        // Every button gets the same plain code and the shadows are seeded again, so the flush
        // sends only the new macro.
        for (KeySlot& key : Current().keys)
            key.code = {0x10, 0x01, 0};
        link.SeedShadows();
        TakeFrames();

        BindMacro(2, c.events);
        Frames frames = Flush(0);
        std::vector<uint8_t> fields, lengths;
        for (const auto& frame : frames) {
            ASSERT_EQ(frame[kFrameCommand], kCommandMacro) << c.events << " events";
            EXPECT_EQ(frame[kFramePayload], 1) << "slot";
            fields.push_back(frame[kFramePacket]);
            lengths.push_back(frame[kFrameLengthField]);
        }
        EXPECT_EQ(fields, c.packetFields) << c.events << " events";
        EXPECT_EQ(lengths, c.lengths) << c.events << " events";
        EXPECT_EQ(mouse.Config().macros[1], EncodeMacroEvents(Current().keys[2].macro));
        // Three bytes per event: 168 events fill 504 bytes on the mouse.
        EXPECT_EQ(mouse.Config().macros[1].size(), 3 * c.events);
        // The binding carries loop mode 2, slot 1 and the loop count.
        EXPECT_EQ(Current().keys[2].code, (ButtonCode{kCodeMacro, 0x21, 1}));
    }
}

TEST_F(DeviceLinkTest, MacroSlotsFollowTheLibrary) {
    const uint32_t shared = BindMacro(0, 2);
    BindMacro(1, 3);
    Current().keys[5].code = {kCodeMacro, 0, 0};
    Current().keys[5].MacroKeyIndex = shared;
    Current().keys[6].code = {kCodeMacro, 0, 0};
    Current().keys[6].MacroKeyIndex = 999;  // no such macro
    link.AssignMacroSlots();
    // Slots are numbered from 1 in the order macros first appear and kept in the low nibble of
    // code byte 1: button 0 gets 1, button 1 gets 2, and button 5, bound to the same macro, shares
    // slot 1.
    EXPECT_EQ(Current().keys[0].code[1] & 0x0F, 1);
    EXPECT_EQ(Current().keys[1].code[1] & 0x0F, 2);
    EXPECT_EQ(Current().keys[5].code[1] & 0x0F, 1);
    // A binding to an identifier not in the library is cleared to code 0 and named as a disabled
    // button.
    EXPECT_EQ(Current().keys[6].code, (ButtonCode{0, 0, 0}));
    EXPECT_EQ(Current().keys[6].name, u"Disabled");

    // After the macro manager was open the buttons take the library's macro again.
    library.At(*library.FindMacro(shared))->macro.loopMode = kLoopUntilReleased;
    link.AssignMacroSlots();
    EXPECT_EQ(Current().keys[0].code[1], 0x21);
    link.NoteMacroManagerOpened();
    link.AssignMacroSlots();
    EXPECT_EQ(Current().keys[0].code, (ButtonCode{kCodeMacro, 0x11, 0}));
    EXPECT_FALSE(link.MacroManagerOpened());
}

TEST_F(DeviceLinkTest, FailedSendIsSentAgainByTheNextFlush) {
    Current().keys[2].code = {0x70, 0x00, 0x05};
    BindMacro(1, 4);
    At(Current().settings, ProfileSetting::PowerDownTime).value = u"9";
    At(Current().settings, ProfileSetting::KeyDebounce).value = u"20";
    const VirtualMouseConfig before = mouse.Config();
    testing_support::LogCapture log;

    // With every send failing, the flush leaves the mouse's configuration exactly as it was.
    mouse.SetFailSends(true);
    engine.RequestFlush(kChangeAll);
    scheduler.Advance(kFlushDelayMs);
    EXPECT_EQ(mouse.Config(), before);
    // Every frame failed alike: one line with the interface and the reason.
    std::vector<testing_support::LogCapture::Line> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].message,
              "frame 0x04 not sent: virtual:5B2E:0:feature: the mouse does not answer");

    mouse.SetFailSends(false);
    // With sends working again, a flush sends each frame that failed, in the order button, button,
    // debounce, power, macro, and logs nothing; button 1 is the macro binding and button 2 the
    // plain code.
    const Frames frames = Flush(kChangeAll);
    EXPECT_TRUE(log.Take().empty());
    std::vector<uint8_t> commands;
    for (const auto& frame : frames)
        commands.push_back(frame[kFrameCommand]);
    EXPECT_EQ(commands, (std::vector<uint8_t>{kCommandButton, kCommandButton, kCommandDebounce,
                                              kCommandPower, kCommandMacro}));
    const VirtualMouseConfig after = mouse.Config();
    EXPECT_EQ(after.buttons[2], (ButtonCode{0x70, 0x00, 0x05}));
    EXPECT_EQ(after.buttons[1], (ButtonCode{kCodeMacro, 0x21, 0x01}));
    EXPECT_EQ(after.debounce, 20);
    EXPECT_EQ(after.powerDownTime, 9);
    EXPECT_EQ(after.macros[1].size(), 12u);
    // And once sent, nothing is sent again.
    EXPECT_TRUE(Flush(kChangeAll).empty());

    // A failure after frames went out again is a new one.
    mouse.SetFailSends(true);
    Current().keys[2].code = {0x70, 0x00, 0x06};
    Flush(kChangeButtons);
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(DeviceLinkTest, SendsThatFailNameTheInterfaceAndTheReason) {
    EXPECT_TRUE(link.SendFactoryReset());
    // After the unplug, the failure names the interface and carries std::errc::no_such_device as
    // its system error.
    mouse.Unplug(kProductWired);
    const Status unplugged = link.SendFactoryReset();
    EXPECT_FALSE(unplugged);
    EXPECT_EQ(unplugged.reason(), "frame 0x0F not sent: virtual:5B2E:0:feature: unplugged");
    EXPECT_EQ(unplugged.systemError(), std::errc::no_such_device);

    // With the handles closed, the send fails without reaching the mouse, so only the first reset
    // was counted.
    link.CloseHandles();
    EXPECT_FALSE(link.SendFactoryReset());
    EXPECT_EQ(mouse.FactoryResets(), 1);
}

// A frame that fails because its product was just unplugged never reached the mouse: the next
// frame, sent through the receiver, carries the number the lost one did not use.
TEST_F(DeviceLinkTest, AFrameNotDeliveredUsesUpNoSequenceNumber) {
    // The receiver is opened alongside so a path remains once the wired mouse is gone.
    mouse.Plug(kProductReceiver);
    OpenProduct(kProductReceiver);
    Current().keys[2].code = {0x70, 0x00, 0x05};
    const Frames delivered = Flush(kChangeButtons);
    ASSERT_EQ(delivered.size(), 1u);
    const uint8_t sequence = delivered[0][kFrameSequence];

    // The send fails on the unplugged wired handle, which is closed; nothing reaches the mouse.
    mouse.Unplug(kProductWired);
    Current().keys[2].code = {0x70, 0x00, 0x06};
    EXPECT_TRUE(Flush(kChangeButtons).empty());
    EXPECT_FALSE(link.WiredHandle().IsOpen());

    // TakeFrames fails on a gap in the numbers the mouse sees.
    const Frames frames = Flush(kChangeButtons);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][kFrameSequence], static_cast<uint8_t>(sequence + 1));
    EXPECT_EQ(mouse.Config().buttons[2], (ButtonCode{0x70, 0x00, 0x06}));
}

// Passes everything to the virtual mouse except status answers, which fail with `error`.
class FailingAnswers : public HidTransport {
public:
    FailingAnswers(HidTransport& mouse, std::errc error) : m_mouse(mouse), m_error(error) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return m_mouse.Enumerate(); }
    HidHandle Open(const std::string& path) override { return m_mouse.Open(path); }
    Status SetFeature(HidHandle handle, std::span<const uint8_t> report) override {
        return m_mouse.SetFeature(handle, report);
    }
    // Every answer fails with the configured error, whatever the handle.
    Status GetFeature(HidHandle, std::span<uint8_t>) override {
        return Status::Failure("answer lost", std::make_error_code(m_error));
    }
    int Read(HidHandle handle, std::span<uint8_t> report, int timeoutMs) override {
        return m_mouse.Read(handle, report, timeoutMs);
    }
    void Close(HidHandle handle) override {
        ++closed;
        m_mouse.Close(handle);
    }
    // Counts Close calls so tests can see whether the link dropped the handle.
    int closed = 0;

private:
    HidTransport& m_mouse;
    std::errc m_error;
};

// A mouse plugged back at once may first show itself by an answer that cannot be read: a node
// that is gone drops the handle as a failed send does; any other failure keeps it.
TEST_F(DeviceLinkTest, AStatusAnswerFromANodeThatIsGoneDropsTheHandle) {
    struct Case {
        std::errc error;
        bool dropped;
    };
    for (const Case c : {Case{std::errc::no_such_device, true}, Case{std::errc::io_error, true},
                         Case{std::errc::timed_out, false}, Case{std::errc::broken_pipe, false}}) {
        FailingAnswers transport(mouse, c.error);
        // A fresh link on the wrapper for each case, so closes and lost products are counted per
        // error code.
        DeviceLink failing(transport, scheduler, config, library, language, window);
        std::vector<uint16_t> lost;
        failing.SetHandleLostListener([&](uint16_t product) { lost.push_back(product); });
        for (const HidInterfaceInfo& info : mouse.Enumerate()) {
            if (info.productId == kProductWired && info.featureReportLength != 0)
                failing.SetHandle(kProductWired, transport.Open(info.path));
        }
        ASSERT_TRUE(failing.WiredHandle().IsOpen());
        failing.QueryStatus();
        const std::string error = std::make_error_code(c.error).message();
        EXPECT_EQ(failing.WiredHandle().IsOpen(), !c.dropped) << error;
        EXPECT_EQ(transport.closed, c.dropped ? 1 : 0) << error;
        EXPECT_EQ(lost, c.dropped ? std::vector<uint16_t>{kProductWired} : std::vector<uint16_t>{})
            << error;
        failing.CloseHandles();
        mouse.ClearFrames();
    }
}

// Builds a status answer; with tag false the tag bytes stay zero, and the link then takes only the
// battery fields from it.
std::array<uint8_t, kFrameLength> Answer(uint8_t online, uint8_t sensorCode, uint8_t battery,
                                         uint8_t charge, bool tag = true) {
    std::array<uint8_t, kFrameLength> answer{};
    answer[0] = kReportId;
    answer[kFrameCommand] = kCommandStatus;
    if (tag)
        std::copy_n("Z6K3", 4, answer.begin() + kStatusTag);
    answer[kStatusSensor] = sensorCode;
    answer[kStatusBattery] = battery;
    answer[kStatusCharge] = charge;
    answer[kStatusOnline] = online;
    return answer;
}

TEST_F(DeviceLinkTest, StatusAnswersSteerTheWindowAndTheBattery) {
    struct Step {
        const char* behaviour;
        std::array<uint8_t, kFrameLength> answer;
        int shown, minimised;
        bool active, online;
        uint8_t battery, charge;
        uint32_t stepRange;
    };
    auto otherCommand = Answer(1, 0x25, 5, 0);
    otherCommand[kFrameCommand] = kCommandButton;
    auto nonZeroByte3 = Answer(1, 0x25, 5, 0);
    nonZeroByte3[3] = 1;
    // Steps run in order on one link, each holding the state after its answer. A charge of 2
    // reports level 100 whatever the level byte; an answer with another command or a non-zero byte
    // 3 changes nothing; sensor code 0x89 sets the step range to 160.
    const Step steps[] = {
        {"online shows the inactive window", Answer(1, 0x25, 80, 0), 1, 0, true, true, 80, 0, 0},
        {"the same answer changes nothing", Answer(1, 0x25, 80, 0), 1, 0, true, true, 80, 0, 0},
        {"offline minimises what the mouse showed", Answer(0, 0x25, 80, 0), 1, 1, true, false, 80,
         0, 0},
        {"offline again changes nothing", Answer(0, 0x25, 80, 0), 1, 1, true, false, 80, 0, 0},
        {"a level above 100 is kept for the display", Answer(1, 0x25, 150, 1), 1, 1, true, true,
         150, 1, 0},
        {"fully charged reports 100", Answer(1, 0x25, 40, 2), 1, 1, true, true, 100, 2, 0},
        {"another command is ignored", otherCommand, 1, 1, true, true, 100, 2, 0},
        {"a non-zero byte 3 is ignored", nonZeroByte3, 1, 1, true, true, 100, 2, 0},
        {"without the tag only the battery counts", Answer(0, 0x25, 30, 7, false), 1, 1, true, true,
         30, 0, 0},
        {"an unknown sensor code changes nothing", Answer(1, 0x55, 30, 0), 1, 1, true, true, 30, 0,
         0},
        {"another sensor resets the steps", Answer(1, 0x89, 30, 0), 1, 1, true, true, 30, 0, 160},
    };
    // Starting inactive and offline, so the first online answer both activates and shows the
    // window.
    link.SetWindowActive(false);
    link.SetMouseOnline(false);
    for (const Step& step : steps) {
        link.ApplyStatusAnswer(step.answer);
        EXPECT_EQ(window.shown, step.shown) << step.behaviour;
        EXPECT_EQ(window.minimised, step.minimised) << step.behaviour;
        EXPECT_EQ(link.WindowActive(), step.active) << step.behaviour;
        EXPECT_EQ(link.MouseOnline(), step.online) << step.behaviour;
        EXPECT_EQ(link.BatteryLevel(), step.battery) << step.behaviour;
        EXPECT_EQ(link.ChargeState(), step.charge) << step.behaviour;
        EXPECT_EQ(window.stepRange, step.stepRange) << step.behaviour;
    }
    // The last step's sensor change also rewrote the first profile's XY table.
    EXPECT_EQ(config.SensorId(), 0x3389);
    EXPECT_EQ(config.Profile(0).XYSetting, (std::array<uint16_t, 8>{3, 7, 15, 31, 49, 59, 59, 59}));
}

TEST_F(DeviceLinkTest, StatusQueryAsksAndAppliesTheAnswer) {
    mouse.SetBattery(55, 1);
    const uint8_t sequence = link.SequenceNumber();
    const uint32_t start = scheduler.TickCount();
    link.QueryStatus();
    // The query has packet field 0 and no payload, and the call waits kStatusAnswerWaitMs of
    // virtual time before reading the answer.
    EXPECT_EQ(TakeFrames(), (Frames{Frame(kCommandStatus, sequence, 0x00, {})}));
    EXPECT_EQ(scheduler.TickCount() - start, kStatusAnswerWaitMs);
    EXPECT_EQ(link.BatteryLevel(), 55);
    EXPECT_EQ(link.ChargeState(), 1);
}

TEST_F(DeviceLinkTest, FramesKeepTheirPauseOnTheMousesClock) {
    BindMacro(0, 30);
    Current().CurrentDPILevelValue = 0;
    Current().PollingRateValue[0] = 3;
    engine.RequestFlush(kChangeAll);
    scheduler.Advance(kFlushDelayMs);
    const std::vector<ReceivedFrame> frames = mouse.Frames();
    ASSERT_GT(frames.size(), 4u);
    // The mouse's clock reads the scheduler's tick count, so each gap measures the pause the link
    // kept between frames.
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i].timeMs - frames[i - 1].timeMs, kFramePauseMs) << "frame " << i;
    }
    EXPECT_TRUE(mouse.Violations().empty());
}

TEST_F(DeviceLinkTest, FactoryResetFrameHasNoPause) {
    const uint8_t sequence = link.SequenceNumber();
    const uint32_t start = scheduler.TickCount();
    EXPECT_TRUE(link.SendFactoryReset());
    EXPECT_EQ(TakeFrames(), (Frames{Frame(kCommandFactoryReset, sequence, 0x01, {0xFF})}));
    // The reset frame goes out without advancing the virtual clock at all.
    EXPECT_EQ(scheduler.TickCount(), start);
    EXPECT_EQ(mouse.FactoryResets(), 1);
}

TEST_F(DeviceLinkTest, AnotherSensorThatCannotBeSavedIsWrittenByTheDelayedSave) {
    // The config folder cannot be written until Restore, so the sensor change stays unsaved and
    // the delayed-save timer must write it later.
    testing_support::BlockedFolder blocked(m_folder / "config");
    link.ApplyStatusAnswer(Answer(1, 0x89, 30, 0));
    EXPECT_EQ(config.SensorId(), 0x3389);
    EXPECT_TRUE(config.UnsavedChanges());
    EXPECT_TRUE(scheduler.Running(kTimerDelayedSave));

    blocked.Restore();
    scheduler.Advance(kDelayedSaveMs);
    EXPECT_FALSE(config.UnsavedChanges());
    auto lines = ReadTextFile(config.ConfigFilePath());
    ASSERT_TRUE(lines);
    auto entries = ParseSettingsFile(*lines);
    ASSERT_TRUE(entries);
    // The settings file holds the sensor as the hex text "0x3389".
    EXPECT_EQ((*entries)[static_cast<size_t>(AppSetting::Sensor)].value, u"0x3389");
}

}  // namespace
}  // namespace ostrel
