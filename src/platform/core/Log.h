#pragma once
// The engine log. Every line goes to every sink; tests add a capturing sink,
// the app adds the console and a file in the persistent-data folder.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

const char* LogLevelName(LogLevel level);
bool ParseLogLevel(std::string_view text, LogLevel& out);

class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& message) { Write(LogLevel::Info, message); }
    static void LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void LogError(const std::string& message) { Write(LogLevel::Error, message); }
    static void LogVerbose(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Write(LogLevel level, const std::string& message);

    // Lines below this level are dropped before they reach any sink.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void RemoveAllSinks();
};
