#include "game/autoplay/AutoplayFamily.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/family/Consort.h"
#include "game/family/FamilyController.h"

namespace Fernwick::Game::AutoplayFamily {

using Skills::SkillData;

namespace {
// The spawner keeps the candidate within its hand-back radius; this only bounds the search (m).
constexpr float kCandidateRange = 200;

SkillData* Skills() {
    auto* root = Data::GameData::Instance();
    return root ? root->skillData.get() : nullptr;
}
} // namespace

bool CandidateTarget(const Player& player, engine::Vec3& target) {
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

bool Decide(Autoplay& autoplay) {
    // A window that pauses the game lies over the button and waits for its own answer first.
    if (engine::Time::timeScale() <= 0) return false;
    if (autoplay.Click("MakeFamilyButton")) return true;
    SkillData* skills = Skills();
    auto* family = engine::Engine::Current().FindObjectOfType<Family::FamilyController>();
    if (!skills || !family || skills->HasNoCosort()) return false;
    auto player = skills->GetPlayerStats();
    if (!player) return false;
    const int babies = int(skills->GetCharsOfType(SkillData::CharType::Baby).size());
    if (!Family::FamilyController::CanMakeBaby(babies, player->Level()).allowed) return false;
    // The family screen's make-baby button does this; the autoplay asks the family directly.
    if (!family->MakeBaby()) return false;
    if (auto* hub = GameState::instance) hub->BabyMade();
    return true;
}

} // namespace Fernwick::Game::AutoplayFamily
