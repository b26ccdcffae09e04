#pragma once
// The scene's event hub: gameplay reports here (kills, pickups, purchases, death, goals met)
// and quests, achievements, the HUD and the game-over screen listen. It also holds the level
// score and runs the level countdown's outcome, and hands out the scene's key objects.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>

#include "game/skills/SkillData.h"

namespace Fernwick::Data::Levels {
class QuestController;
}
namespace Fernwick::Ad {
class AdBreakScreen;
}

namespace Fernwick::Game {

class HUDController;
class FoodController;
class BotController;
class Player;
class AttackTrigger;

class GameState : public engine::Component {
public:
    // The hub must exist before anything of the scene reports to it.
    static constexpr int kExecutionOrder = -500;

    // The hub of the current scene.
    static GameState* instance;

    // Every raise is also handed here (event name, argument as JSON); the app's --trace uses it.
    static std::function<void(std::string_view event, const std::string& argumentJson)> trace;

    // Scene references (scene data).
    HUDController* hud = nullptr;
    FoodController* foodController = nullptr;
    Data::Levels::QuestController* questController = nullptr;
    BotController* villageController = nullptr;
    BotController* forestController = nullptr;
    Player* player = nullptr;
    AttackTrigger* playerAttackTrigger1 = nullptr;
    AttackTrigger* playerAttackTrigger2 = nullptr;
    AttackTrigger* playerAttackTrigger3 = nullptr;
    AttackTrigger* playerAttackTrigger4 = nullptr;  // may be absent
    Ad::AdBreakScreen* adBreak = nullptr;

    float scoresMultilplier = 1;
    bool whenTimeIsUpWin = false;

    engine::Event<> Win;
    engine::Event<> Dead;
    engine::Event<> Lose;
    engine::Event<int> ScoresChanged;
    engine::Event<int> LevelScoresChanged;
    engine::Event<std::string> BotKill;
    engine::Event<> CoinPicked;
    engine::Event<std::string> ItemCollected;
    engine::Event<> PointReached;
    engine::Event<> HomeImprovement;
    engine::Event<> HatBought;
    engine::Event<> SkinBought;
    engine::Event<> BabyMake;
    engine::Event<> BabyGrowsOlder;

    // The player's skill record, found on first read and kept.
    Skills::SkillData::CharacterPtr PlayerSkills();

    int Scores() const { return scores; }
    // Stores and raises LevelScoresChanged.
    void SetScores(int value);

    // Raises ScoresChanged with trunc(scoresMultilplier × scores); the combo counter turns
    // gains into the level score.
    void AddScores(int scores);
    void AddXpToPlayer(int xp);
    void AddBotKilled(const std::string& killedBotName);
    void LevelFinished();
    void LoseQuest();
    void CharDied();
    void GotItem(const std::string& item);
    void PlayerReachedPoint();
    void GotCoin();
    void ImprovementBought();
    void HatBeenBought();
    void SkinBeenBought();
    void BabyMade();
    void BabyGrowsUp();
    // The health pack reports its amount; the hub keeps the call for listeners to come.
    void AddHealth(float amount);

    void StartTimer(float time, bool whenTimeIsUpWin);
    void StopTimer();
    void TimeIsUp();
    void ShowInterstitialMobileAd();

    // Whether a quest is running when the scene has no quest controller (kept for scenes
    // and tests that run the countdown without one); with a controller, its currentQuest decides.
    std::function<bool()> hasCurrentQuest;
    // The achievements' listening joins with the achievements step: set, they are called at
    // scene start and when the hub is disabled.
    static std::function<void(GameState&)> startListen;
    static std::function<void()> stopListen;
    // The very first launch with the tutorial still to show: no interstitial then.
    static bool TutorialPending();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine InterstitialAfterOneFrame();
    void Trace(std::string_view event, const std::string& json = "null");

    int scores = 0;
    Skills::SkillData::CharacterPtr playerSkill;
    // Made once, handed to every ad break.
    std::function<void()> showInterstitial_;
};

} // namespace Fernwick::Game
