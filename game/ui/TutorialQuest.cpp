/*
 * Ties the lessons to a quest at both ends. Begin starts the quest while the tutorial is due;
 * TutorialQuestFinish then listens to the lessons and ends the quest, either as won through
 * LevelFinished or unpaid through Abandon. Both ways out share ended_: whichever comes first sets
 * it, and the later one does nothing.
 */
#include "game/ui/TutorialQuest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"
#include "game/ui/Tutorial.h"

namespace Fernwick::Game {

namespace {
Data::Levels::QuestController* Quests() {
    return GameState::instance ? GameState::instance->questController : nullptr;
}
// A current quest that givers do not offer is taken to be the tutorial quest.
bool TutorialQuestRuns() {
    auto* quests = Quests();
    return quests && quests->currentQuest && !quests->currentQuest->OfferedByGivers();
}
} // namespace

void TutorialQuestStart::Start() {
    if (Tutorial::Due()) Begin();
}

bool TutorialQuestStart::Begin() {
    if (!Tutorial::Due()) return false;
    // Already running counts as success, so a second call does not start the quest twice.
    if (TutorialQuestRuns()) return true;
    auto* quests = Quests();
    if (!quests) {
        engine::Log::Error("Tutorial: no quest controller in the scene; the tutorial is not shown");
        return false;
    }
    return quests->StartTutorialQuest();
}

void TutorialQuestFinish::OnEnable() {
    if (tutorial && !subscribed_) {
        tutorial->Finished.AddListener(this, &TutorialQuestFinish::OnTutorialFinished);
        subscribed_ = true;
    }
}

void TutorialQuestFinish::Start() { StartRoutine(CheckStarted()); }

engine::Routine TutorialQuestFinish::CheckStarted() {
    // The lessons begin in their own Start.
    co_await engine::NextFrame();
    if (!tutorial || !tutorial->running()) Abandon("its lessons did not start");
}

void TutorialQuestFinish::OnDisable() {
    if (subscribed_ && tutorial) tutorial->Finished.RemoveListener(this, &TutorialQuestFinish::OnTutorialFinished);
    subscribed_ = false;
    // Destroyed with the quest's end is the normal way out; switched off while the quest
    // still waits for it is not.
    if (!IsDestroyed()) Abandon("its lessons were switched off");
}

void TutorialQuestFinish::OnTutorialFinished() {
    if (ended_) return;
    ended_ = true;
    if (!TutorialQuestRuns()) return;
    if (GameState* hub = GameState::instance) hub->LevelFinished();
}

void TutorialQuestFinish::Abandon(const char* why) {
    if (ended_) return;
    // Set before the quest is finished: should that switch this component off, the Abandon call
    // from OnDisable returns at once.
    ended_ = true;
    if (!TutorialQuestRuns()) return;
    engine::Log::Warning(std::string("Tutorial quest: ") + why + "; the quest ends unpaid");
    Quests()->FinishQuest();
}

} // namespace Fernwick::Game
