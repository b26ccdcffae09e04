/*
 * Runs the round by joining trigger, spawner and labels. Init makes this game the trigger's
 * listener and shows a zero count, and StartMiniGame then sets the countdown and the spawner going
 * side by side. Each body the trigger reports comes back through OnEnter as one catch.
 */
#include "game/minigames/catchitems/MiniGameCatchItems.h"

#include "engine/core/GameObject.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/catchitems/MiniGameCatchItemsUI.h"
#include "game/minigames/catchitems/MiniGameSpawner.h"
#include "game/minigames/catchitems/SpawnedObject.h"
#include "game/minigames/catchitems/TriggerCallback.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void MiniGameCatchItems::Init() {
    if (trigger) trigger->Init(this);
    currentCorrectTargets = 0;
    if (minigameUI) minigameUI->Init(this, timeToFinish);
}

void MiniGameCatchItems::StartMiniGame() {
    StartRoutine(CountdownSeconds(
        currentTime, timeToFinish, [this](float t) { if (minigameUI) minigameUI->RefreshTimer(t); },
        [this] { GameLose(); }));
    if (spawner) spawner->Init();
}

void MiniGameCatchItems::OnEnter(engine::GameObject& obj) {
    ++currentCorrectTargets;
    if (minigameUI) minigameUI->RefreshTargetsInfo();
    // With a goal of 10, the tenth catch wins.
    if (currentCorrectTargets >= needCorrectTargets) GameFinished();
    PlayVaried("chpok");
    // Removed through the spawner, which also takes it off its live list and so makes room for
    // another.
    if (spawner)
        if (auto* item = obj.GetComponent<SpawnedObject>()) spawner->DestroyObj(item);
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
