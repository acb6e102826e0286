/*
 * Forwards timers, sleeping and the tick count to the current host, with every timer bound to the
 * window held by the scheduler.
 */
#include "app/host_scheduler.h"

#include "ui/host.h"

namespace ostrel::app {

void HostScheduler::StartTimer(int id, uint32_t periodMs) {
    // Timer ids are ints here but unsigned at the host, so negative ids are not expected.
    ui::CurrentHost().SetTimer(m_window, static_cast<unsigned>(id), periodMs);
}

void HostScheduler::KillTimer(int id) {
    ui::CurrentHost().KillTimer(m_window, static_cast<unsigned>(id));
}

void HostScheduler::Sleep(uint32_t ms) {
    ui::CurrentHost().Sleep(ms);
}

uint32_t HostScheduler::TickCount() const {
    return ui::CurrentHost().TickCount();
}

}  // namespace ostrel::app
