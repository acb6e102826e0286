#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ostrel {

// The program's log: warnings and errors, each one line of UTF-8 text naming what failed and
// why. The core only hands lines to a sink; the platform gives the sink that writes them out.

enum class LogLevel { Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    // Takes one message (without a line end). Called on any thread, so it guards itself.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Routes every later log call to `sink`, or drops them with nullptr (the default). The sink
// must stay alive until it is replaced.
void SetLogSink(LogSink* sink);

// Routes the log to a sink for as long as it lives, then drops the lines again.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink) { SetLogSink(&sink); }
    ~ScopedLogSink() { SetLogSink(nullptr); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;
};

void LogWarning(std::string_view message);
void LogError(std::string_view message);

// A log line as the log file holds it: local time to the millisecond, the level and the message,
// "2024-05-01 13:45:07.052 error: <message>". Line breaks in the message become blanks, so that
// one message stays one line.
std::string FormatLogLine(std::chrono::system_clock::time_point time, LogLevel level,
                          std::string_view message);

}  // namespace ostrel
