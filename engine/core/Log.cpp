/*
 * Routes each log line to stderr and to the registered sinks, with one shared state whose sink
 * list and console settings are guarded by a mutex. Info, Warning and Error go through Write,
 * which prints under the lock and calls the sinks after releasing it. LogCapture is itself a sink
 * that registers on construction and unregisters on destruction. Format is a separate text helper
 * that touches no log state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    // Only the starting value depends on NDEBUG; SetDevelopmentBuild can change it at run time.
    bool development =
#ifdef NDEBUG
        false;
#else
        true;
#endif
};
LogState& State() {
    // Built on first use, so logging from another file's static initializer finds it ready.
    static LogState state;
    return state;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only when an integer outside the enum was cast to LogLevel.
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Sinks are copied under the lock and called without it. The mutex is not recursive, so a sink
    // that logs or adds or removes sinks would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Levels compare by enum order: with Warning set, Info is dropped while Warning and Error
        // are printed.
        if (s.consoleEnabled && level >= s.consoleLevel)
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

bool Log::IsDevelopmentBuild() { return State().development; }
void Log::SetDevelopmentBuild(bool value) { State().development = value; }

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            // Requires at least one character between the braces, so "{}" is copied as it stands.
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') { digits = false; break; }
                    index = index * 10 + size_t(format[k] - '0');
                }
                // "{0} of {1}" with "3" and "5" gives "3 of 5"; "{2}" would stay as text, having
                // no argument.
                if (digits && index < args.size()) {
                    out += args[index];
                    // The loop's increment then steps past the brace. Inserted text is not scanned
                    // again, so braces inside an argument stay literal.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the class cannot be copied.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

} // namespace engine
