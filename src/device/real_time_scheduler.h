#pragma once

#include <cstdint>

#include "device/scheduler.h"

namespace ostrel {

// Time as it passes: sleeps block the calling thread and the tick count is the steady clock's;
// timers are not served. For the tools and tests that talk to a real mouse without a window,
// which needs the pauses between frames.
class RealTimeScheduler : public Scheduler {
public:
    void StartTimer(int, uint32_t) override {}
    void KillTimer(int) override {}
    void Sleep(uint32_t ms) override;
    uint32_t TickCount() const override;
};

}  // namespace ostrel
