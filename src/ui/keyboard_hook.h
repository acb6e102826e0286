#pragma once

#include "ui/host_types.h"

namespace ostrel::ui {

// Every key press and release of the desktop for one window, as kMsgKeyCapture messages, while
// the hook runs. The dialogs that record keys own one and stop it before they end.
class CKeyboardHook {
public:
    CKeyboardHook() = default;
    virtual ~CKeyboardHook();
    CKeyboardHook(const CKeyboardHook&) = delete;
    CKeyboardHook& operator=(const CKeyboardHook&) = delete;

    // Starts delivery to `window`; false when the host cannot capture keys.
    bool StartHook(WindowHandle window);
    // Stops delivery; harmless when nothing runs.
    bool StopHook();
    bool IsRunning() const { return m_running; }

private:
    bool m_running = false;
};

}  // namespace ostrel::ui
