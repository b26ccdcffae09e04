#pragma once
// The home's improvement spots' shared interface: the buy panel shown while the deer stands
// at an unbuilt spot, the line that names a built one's bonus, the purchase, and the
// one-time home tutorial message.
#include "engine/core/Component.h"
#include "game/home/HomeData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
namespace Fernwick::Game {
class GUITextFadeOut;
}

namespace Fernwick::Data::Home {

class ImprovementObject;

class ImprovementController : public engine::Component {
public:
    static constexpr float TUTOR_SHOW_SECONDS = 1.0f;
    static constexpr float TUTOR_UNBLOCK_SECONDS = 1.5f;

    engine::Button* buyButton = nullptr;
    engine::Text* improvementNameText = nullptr;
    engine::Text* improvementStatsText = nullptr;
    engine::Text* improvementPriceText = nullptr;
    Game::GUITextFadeOut* message = nullptr;
    engine::GameObject* homeTutorMessage = nullptr;
    engine::Text* homeTutorText = nullptr;
    engine::Button* closeTutorButton = nullptr;
    bool blockTutor = false;

    void Start() override;

    void ShowImprovement(HomeData::Improvement* improvement, ImprovementObject* improvementObj);
    void HideImprovement(HomeData::Improvement* improvement);

private:
    void Buy(HomeData::Improvement* improvement, ImprovementObject* improvementObj);
    void CloseTutor();
    void Write(const std::string& text);
    engine::Routine ShowTutor();
    engine::Routine Unblock();
};

} // namespace Fernwick::Data::Home
