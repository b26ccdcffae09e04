#pragma once
// A button that plays a rewarded video and pays its own reward when the video was watched.
// Every reward button on screen hears that a video ended, so each remembers whether it was
// the one pressed: only that one pays, and once. Reusable by any screen: add it to a Button's
// object (Attach) and give it the reward with SetReward.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
}

namespace Fernwick::Ad {

class RewardVideoButton : public engine::Component {
public:
    std::function<void()> RewardAction;
    engine::Button* button = nullptr;
    bool activated = false;  // this button started the video now playing
    std::vector<RewardVideoButton*> rewardButtons;  // the buttons present when it was last enabled

    // Adds the component (and the pulse that shows when a video is ready) to an object that
    // carries a Button.
    static RewardVideoButton* Attach(engine::GameObject& buttonObject, std::function<void()> reward = nullptr);

    void SetReward(std::function<void()> action) { RewardAction = std::move(action); }
    // The click: marks this button as the one that started the video and asks for it.
    void ShowIncentivized();
    // Run on every subscribed button when a video has been watched.
    void GiveReward();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Subscription watched_;
};

} // namespace Fernwick::Ad
