/*
 * Hands warnings and errors to one process-wide sink that SetLogSink swaps, and formats the lines
 * a file sink writes. With no sink set, LogWarning and LogError drop their message.
 */
#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace ostrel {
namespace {

std::atomic<LogSink*> g_sink{nullptr};

void Log(LogLevel level, std::string_view message) {
    // The pointer is loaded once, so a message goes whole to either the old sink or the new one
    // when they are swapped concurrently.
    if (LogSink* sink = g_sink.load())
        sink->Write(level, message);
}

}  // namespace

void SetLogSink(LogSink* sink) {
    g_sink.store(sink);
}

void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}

void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

std::string FormatLogLine(std::chrono::system_clock::time_point time, LogLevel level,
                          std::string_view message) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(time);
    const auto milliseconds =
        duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    std::tm local{};
    {
        // std::localtime shares one buffer between its callers.
        static std::mutex localTimeMutex;
        std::lock_guard lock(localTimeMutex);
        if (const std::tm* converted = std::localtime(&seconds))
            local = *converted;
    }
    char stamp[32];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(milliseconds));

    std::string line(stamp, length);
    line += fraction;
    // Every level other than Error prints as a warning.
    line += level == LogLevel::Error ? " error: " : " warning: ";
    for (char c : message)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

}  // namespace ostrel
