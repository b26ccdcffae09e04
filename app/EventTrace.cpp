/*
 * Counts the game's events by name and, with a file open, writes each one as a line of JSON.
 * Attach stores a callback to Record in the static GameState::trace; it holds a bare pointer to
 * this object, so it must be cleared before the object dies, and the destructor does that through
 * Detach.
 */
#include "app/EventTrace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/nrbf/Json.h"
#include "game/core/GameState.h"

namespace Fernwick::App {

EventTrace::~EventTrace() {
    Detach();
    if (file_) std::fclose(file_);
}

bool EventTrace::Open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the trace file '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void EventTrace::Attach() {
    Game::GameState::trace = [this](std::string_view e, const std::string& arg) { Record(e, arg); };
}

void EventTrace::Detach() { Game::GameState::trace = nullptr; }

void EventTrace::Record(std::string_view event, const std::string& argumentJson) {
    ++counts_[std::string(event)];
    long long frame = engine::Engine::HasCurrent() ? engine::Time::frameCount() : 0;
    double time = engine::Engine::HasCurrent() ? double(engine::Time::time()) : 0.0;
    if (listener) listener(event, time);
    if (!file_) return;
    // Only the event name is quoted here; argumentJson goes in as it stands, so callers must pass
    // valid JSON.
    std::fprintf(file_, "{\"frame\":%lld,\"time\":%.4f,\"event\":%s,\"arg\":%s}\n", frame, time,
                 engine::nrbf::JsonQuote(event).c_str(), argumentJson.c_str());
}

int EventTrace::Count(const std::string& event) const {
    auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
}

} // namespace Fernwick::App
