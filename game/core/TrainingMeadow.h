#pragma once
// The rules of the boar's training meadow: count the practice targets knocked down, bring the
// boar back to its start when its health is gone, and leave for the main menu on Escape
// (or the gamepad's back button) or the menu button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}
namespace Fernwick::Data::Levels {
class SceneLoader;
}

namespace Fernwick::Game {

class Character;
class IDamagable;

class TrainingMeadow : public engine::Component {
public:
    static constexpr float RESPAWN_SECONDS = 3;
    static constexpr float POPUP_SECONDS = 1.5f;

    Character* character = nullptr;
    std::vector<IDamagable*> targets;
    engine::Text* counterText = nullptr;
    engine::Text* healthText = nullptr;
    engine::Button* menuButton = nullptr;
    Data::Levels::SceneLoader* loader = nullptr;
    std::string menuScene = "menu";

    int knockdowns() const { return knockdowns_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LeaveForMenu();
    void Show();
    void ShowKnockdown(const engine::Vec3& at);
    engine::Routine Respawn();

    std::vector<bool> down_;
    engine::Vec3 start_{0};
    engine::Quat startRotation_{1, 0, 0, 0};
    int knockdowns_ = 0;
    int shownKnockdowns_ = -1, shownHealth_ = -1;
    bool respawning_ = false;
    bool leaving_ = false;
    engine::WeakRef<engine::Button> wiredMenu_;
};

} // namespace Fernwick::Game
