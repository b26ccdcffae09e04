/*
 * Runs the lessons as one coroutine that shows a step, waits for the player's action, pauses
 * briefly and moves on. stepNum says which entry of tutorialSteps is current, and button handlers
 * report a press through the shared clicked flag. StartTutorial checks the message window and the
 * number of steps first; the sequence then uses both without further tests. Finish saves the
 * result before it tells the listeners.
 */
#include "game/ui/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Controls.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/GameMessage.h"

namespace Fernwick::Game {

namespace {
// Steps by index: 0 walk, 1 bite, 2 jump, 3 to 5 read, 6 and 7 the family screen, 8 to 11 read.
// MobileSequence has this order built in, so a new step means changing both.
constexpr int kMobileSteps = 12;
constexpr int kAfterFamilyStep = 8;

Menu::Customization::CustomizationData* Customization() {
    auto* root = Data::GameData::Instance();
    return root ? root->customiztionData.get() : nullptr;
}
} // namespace

bool Tutorial::Pending() {
    auto* data = Customization();
    return data && data->showTutorial;
}

bool Tutorial::Due() {
    auto* data = Customization();
    return data && !data->firstLaunch && data->showTutorial;
}

void Tutorial::Start() {
    if (Due()) StartTutorial();
}

void Tutorial::OnDisable() {
    // The routine stops with the object; a lifted widget goes back where it was.
    if (running_ && stepNum >= 0 && stepNum < int(tutorialSteps.size())) tutorialSteps[size_t(stepNum)].EndStep();
    running_ = false;
}

void Tutorial::StartTutorial() {
    if (running_) return;
    if (!message) {
        engine::Log::Error("Tutorial '" + name() + "' has no message window: it does not start");
        return;
    }
    if (int(tutorialSteps.size()) != kMobileSteps) {
        engine::Log::Error("Tutorial '" + name() + "' has " + std::to_string(tutorialSteps.size()) + " steps instead of " +
                           std::to_string(kMobileSteps) + ": it does not start");
        return;
    }
    running_ = true;
    StartRoutine(MobileSequence());
}

bool Tutorial::InPlay() const {
    bool covered = message && message->messageObject && message->messageObject->activeInHierarchy();
    return !covered && engine::Time::timeScale() > 0;
}

// The old step ends first, so a widget it lifted is back in its place before the next step records
// where its own widget sits. The caller must know that a next step exists: the index is not
// checked here.
void Tutorial::NextStep() {
    tutorialSteps[size_t(stepNum)].EndStep();
    ++stepNum;
    tutorialSteps[size_t(stepNum)].StartStep(*message);
}

// An id of -1 means no handler is attached. Only the ids kept here are removed, so other listeners
// on these buttons stay.
void Tutorial::ClearNextStepHandlers() {
    engine::Button* buttons[] = {nextStepButton, nextStepButton2};
    for (int i = 0; i < 2; ++i) {
        if (buttons[i] && nextIds_[i] >= 0) buttons[i]->onClick.RemoveListener(nextIds_[i]);
        nextIds_[i] = -1;
    }
}

// Either button ends the wait. The flag is cleared first, so a press made during the pause after
// the previous step does not count for this one.
engine::Routine Tutorial::WaitForClick() {
    clicked = false;
    // One handler per button at a time, so one press never counts twice.
    ClearNextStepHandlers();
    engine::Button* buttons[] = {nextStepButton, nextStepButton2};
    for (int i = 0; i < 2; ++i)
        if (buttons[i]) nextIds_[i] = buttons[i]->onClick.AddListener([this] { OnClicked(); });
    co_await engine::WaitUntil([this] { return clicked; });
}

// Adds up the length of the knob's path, not its distance from the start, so small moves back and
// forth count too. With the knob at rest or absent the axes add to the path instead: a full push
// on one axis gives 25 units a second and is enough after about one second, on both axes after
// half of that.
engine::Routine Tutorial::WaitForDrag() {
    if (!joystickDragGesture) {
        engine::Log::Warning("Tutorial '" + name() + "' has no stick knob: walking counts from the movement axes");
    }
    auto knobAt = [this] {
        return joystickDragGesture ? engine::Vec2(joystickDragGesture->transform().localPosition()) : engine::Vec2(0);
    };
    engine::Vec2 last = knobAt();
    float path = 0;
    while (path < DRAG_DISTANCE) {
        co_await engine::NextFrame();
        engine::Vec2 now = knobAt();
        if (InPlay()) {
            path += glm::length(now - last);
            // A keyboard or game-controller player walks without the on-screen stick.
            if (!joystickDragGesture || glm::length(now) < 1e-3f)
                path += (std::abs(engine::Input::GetAxis("Horizontal")) + std::abs(engine::Input::GetAxis("Vertical"))) *
                        engine::Time::deltaTime() * DRAG_DISTANCE;
        }
        // Updated out of play as well, so knob travel under a window is not added once play
        // resumes.
        last = now;
    }
}

engine::Routine Tutorial::WaitForButtonDown(const char* button) {
    co_await engine::WaitUntil([this, button] { return InPlay() && engine::Input::GetButtonDown(button); });
}

engine::Routine Tutorial::MobileSequence() {
    co_await engine::WaitForSeconds(1);
    stepNum = 0;
    clicked = false;
    tutorialSteps[0].StartStep(*message);

    co_await WaitForDrag();
    co_await engine::WaitForSeconds(1);

    NextStep();  // bite
    co_await WaitForButtonDown(Controls::BITE);
    co_await engine::WaitForSeconds(1);

    NextStep();  // jump
    co_await WaitForButtonDown(Controls::JUMP);
    co_await engine::WaitForSeconds(1);

    for (int i = 0; i < 3; ++i) {  // steps 3 to 5: read and press on
        NextStep();
        co_await WaitForClick();
        co_await engine::WaitForSeconds(0.3f);
    }

    if (familyButton && familyCloseButton) {
        NextStep();  // open the family screen
        clicked = false;
        // Only the tutorial's own handlers go: the message must still close, or the family
        // button under it could never be pressed.
        ClearNextStepHandlers();
        int openId = familyButton->onClick.AddListener([this] { OnClicked(); });
        co_await engine::WaitUntil([this] { return clicked; });

        NextStep();  // close it again
        clicked = false;
        // The open handler must go before the wait for closing, or another press on the family
        // button would count as closing the screen.
        familyButton->onClick.RemoveListener(openId);
        int closeId = familyCloseButton->onClick.AddListener([this] { OnClicked(); });
        co_await engine::WaitUntil([this] { return clicked; });
        co_await engine::WaitForSeconds(0.3f);
        familyCloseButton->onClick.RemoveListener(closeId);
        NextStep();
    } else {
        // No family screen in this scene: its two steps are left out.
        tutorialSteps[size_t(stepNum)].EndStep();
        // Goes from step 5 straight to 8; NextStep would show step 6 here.
        stepNum = kAfterFamilyStep;
        tutorialSteps[size_t(stepNum)].StartStep(*message);
    }
    co_await WaitForClick();
    co_await engine::WaitForSeconds(0.3f);

    for (int i = 0; i < 3; ++i) {  // steps 9 to 11
        NextStep();
        co_await WaitForClick();
        co_await engine::WaitForSeconds(0.3f);
    }
    Finish();
}

// The tutorial is marked done and saved before Finished is raised, so listeners find running, Due
// and Pending already false.
void Tutorial::Finish() {
    tutorialSteps[size_t(stepNum)].EndStep();
    ClearNextStepHandlers();
    running_ = false;
    if (auto* data = Customization()) data->showTutorial = false;
    if (auto* root = Data::GameData::Instance(); root && root->saveData) root->saveData->Save();
    engine::Log::Info("Tutorial done at " + std::to_string(engine::Time::timeSinceLevelLoad()) + " s");
    Finished.Raise();
}

} // namespace Fernwick::Game
