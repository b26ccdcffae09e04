#pragma once
// The achievements panel: one row per achievement, in list order. It announces every newly
// completed achievement (badge on the open button, a notice, a pulse of the button) and pauses
// the game while it is open. Claiming happens on a row (AchievementInfo).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}
namespace Fernwick::Game {
class GameTimeController;
class GUITextFadeOut;
}

namespace Fernwick::Data::Achievement {

class Achievement;
class AchievementData;
class AchievementInfo;

class AchievementController : public engine::Component {
public:
    static constexpr const char* DEFAULT_ROW_TEMPLATE = "AchievementRow";

    // Scene data.
    Game::GUITextFadeOut* message = nullptr;
    engine::Transform* rectAchievement = nullptr;  // scaled in when the panel opens
    std::string achievementElementPrefab = DEFAULT_ROW_TEMPLATE;
    engine::GameObject* achievementGameobject = nullptr;  // the panel's root
    engine::Transform* container = nullptr;              // parent of the rows
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    Game::GameTimeController* time = nullptr;  // none in scenes that never pause (the menu)
    engine::GameObject* newAchievementAlarm = nullptr;  // badge: something new to look at

    // Set at start-up.
    AchievementData* data = nullptr;
    std::vector<engine::WeakRef<AchievementInfo>> achievementElements;

    // Rebuilds the rows; only while the panel is shown.
    void FillContainerWithData();
    void Refresh() { FillContainerWithData(); }
    void Open();
    void Close();
    // The handler of every achievement's Achieved.
    void Announce(Achievement* achievement);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::vector<engine::Subscription> achieved_;
    engine::WeakRef<engine::Button> openWired_;
    engine::WeakRef<engine::Button> closeWired_;
    int openListener_ = 0;
    int closeListener_ = 0;
    bool started_ = false;
};

} // namespace Fernwick::Data::Achievement
