#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace ostrel::platform {

// Every key press and release of the whole X desktop, whichever window has the focus: the raw
// key events of XInput 2 on the root window, read from the X connection Qt already holds. Keys
// are told by their place on the keyboard (VirtualKeyFromEvdev); the time is the X server's.
class XInputKeyCapture : public QAbstractNativeEventFilter {
public:
    // `release` is true for a release; `timeMs` is the event's server time.
    using KeySink = std::function<void(int virtualKey, bool release, std::uint32_t timeMs)>;

    explicit XInputKeyCapture(KeySink sink);
    ~XInputKeyCapture() override;
    XInputKeyCapture(const XInputKeyCapture&) = delete;
    XInputKeyCapture& operator=(const XInputKeyCapture&) = delete;

    // False where the program does not run on X or the server lacks XInput 2; nothing runs then.
    bool Start();
    // Harmless when nothing runs.
    void Stop();
    bool IsRunning() const { return m_running; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool SelectRawKeys(bool on);

    KeySink m_sink;
    void* m_connection = nullptr;  // xcb_connection_t, owned by Qt
    std::uint32_t m_root = 0;
    std::uint8_t m_opcode = 0;
    bool m_running = false;
};

}  // namespace ostrel::platform
