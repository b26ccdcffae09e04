#pragma once
// The short "an ad is coming" countdown before an interstitial: the game freezes for three
// beats of 0.9 real seconds, then the time scale goes back to what it was and the ad shows.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}
namespace Fernwick::Game {
class GameTimeController;
}

namespace Fernwick::Ad {

class AdBreakScreen : public engine::Component {
public:
    static constexpr float STEP = 0.9f;  // real seconds per countdown beat

    engine::GameObject* window = nullptr;
    engine::Text* showAdWarningText = nullptr;
    engine::Text* countdownText = nullptr;
    Game::GameTimeController* timeController = nullptr;  // kept for the scene data; unused

    // Runs the countdown, then showAd. A request while one runs is dropped.
    void Show(std::function<void()> showAd);
    bool Running() const { return running_; }

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(std::function<void()> showAd);
    bool running_ = false;
    float foundScale_ = 1;
};

} // namespace Fernwick::Ad
