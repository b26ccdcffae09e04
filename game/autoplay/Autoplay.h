#pragma once
// A scripted player: it plays through the virtual input and by clicking widgets, as a person
// would — roams, fights animals, eats, takes quests from givers and finishes them, and presses
// the buttons of whatever window asks for a decision. Deterministic for a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplayCustomization.h"
#include "game/autoplay/AutoplayFamily.h"
#include "game/autoplay/AutoplayMiniGames.h"
#include "game/autoplay/AutoplayTutorial.h"
#include "game/autoplay/AutoplayHome.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}

namespace Fernwick::Data::Levels {
class Level;
}

namespace Fernwick::Game {

class Player;
class AnimalBot;

struct AutoplayStats {
    int clicks = 0;
    int bites = 0;
    int foodEaten = 0;
    int questsTaken = 0;
};

class Autoplay : public engine::Component {
public:
    // After the game's own components have updated their state for the frame.
    static constexpr int kExecutionOrder = 500;

    // Creates the driver on an object that survives scene loads.
    static Autoplay* Install(engine::Engine& engine, uint64_t seed);

    const AutoplayStats& stats() const { return stats_; }

    // Clicks the active, interactable button with this object name through the pointer
    // routing, at the centre of its rectangle. False when there is none to click.
    bool Click(const std::string& buttonName);
    static engine::Button* FindButton(const std::string& name);
    // A click at a screen point through the pointer routing (mini-game pieces have no names).
    void ClickAtPoint(engine::Vec2 screen);
    // Whether a tap at the point lands on the target or a widget inside it (nothing covers it).
    static bool Reaches(const engine::GameObject& target, engine::Vec2 at);

    void Update() override;

    uint64_t seed = 1;

    void SteerTowards(const engine::Vec3& target, bool sprint);
    void StopMoving();

private:
    void PlayWorld(Player& player);
    AutoplayHome home_;
    bool HandleWindows();
    bool mapLooked_ = false;
    void Bite(bool on);
    // What to walk to now: prey, food, a quest giver, or somewhere to roam.
    bool HuntTarget(const Player& player, engine::Vec3& target, bool& inReach, bool onlyAttackers = false);
    bool FoodTarget(const Player& player, engine::Vec3& target);
    bool GiverTarget(const Player& player, engine::Vec3& target);
    // Whether the deer has gone this long with no quest running (a new scene starts the clock).
    bool QuestlessTooLong(float now);
    static constexpr float kQuestlessLimit = 90;  // game seconds
    float questlessSince_ = 0;
    bool PickupTarget(const Player& player, engine::Vec3& target, bool wantHealth);
    // The running quest's nearest active target (what its arrow points at).
    bool QuestTarget(const Player& player, engine::Vec3& target);
    // In a race nothing else matters: sprint for the gate the arrow shows (AutoplayRace.cpp).
    bool RunRace();
    // What the quest arrow points at now, if anything.
    static bool ArrowTarget(engine::Vec3& target);
    // An animal too strong for the deer is after it: the way away from it.
    bool Threat(const Player& player, engine::Vec3& away);
    bool UnderAttack(const engine::Vec3& pos);
    // A living animal of the kill quest's species within `range` (straight-line distance).
    bool PreyNear(const engine::Vec3& from, const std::string& wanted, float range);
    // The living animals as this frame sees them: one search and one look at each per frame
    // instead of one for every question the frame asks about them.
    struct BotView {
        const AnimalBot* bot;
        engine::Vec3 at;
        bool attacker;
    };
    const std::vector<BotView>& Bots();
    std::vector<BotView> bots_;
    int botsFrame_ = -1;
    // Spends coins on bites and health in the upgrades panel, as a player between fights would.
    bool ShopUpgrades();
    int shopStep_ = 0;
    // Opens the achievements panel and claims every reached reward (AutoplayAchievements.cpp).
    bool ClaimAchievements();
    int claimStep_ = 0;
    // Whether the deer can see this quest through; others are declined.
    static bool CanDo(const Data::Levels::Level& quest);
    bool AnswerOffer();
    float avoidGiversUntil_ = 0;
    float nextShop_ = 30;
    void Roam(const engine::Vec3& pos, float now);
    // Walks around whatever blocks the way when the deer stops making progress.
    bool Unstick(const engine::Vec3& pos, float now);
    // Walks up to an animal to bite it.
    void Engage(const engine::Vec3& pos, const engine::Vec3& target, float now);

    // Water and stalls: a deer long in the water heads for the nearest bank; one that has
    // gained nothing (score, coins, experience, food) for a while gives up its current aims,
    // and in the end leaves the level through the pause menu to start afresh.
    bool LeaveWater(Player& player, const engine::Vec3& pos, float now);
    void WatchProgress(const Player& player, float now);
    bool AbandonLevel();
    // Whether the walk to one target still gains on it.
    struct AimWatch {
        engine::Vec3 at{0};
        float best = 1e9f;
        float since = 0;
        float seen = -1000;
        // Stalled once `patience` seconds pass without the deer coming `gain` metres closer.
        bool Stalled(float distance, const engine::Vec3& target, float now, float patience, float gain);
    };
    // A target that has stopped getting closer is skipped for `skipFor` seconds.
    bool GiveUpIfStalled(AimWatch& watch, const engine::Vec3& pos, const engine::Vec3& target, float now,
                         float patience, float gain, float skipFor);
    bool QuestTargetHopeless(const engine::Vec3& pos, const engine::Vec3& target, float now);
    // The mate candidate to walk to, unless the last walks to it got no closer.
    bool CandidateTarget(const Player& player, engine::Vec3& target, float now);
    bool Skipped(const engine::Vec3& p, float now) const;
    float swimSince_ = -1;
    float leaveWaterUntil_ = 0;
    engine::Vec3 bank_{0};
    float nextBankSearch_ = 0;
    uint64_t progressMark_ = 0;
    float lastProgress_ = 0;
    float ignoreAimsUntil_ = 0;
    int abandonStep_ = 0;
    float ignoreThreatsUntil_ = 0;
    AimWatch questAim_;
    AimWatch candidateAim_;
    struct Skip {
        engine::Vec3 at;
        float until;
    };
    std::vector<Skip> skipped_;

    AutoplayMiniGames miniGames_;
    engine::RandomSource rng_;
    AutoplayCustomization customization_;
    AutoplayFamily family_;
    AutoplayTutorial tutorial_;
    AutoplayStats stats_;
    engine::Vec3 roamTarget_{0};
    float roamUntil_ = 0;
    float nextDecision_ = 0;
    int frames_ = 0;
    bool biting_ = false;
    float lastHealth_ = 0;
    engine::Vec3 progressPos_{0};
    float progressCheck_ = 0;
    float sidestepUntil_ = 0;
    engine::Vec3 sidestepTarget_{0};
    bool moving_ = false;
};

} // namespace Fernwick::Game
