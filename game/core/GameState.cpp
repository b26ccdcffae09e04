#include "game/core/GameState.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/nrbf/Json.h"
#include "game/ads/AdBreakScreen.h"
#include "game/ads/AdController.h"
#include "game/core/HUDController.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"

namespace Fernwick::Game {

GameState* GameState::instance = nullptr;
std::function<void(std::string_view, const std::string&)> GameState::trace;
std::function<void(GameState&)> GameState::startListen;
std::function<void()> GameState::stopListen;


void GameState::Trace(std::string_view event, const std::string& json) {
    if (trace) trace(event, json);
}

void GameState::Awake() {
    instance = this;
    SetScores(0);
}

void GameState::Start() {
    if (!TutorialPending()) StartRoutine(InterstitialAfterOneFrame());
    if (startListen) startListen(*this);
}

void GameState::OnDisable() {
    if (stopListen) stopListen();
}

void GameState::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine GameState::InterstitialAfterOneFrame() {
    co_await engine::NextFrame();
    ShowInterstitialMobileAd();
}

void GameState::SetScores(int value) {
    scores = value;
    Trace("LevelScoresChanged", std::to_string(value));
    LevelScoresChanged.Raise(value);
}

void GameState::AddScores(int value) {
    // The product is taken in float, the multiplier's own type: 1.4 x 15 is 21 there, while
    // the double of 1.4f gives 20.999... and truncates to 20.
    const float gain = std::trunc(scoresMultilplier * float(value));
    // A broken multiplier must not turn into undefined integer conversion.
    int g = 0;
    if (!std::isfinite(gain)) g = 0;
    else if (gain >= 2147483648.0f) g = std::numeric_limits<int>::max();
    else if (gain <= -2147483648.0f) g = std::numeric_limits<int>::min();
    else g = int(gain);
    Trace("ScoresChanged", std::to_string(g));
    ScoresChanged.Raise(g);
}

void GameState::AddBotKilled(const std::string& name) {
    Trace("BotKill", engine::nrbf::JsonQuote(name));
    BotKill.Raise(name);
}

void GameState::LevelFinished() {
    // The tutorial's end is no quest won: traced apart, so a run's wins count real quests.
    const Data::Levels::Level* quest = questController ? questController->currentQuest : nullptr;
    Trace(quest && !quest->OfferedByGivers() ? "TutorialDone" : "Win");
    Win.Raise();
}

void GameState::LoseQuest() {
    Trace("Lose");
    Lose.Raise();
}

void GameState::CharDied() {
    Trace("Dead");
    Dead.Raise();
}

void GameState::GotItem(const std::string& item) {
    Trace("ItemCollected", engine::nrbf::JsonQuote(item));
    ItemCollected.Raise(item);
}

void GameState::PlayerReachedPoint() {
    Trace("PointReached");
    PointReached.Raise();
}

void GameState::GotCoin() {
    Trace("CoinPicked");
    CoinPicked.Raise();
}

void GameState::ImprovementBought() {
    Trace("HomeImprovement");
    HomeImprovement.Raise();
}

void GameState::HatBeenBought() {
    Trace("HatBought");
    HatBought.Raise();
}

void GameState::SkinBeenBought() {
    Trace("SkinBought");
    SkinBought.Raise();
}

void GameState::BabyMade() {
    Trace("BabyMake");
    BabyMake.Raise();
}

void GameState::BabyGrowsUp() {
    Trace("BabyGrowsOlder");
    BabyGrowsOlder.Raise();
}

void GameState::AddHealth(float) {}

void GameState::TimeIsUp() {
    bool questRunning = questController ? questController->currentQuest != nullptr
                                        : (hasCurrentQuest && hasCurrentQuest());
    if (!questRunning) return;
    if (!whenTimeIsUpWin) LoseQuest();
    // Read again: a Lose handler may have changed it.
    if (whenTimeIsUpWin) LevelFinished();
}

} // namespace Fernwick::Game

namespace Fernwick::Game {

void GameState::StartTimer(float time, bool win) {
    whenTimeIsUpWin = win;
    if (hud) hud->StartTimer(time);
}

void GameState::StopTimer() {
    if (hud) hud->StopTimer();
}

void GameState::ShowInterstitialMobileAd() {
    // Never over the tutorial's lessons (a break due from before, or at a level start that
    // begins them again).
    if (const Data::Levels::Level* q = questController ? questController->currentQuest : nullptr; q && !q->OfferedByGivers())
        return;
    // Development builds follow the same rule: the offline network is ready whenever consent
    // was given and no ad is up, and a seed must replay alike in every build.
    auto* net = Ad::AdController::Network();
    if (!net || !net->InterstitialLoaded()) return;
    if (!adBreak) {
        engine::Log::Warning("No ad break screen in this scene; the interstitial is skipped");
        return;
    }
    if (!showInterstitial_) showInterstitial_ = [] { Ad::AdController::ShowInterstitial(); };
    adBreak->Show(showInterstitial_);
}

bool GameState::TutorialPending() {
    auto* data = Data::GameData::Instance();
    if (!data || !data->customiztionData) return false;
    return data->customiztionData->firstLaunch && data->customiztionData->showTutorial;
}

Skills::SkillData::CharacterPtr GameState::PlayerSkills() {
    if (!playerSkill) {
        auto* data = Data::GameData::Instance();
        if (data && data->skillData) playerSkill = data->skillData->GetPlayerStats();
    }
    return playerSkill;
}

void GameState::AddXpToPlayer(int xp) {
    if (auto skills = PlayerSkills()) skills->AddXp(xp);
    else engine::Log::Warning("No player skill record: experience not added");
}

} // namespace Fernwick::Game
