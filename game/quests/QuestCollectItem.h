#pragma once
// An item the deer collects by walking into it: a popup, the item reported to the game
// state, a sound, and the item is hidden (so it counts once).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
namespace Fernwick::Game {
class PopupController;
}

namespace Fernwick::Data::Levels {

class QuestCollectItem : public engine::Component {
public:
    std::string popupString = "+1";
    // popupString is a localization key.
    bool localized = false;
    std::string itemName;
    std::string soundOnCollect;
    engine::Color popupColor = engine::Color::White();
    Game::PopupController* popupController = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Fernwick::Data::Levels
