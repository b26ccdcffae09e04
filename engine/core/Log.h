#pragma once
// The engine's log: levelled plain-text lines to stderr and to any number of sinks
// (tests attach one to read what was written).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not echoed to stderr (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    // Development build: extra diagnostics the game may show (ads test screen, debug logs).
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);

    static const char* LevelName(LogLevel level);
};

// Replaces "{0}", "{1}", ... in a format with the given arguments (the game's log texts use it).
std::string Format(std::string_view format, const std::vector<std::string>& args);

// Collects every line written while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

} // namespace engine
