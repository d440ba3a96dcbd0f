/*
 * Sends log lines to one process-wide sink, or to stderr while that sink is empty. The level
 * helpers all go through Write, which reads the sink and the minimum level under a mutex.
 * ScopedLogCapture swaps in its own sink and puts the previous one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex g_logMutex;
Log::Sink g_sink;
LogLevel g_minimumLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(g_logMutex);
        // Relies on LogLevel being declared from least to most severe.
        if (level < g_minimumLevel) {
            return;
        }
        // The sink is copied under the lock and called after it is released, so a sink may itself
        // log or call SetSink without deadlocking on the non-recursive mutex.
        sink = g_sink;
    }
    if (sink) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_logMutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(g_logMutex);
    g_minimumLevel = level;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, which is why the class cannot be copied. The text is
    // copied because the view may not outlive the call.
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(m_previous));
}

// Lines below the minimum level never reach the sink, so they are not found here. An empty
// fragment matches any line of the level.
bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : m_lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t ScopedLogCapture::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const Line& line : m_lines) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

std::vector<std::string> ScopedLogCapture::Lines(LogLevel level) const {
    std::vector<std::string> lines;
    for (const Line& line : m_lines) {
        if (line.level == level) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

}  // namespace engine
