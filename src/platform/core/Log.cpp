/*
 * Filters log lines by one global level and passes the rest to registered callbacks, in the order
 * they were added. The sink list, level and id counter are shared by the whole process.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace {
struct SinkEntry {
    int id;
    Debug::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
LogLevel g_level = LogLevel::Info;
int g_nextId = 1;
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "info";
}

// Compares against LogLevelName, so the match is exact and case-sensitive; out stays untouched on
// failure.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LogLevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Debug::Write(LogLevel level, const std::string& message) {
    // At level Warning (2), Info (1) stops here and Error (3) passes; Off (4) stops all four lower
    // levels.
    if (level < g_level) return;
    // A sink may add or remove sinks while we write: iterate a copy.
    auto snapshot = Sinks();
    for (auto& e : snapshot) e.sink(level, message);
}

void Debug::SetLevel(LogLevel level) { g_level = level; }
LogLevel Debug::Level() { return g_level; }

int Debug::AddSink(Sink sink) {
    // Ids only count up, so removing an old id cannot hit a newer sink.
    int id = g_nextId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    auto& s = Sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.id == id; }), s.end());
}

void Debug::RemoveAllSinks() { Sinks().clear(); }
