#include "game/autoplay/AutoplayFamily.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/family/Consort.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyInfoController.h"
#include "game/quests/QuestController.h"

namespace Fernwick::Game {

using Skills::SkillData;

namespace {
// The spawner keeps the candidate within its hand-back radius; this only bounds the search (m).
constexpr float kCandidateRange = 200;

SkillData* Skills() {
    auto* root = Data::GameData::Instance();
    return root ? root->skillData.get() : nullptr;
}

int StoredFood() {
    auto* root = Data::GameData::Instance();
    return root && root->moneyData ? root->moneyData->Food() : 0;
}

// The record's place in the list (the family screen numbers its rows' buttons so).
int PlaceOf(const SkillData& skills, const SkillData::CharacterPtr& record) {
    int n = 0;
    for (const auto& c : skills.characters) {
        if (c == record) return n;
        ++n;
    }
    return -1;
}

bool BabyAllowed(const SkillData& skills) {
    auto player = skills.GetPlayerStats();
    if (!player || skills.HasNoCosort()) return false;
    const int babies = int(skills.GetCharsOfType(SkillData::CharType::Baby).size());
    return Family::FamilyController::CanMakeBaby(babies, player->Level()).allowed;
}

bool PointsToSpend(const SkillData& skills) {
    for (const auto& c : skills.characters)
        if (c && c->SkillPointsAvailable() > 0) return true;
    return false;
}

} // namespace

bool AutoplayFamily::CandidateTarget(const Player& player, engine::Vec3& target) {
    SkillData* skills = Skills();
    if (!skills || !skills->HasNoCosort()) return false;
    const engine::Vec3 from = player.transform().position();
    float best = kCandidateRange;
    bool found = false;
    for (auto* candidate : engine::Engine::Current().FindObjectsOfType<Family::Consort>()) {
        const engine::Vec3 p = candidate->transform().position();
        const float d = std::hypot(p.x - from.x, p.z - from.z);
        if (d < best) {
            best = d;
            target = p;
            found = true;
        }
    }
    return found;
}

bool AutoplayFamily::Decide(Autoplay& autoplay) {
    if (step_ > 0) return Visit(autoplay);
    // A window that pauses the game lies over the buttons and waits for its own answer first.
    if (engine::Time::timeScale() <= 0) return false;
    if (autoplay.Click("MakeFamilyButton")) return true;
    SkillData* skills = Skills();
    if (!skills || engine::Time::time() < nextVisit_) return false;
    // Between quests, as a player would: a running quest's clock or chase comes first.
    if (auto* hub = GameState::instance; hub && hub->questController && hub->questController->currentQuest) return false;
    const bool feed = !skills->HasNoCosort() && StoredFood() > FOOD_KEPT;
    if (!BabyAllowed(*skills) && !PointsToSpend(*skills) && !feed) return false;
    if (!autoplay.Click("FamilyButton")) return false;
    nextVisit_ = engine::Time::time() + VISIT_PERIOD;
    fed_ = 0;
    step_ = 1;
    engine::Log::Info("Autoplay: a visit to the family");
    return true;
}

bool AutoplayFamily::Visit(Autoplay& autoplay) {
    auto* screen = engine::Engine::Current().FindObjectOfType<Family::FamilyInfoController>();
    SkillData* skills = Skills();
    if (!screen || !screen->isOpen() || !skills) {
        // The tap went to another window, or the scene changed: try again later.
        step_ = 0;
        return false;
    }
    // One press per decision: the screen rebuilds its rows after each.
    if (BabyAllowed(*skills)) {
        const int mate = PlaceOf(*skills, skills->GetCharsOfType(SkillData::CharType::Consort).front());
        if (autoplay.Click("FamilyMakeBabyButton" + std::to_string(mate))) return true;
    }
    int n = 0;
    for (const auto& c : skills->characters) {
        if (c && c->SkillPointsAvailable() > 0) {
            // Bite first, then health and stamina in turn.
            static const char* kSkills[] = {"Attack", "Life", "Energy"};
            const int spent = c->AttackSkillPoints() + c->LifeSkillPoints() + c->EnergySkillPoints();
            if (autoplay.Click(std::string("FamilyAdd") + kSkills[spent % 3] + "Button" + std::to_string(n))) return true;
        }
        ++n;
    }
    const int members = skills->characters.Count();
    if (fed_ < FEEDINGS_PER_VISIT && StoredFood() > FOOD_KEPT && members > 1) {
        // Round the family, the player's own row left out.
        for (int tries = 0; tries < members; ++tries) {
            const int row = nextFed_++ % members;
            const auto& c = skills->characters[size_t(row)];
            if (!c || c->charType == SkillData::CharType::Player) continue;
            if (autoplay.Click("FamilyFeedButton" + std::to_string(row))) {
                ++fed_;
                return true;
            }
        }
    }
    step_ = 0;
    return autoplay.Click("FamilyCloseButton");
}

} // namespace Fernwick::Game
