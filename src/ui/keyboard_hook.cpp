/*
 * Wraps the host's desktop key capture in a running flag; destroying the hook stops any capture
 * still running.
 */
#include "ui/keyboard_hook.h"

#include "ui/host.h"

namespace ostrel::ui {

CKeyboardHook::~CKeyboardHook() {
    StopHook();
}

bool CKeyboardHook::StartHook(WindowHandle window) {
    m_running = CurrentHost().StartKeyCapture(window);
    return m_running;
}

bool CKeyboardHook::StopHook() {
    if (!m_running)
        return true;
    m_running = false;
    // When no host is set, only the flag is cleared.
    if (HasCurrentHost())
        CurrentHost().StopKeyCapture();
    return true;
}

}  // namespace ostrel::ui
