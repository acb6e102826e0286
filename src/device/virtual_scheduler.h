#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "device/scheduler.h"

namespace ostrel {

// Time that passes only when told: sleeps move the clock forward at once, and timers fire, in the
// order of their due times, while the owner advances the clock. Timers repeat until killed, as
// window timers do. For tests, fuzzing, the benchmark and the tools that replay a flush, so the
// frames keep their spacing on the mouse's clock without anyone waiting for it.
class VirtualScheduler : public Scheduler {
public:
    // Called for every timer that falls due while Advance runs; without one timers only count.
    void SetTimerHandler(std::function<void(int)> handler) { m_onTimer = std::move(handler); }

    void StartTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;
    void Sleep(uint32_t ms) override;
    uint32_t TickCount() const override { return m_now; }

    bool Running(int id) const { return m_timers.count(id) != 0; }
    // The time slept so far and the number of sleeps.
    uint32_t SleptMs() const { return m_sleptMs; }
    int Sleeps() const { return m_sleeps; }

    // Moves the clock forward by `ms`, firing every timer that falls due on the way.
    void Advance(uint32_t ms);

private:
    struct Timer {
        uint32_t due;
        uint32_t period;
    };

    std::function<void(int)> m_onTimer;
    std::map<int, Timer> m_timers;
    uint32_t m_now = 0;
    uint32_t m_sleptMs = 0;
    int m_sleeps = 0;
};

}  // namespace ostrel
