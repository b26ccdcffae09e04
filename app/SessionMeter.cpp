#include "app/SessionMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"

namespace Fernwick::App {

namespace {
// Farther than any gait goes in a frame: a respawn or a new scene, not a walk.
constexpr float kTeleport = 5.0f;
} // namespace

void SessionMeter::Sample() {
    auto* hub = Game::GameState::instance;
    if (!hub) return;
    if (Game::Player* player = hub->player; player && player->isActiveAndEnabled()) {
        engine::Vec3 p = player->transform().position();
        float step = std::hypot(p.x - last_.x, p.z - last_.z);
        if (player_ == player && step < kTeleport) walked_ += step;
        player_ = player;
        last_ = p;
        if (auto* animal = player->GetComponent<Game::Animal>(); animal && animal->Swim())
            water_ += engine::Time::deltaTime();
    }
    const Data::Levels::Level* quest = hub->questController ? hub->questController->currentQuest : nullptr;
    if (quest && quest != quest_) {
        kind_ = quest->KindName();
        ++quests_[kind_].taken;
    }
    quest_ = quest;
}

void SessionMeter::OnEvent(std::string_view event, double time) {
    // The level's score is reset at every scene load: that is no sign of play.
    if (event != "LevelScoresChanged") {
        longestQuiet_ = std::max(longestQuiet_, time - lastEvent_);
        lastEvent_ = time;
    }
    if (kind_.empty()) return;
    if (event == "Win" || event == "TutorialDone") ++quests_[kind_].won;
    else if (event == "Lose") ++quests_[kind_].lost;
}

double SessionMeter::LongestQuiet(double endTime) const { return std::max(longestQuiet_, endTime - lastEvent_); }

} // namespace Fernwick::App
