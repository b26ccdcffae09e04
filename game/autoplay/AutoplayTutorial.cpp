#include "game/autoplay/AutoplayTutorial.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/ui/GameMessage.h"
#include "game/ui/Tutorial.h"

namespace Fernwick::Game {

namespace {
// The steps that wait for the stick, a bite and a jump; the rest wait for the message's button.
constexpr int kDragStep = 0, kBiteStep = 1, kJumpStep = 2;
// The steps that wait for the family screen to be opened, then closed.
constexpr int kFamilyOpenStep = 6, kFamilyCloseStep = 7;

bool CentreOf(const char* name, engine::Vec2& at) {
    engine::GameObject* go = engine::Engine::Current().Find(name);
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    at = rt->screenRect().center();
    return true;
}
} // namespace

void AutoplayTutorial::ReleasePointer() {
    if (!pressed_) return;
    engine::EventSystem::Get().ReleaseAt(pointer_);
    pressed_ = false;
    heldFrames_ = 0;
}

bool AutoplayTutorial::Tap(const char* widget) {
    if (pressed_) {
        // Held long enough for the world to see the press.
        if (++heldFrames_ >= 3) ReleasePointer();
        return true;
    }
    if (frames_ % 20 != 0 || !CentreOf(widget, pointer_)) return false;
    engine::EventSystem::Get().PressAt(pointer_);
    pressed_ = true;
    return true;
}

bool AutoplayTutorial::DragStick() {
    engine::Vec2 centre;
    if (!CentreOf("MobileSingleStickControl", centre)) return false;
    if (!pressed_) {
        pointer_ = centre;
        engine::EventSystem::Get().PressAt(pointer_);
        pressed_ = true;
        return true;
    }
    // Round the stick's rim, as a thumb circling to look about.
    float a = float(++heldFrames_) * 0.15f;
    pointer_ = centre + engine::Vec2(std::cos(a), std::sin(a)) * 60.0f;
    engine::EventSystem::Get().DragTo(pointer_);
    if (heldFrames_ > 90) ReleasePointer();
    return true;
}

bool AutoplayTutorial::Step(Autoplay& autoplay) {
    ++frames_;
    auto* tutorial = engine::Engine::Current().FindObjectOfType<Tutorial>();
    if (!tutorial || !tutorial->running()) {
        ReleasePointer();
        return false;
    }
    GameMessage* message = tutorial->message;
    bool shown = message && message->messageObject && message->messageObject->activeInHierarchy();
    if (shown) {
        ReleasePointer();
        // A moment to read, then on.
        if (frames_ % 30 == 0) autoplay.Click("MessageCloseButton");
        return true;
    }
    // The open family screen pauses the game: its close button is the step's answer.
    if (tutorial->stepNum == kFamilyOpenStep || tutorial->stepNum == kFamilyCloseStep) {
        ReleasePointer();
        if (frames_ % 30 == 0)
            autoplay.Click(tutorial->stepNum == kFamilyOpenStep ? "FamilyButton" : "FamilyCloseButton");
        return true;
    }
    if (engine::Time::timeScale() <= 0) return false;  // another window: the usual answers
    switch (tutorial->stepNum) {
    case kDragStep: DragStick(); break;
    case kBiteStep: Tap("AttackButton"); break;
    case kJumpStep: Tap("JumpButton"); break;
    default: ReleasePointer(); break;
    }
    return true;
}

} // namespace Fernwick::Game
