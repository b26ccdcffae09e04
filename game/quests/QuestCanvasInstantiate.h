#pragma once
// A screen panel with one button that places things on the ground beside the deer (seeds
// to plant, say) and counts an item for each press. Shown while the deer stands in its
// zone (QuestOnTriggerActivateObject).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
class Transform;
}

namespace Fernwick::Data::Levels {

class QuestCanvasInstantiate : public engine::Component {
public:
    static constexpr float RAY_LENGTH = 20;

    std::string soundOnInstantiate;
    uint32_t mask = 0;  // the ground's layers
    std::string itemName;
    std::string localizationText;  // key of the button's caption
    std::string instantiateObj;    // template name, "" for none
    std::vector<std::string> instantiateRandomObj;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Transform* player = nullptr;

    // Shows or hides the panel's own object.
    void ActivateCanvas(bool activate);
    // The button's action.
    void Place();

    void Start() override;
};

} // namespace Fernwick::Data::Levels
