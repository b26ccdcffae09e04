#pragma once
// The tutorial runs as a quest of its own, so that nothing else is offered meanwhile: the game
// starts it (at the level start while the tutorial is due, or when the first-launch menu is
// done), and its world content, the lessons themselves, ends it when the last step is saved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {

class Tutorial;

// On the world scene: starts the tutorial quest at the level start while it is due.
class TutorialQuestStart : public engine::Component {
public:
    void Start() override;
    // Starts the tutorial quest in the current scene; false (logged) when it cannot run.
    static bool Begin();
};

// On the tutorial quest's content, beside its lessons: their end wins the quest (the level-end
// screen pays it). Lessons that cannot start, or are switched off half-way, end the quest
// unpaid, so the world never stays without quests; the tutorial is then still to be shown.
class TutorialQuestFinish : public engine::Component {
public:
    Tutorial* tutorial = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTutorialFinished();
    void Abandon(const char* why);
    engine::Routine CheckStarted();

    bool subscribed_ = false;
    bool ended_ = false;
};

} // namespace Fernwick::Game
