#pragma once
// One row of the achievements panel: picture, title, description, progress or check mark, and
// for a reached, unclaimed achievement the reward on a button that pays it once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace Fernwick::Data::Achievement {

class Achievement;
class AchievementController;

class AchievementInfo : public engine::Component {
public:
    static constexpr const char* ROW_PREFIX = "AchievementRow_";
    static constexpr const char* CLAIM_BUTTON_PREFIX = "AchievementClaimButton_";

    // Set in the template.
    engine::Image* avatar = nullptr;
    engine::Text* achiveName = nullptr;
    engine::Text* description = nullptr;
    engine::Text* currentValuesText = nullptr;
    engine::GameObject* checkMark = nullptr;
    engine::Button* achieveButton = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Color buttonColorWhenNotAcquiredAchieve{0.95f, 0.75f, 0.2f, 1};
    engine::GameObject* rewardGO = nullptr;
    engine::Text* rewardText = nullptr;

    // Set by Setup.
    AchievementController* controller = nullptr;

    void Setup(AchievementController* controller, Achievement* achieve);
    // Pays a reached, unclaimed achievement's reward and marks it claimed; false (nothing paid)
    // otherwise. The save follows at once.
    static bool Claim(Achievement& achievement);

private:
    void OnClaim();

    Achievement* achievement_ = nullptr;
};

} // namespace Fernwick::Data::Achievement
