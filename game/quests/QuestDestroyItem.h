#pragma once
// An item the deer breaks with the quest's destroyer (tag "Destroyer"): counted once, then
// flung by a body added at that moment and hidden 3 s later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Rigidbody;
}
namespace Fernwick::Game {
class PopupController;
}

namespace Fernwick::Data::Levels {

class QuestDestroyItem : public engine::Component {
public:
    static constexpr const char* DESTROYER_TAG = "Destroyer";
    static constexpr float FLING_IMPULSE = 20;  // N·s
    static constexpr float HIDE_AFTER = 3;      // scaled seconds

    bool showPopup = true;
    std::string itemName;
    std::string soundOnCollect;
    engine::Color popupColor = engine::Color::White();
    Game::PopupController* popupController = nullptr;
    bool destroyed = false;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine HideLater(engine::WeakRef<engine::Rigidbody> body);
};

} // namespace Fernwick::Data::Levels
