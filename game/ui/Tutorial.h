#pragma once
// The first play's lessons: a fixed sequence of message steps, each waiting for the action it
// teaches (drag the stick, bite, jump, open and close a menu, or read and press on). When the
// last step ends the tutorial is marked done in the customization data and everything is
// saved; quitting before that starts it again from the first step at the next level start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/ui/TutorialStep.h"

namespace engine {
class Button;
class RectTransform;
}

namespace Fernwick::Game {

class GameMessage;

class Tutorial : public engine::Component {
public:
    // Knob path, in canvas units, that counts as having learned to walk.
    static constexpr float DRAG_DISTANCE = 25;

    GameMessage* message = nullptr;
    engine::RectTransform* joystickDragGesture = nullptr;
    engine::Button* nextStepButton = nullptr;
    engine::Button* nextStepButton2 = nullptr;
    // Without them the two family steps are left out.
    engine::Button* familyButton = nullptr;
    engine::Button* familyCloseButton = nullptr;
    std::vector<TutorialStep> tutorialSteps;
    std::vector<TutorialStep> tutorialWebSteps;
    int stepNum = 0;
    bool clicked = false;

    // After the last step was saved as done.
    engine::Event<> Finished;

    void StartTutorial();
    bool running() const { return running_; }
    // Whether the level start should begin the sequence: the first-launch menu is behind the
    // player and the tutorial is not done yet.
    static bool Due();
    // Not yet done in this save (the first-launch menu may still lie before it): no
    // interstitial ad should interrupt a player who has not learned the controls.
    static bool Pending();

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine MobileSequence();
    engine::Routine WaitForDrag();
    engine::Routine WaitForButtonDown(const char* button);
    engine::Routine WaitForClick();
    void NextStep();
    void Finish();
    void OnClicked() { clicked = true; }
    void ClearNextStepHandlers();
    // The player's actions count only in play, not while a window covers the world.
    bool InPlay() const;

    bool running_ = false;
    int nextIds_[2] = {-1, -1};
};

} // namespace Fernwick::Game
