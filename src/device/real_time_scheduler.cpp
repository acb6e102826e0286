/*
 * Sleep blocks the calling thread for the given milliseconds; the tick count is the steady clock's
 * milliseconds, kept to 32 bits.
 */
#include "device/real_time_scheduler.h"

#include <chrono>
#include <thread>

namespace ostrel {

void RealTimeScheduler::Sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32_t RealTimeScheduler::TickCount() const {
    // The cast keeps only the low 32 bits, so the count wraps to zero after 2^32 ms, about 49.7
    // days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace ostrel
