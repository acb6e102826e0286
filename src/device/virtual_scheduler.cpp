/*
 * Runs the virtual clock: sleeps only add time, and Advance fires due timers in due-time order.
 */
#include "device/virtual_scheduler.h"

namespace ostrel {

void VirtualScheduler::StartTimer(int id, uint32_t periodMs) {
    m_timers[id] = {m_now + periodMs, periodMs};
}

void VirtualScheduler::KillTimer(int id) {
    m_timers.erase(id);
}

void VirtualScheduler::Sleep(uint32_t ms) {
    m_now += ms;
    m_sleptMs += ms;
    ++m_sleeps;
}

// Picks the earliest timer due by `end`, moves the clock to it, reschedules it and calls the
// handler. Example: period 10, Advance(25) from 0 fires at 10 and 20, then ends at 25.
void VirtualScheduler::Advance(uint32_t ms) {
    const uint32_t end = m_now + ms;
    while (true) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due <= end &&
                (next == m_timers.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == m_timers.end())
            break;
        const int id = next->first;
        if (next->second.due > m_now)
            m_now = next->second.due;
        // The timer is rescheduled before the handler runs, so a KillTimer or StartTimer inside
        // the handler takes effect.
        next->second.due = m_now + next->second.period;
        if (m_onTimer)
            m_onTimer(id);
    }
    if (end > m_now)
        m_now = end;
}

}  // namespace ostrel
