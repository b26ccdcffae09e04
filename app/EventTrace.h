#pragma once
// Writes every event the hub raises as one JSON object per line, and counts them.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Fernwick::App {

class EventTrace {
public:
    EventTrace() = default;
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    // Empty path: count only. False (with a message) when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    // Installs itself as the hub's trace sink.
    void Attach();
    void Detach();
    void Record(std::string_view event, const std::string& argumentJson);

    int Count(const std::string& event) const;
    // Told of every event after it is counted, with the game time it came at.
    std::function<void(std::string_view event, double time)> listener;
    const std::map<std::string, int>& counts() const { return counts_; }

private:
    std::FILE* file_ = nullptr;
    std::map<std::string, int> counts_;
};

} // namespace Fernwick::App
