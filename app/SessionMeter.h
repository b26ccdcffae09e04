#pragma once
// What a session did over time, sampled once a frame and told of every event: how far the
// deer went, how long it swam, the longest stretch without an event, and the quests it took
// and won by kind. These are what show a stalled session.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Fernwick::App {

struct QuestTally {
    int taken = 0;
    int won = 0;
    int lost = 0;
};

class SessionMeter {
public:
    // After each frame.
    void Sample();
    // Every event the hub raises, at game time `time`.
    void OnEvent(std::string_view event, double time);
    // Up to `endTime`: the quiet stretch still running at the end counts too.
    double LongestQuiet(double endTime) const;

    double walkedMetres() const { return walked_; }
    double waterSeconds() const { return water_; }
    const std::map<std::string, QuestTally>& quests() const { return quests_; }

private:
    double walked_ = 0;
    double water_ = 0;
    double lastEvent_ = 0;
    double longestQuiet_ = 0;
    const void* player_ = nullptr;
    engine::Vec3 last_{0};
    const void* quest_ = nullptr;
    std::string kind_;
    std::map<std::string, QuestTally> quests_;
};

} // namespace Fernwick::App
