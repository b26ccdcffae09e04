/*
 * Runs a race from the start line to its outcome. Start places and freezes the deer, opens the
 * first gate, lines up the contestants and launches two timed routines, one for the release and
 * one for the count. From then on callbacks drive the race: gates report to PlayerEnter, which
 * opens the next one, and a contestant's arrival comes in through ContestantArrived. Both paths
 * share decided_, so a win and a loss cannot both be announced.
 */
#include "game/quests/RaceQuest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/AnimalInput.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"
#include "game/quests/RaceContestant.h"
#include "game/quests/RacePoint.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void RaceQuest::Start() {
    if (Game::Player* deer = QuestFeedback::Deer("RaceQuest")) {
        if (playerStartPos)
            deer->transform().SetPositionAndRotation(playerStartPos->position(), playerStartPos->rotation());
        if (auto* input = deer->GetComponent<Game::AnimalInput>()) {
            input->SetEnabled(false);
            frozenInput_ = input;
        }
        StartRoutine(ReleasePlayer());
    }
    // Gates already listed take precedence over the children. Empty slots are dropped because the
    // rest of the class dereferences points without null checks.
    if (points.empty()) points = gameObject().GetComponentsInChildren<RacePoint>();
    std::erase(points, nullptr);
    if (points.empty()) engine::Log::Warning("RaceQuest: the course has no gates; the race cannot be won");
    for (RacePoint* p : points) p->gameObject().SetActive(false);
    if (!points.empty()) points[0]->gameObject().SetActive(true);
    currentPlayerPointIndex = 0;
    for (size_t i = 0; i < contestants.size(); ++i) {
        if (!contestants[i]) continue;
        // Start marks pair with contestants by index: with three contestants and two marks, the
        // third starts where it already stands.
        if (i < contestantPos.size() && contestantPos[i]) contestants[i]->Initialize(this, *contestantPos[i]);
        else contestants[i]->Initialize(this, contestants[i]->transform());
    }
    for (RacePoint* p : points) p->raceQuest = this;
    if (countdownText) StartRoutine(Countdown());
}

void RaceQuest::OnDestroy() {
    // A race ended during the countdown (the deer died, the level was left) must not keep
    // the deer frozen.
    if (Game::AnimalInput* input = frozenInput_.Get()) input->SetEnabled(true);
    frozenInput_ = nullptr;
}

engine::Routine RaceQuest::ReleasePlayer() {
    co_await engine::WaitForSeconds(FREEZE_SECONDS);
    // Looked up again after the wait, since the input may be gone by now or already released by
    // OnDestroy.
    if (Game::AnimalInput* input = frozenInput_.Get()) input->SetEnabled(true);
    frozenInput_ = nullptr;
}

void RaceQuest::ShowCount(const std::string& text, float delay) {
    countdownText->text = text;
    engine::Transform& t = countdownText->transform();
    // Zero scale hides the new text until the delayed tween starts.
    t.SetLocalScale(engine::Vec3(0));
    engine::Tween::Scale(t, 1.0f, COUNT_GROW_SECONDS).SetDelay(delay);
}

// "3" grows from 0 to 0.8 s, "2" from 1.0 to 1.8, "1" from 2.0 to 2.8 and the start word from 3.0,
// just as the deer is released; the text goes at 3.8.
engine::Routine RaceQuest::Countdown() {
    countdownText->gameObject().SetActive(true);
    Game::PlayGameSound("countdown", 1, 1);
    ShowCount("3", 0);
    co_await engine::WaitForSeconds(COUNT_GROW_SECONDS);
    // Named locals, not a braced list: temporaries of a range-for do not live safely across
    // the routine's waits.
    const std::string steps[3] = {"2", "1", Localization::LocalizationService::GetTextByKey("startRace")};
    for (int i = 0; i < 3; ++i) {
        ShowCount(steps[i], COUNT_GAP_SECONDS);
        co_await engine::WaitForSeconds(COUNT_GAP_SECONDS + COUNT_GROW_SECONDS);
    }
    countdownText->gameObject().SetActive(false);
}

// Goes by currentPlayerPointIndex, not by the argument. With three gates the third pass moves the
// index to 3, which leads to the win and makes later calls return at once.
void RaceQuest::PlayerEnter(RacePoint*) {
    if (currentPlayerPointIndex < 0 || currentPlayerPointIndex >= int(points.size())) return;
    points[currentPlayerPointIndex]->gameObject().SetActive(false);
    ++currentPlayerPointIndex;
    if (currentPlayerPointIndex < int(points.size())) {
        points[currentPlayerPointIndex]->gameObject().SetActive(true);
    } else if (Game::GameState* hub = Game::GameState::instance; hub && !decided_) {
        decided_ = true;
        hub->LevelFinished();
    }
}

void RaceQuest::ContestantArrived(RaceContestant*) {
    // A contestant still running while the win screen is up must not lose a won race.
    if (decided_) return;
    if (Game::GameState* hub = Game::GameState::instance) {
        decided_ = true;
        hub->LoseQuest();
    }
}

} // namespace Fernwick::Data::Levels
