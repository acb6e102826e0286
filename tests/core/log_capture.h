/*
 * Test log sink that, while an instance lives, records each written level and message under a
 * mutex; Take hands back everything recorded so far and leaves the store empty.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"

namespace ostrel::testing_support {

// Collects what the code logs while it lives.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture() : m_scope(*this) {}

    void Write(LogLevel level, std::string_view message) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(message)});
    }

    std::vector<Line> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    std::vector<Line> m_lines;
    // Declared last, so it is built after the mutex and the lines and torn down before them.
    ScopedLogSink m_scope;
};

}  // namespace ostrel::testing_support
