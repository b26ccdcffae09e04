#pragma once
// One page of the tutorial: its message, the widgets it lights up, shows, hides or lifts
// above the message's dimmed background while it lasts.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Transform;
}

namespace Fernwick::Game {

class GameMessage;

class TutorialStep {
public:
    struct ImageState {
        engine::Image* image = nullptr;
        bool raycastTarget = true;
    };
    // Where a lifted widget came from, so it goes back exactly there.
    struct ChangeParent {
        engine::Transform* parent = nullptr;
        int indexInParent = 0;
        std::vector<ImageState> imageStates;
    };

    std::string shortLocalizationMessage;
    std::string localizationMessage;
    std::vector<engine::GameObject*> setActiveElements;
    std::vector<engine::GameObject*> setInActiveElements;
    engine::GameObject* objOnFirstPlane = nullptr;
    // Whether the lifted widget still takes presses.
    bool clickable = false;
    bool timeIndependent = false;
    engine::GameObject* scaleObj = nullptr;
    bool changeShortMessagePos = false;
    float shortMessageHeight = 0;
    bool changedObj = false;
    ChangeParent changed;
    GameMessage* message = nullptr;

    void StartStep(GameMessage& message);
    void EndStep();
    // Closes the message from code, as its close button would.
    void ForceInvokeButtons();

private:
    void MoveToFront();
    void Pulse();
};

} // namespace Fernwick::Game
