#pragma once
// The body-shape panel: eight sliders edit the live phenotype of CustomizationData (there is
// no slider for the deer belly) and show each change on the menu's body at once.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class SkinnedMeshRenderer;
class Slider;
} // namespace engine

namespace Fernwick::Menu::Customization {

class CustomizationPhenotype : public engine::Component {
public:
    enum class BlendShapes : int32_t { Belly = 0, Neck, Eyes, Ears, Face1, Face2, Feet, Tail, DeerBelly };

    engine::Slider* bellySlider = nullptr;
    engine::Slider* neckSlider = nullptr;
    engine::Slider* eyesSlider = nullptr;
    engine::Slider* earsSlider = nullptr;
    engine::Slider* face1Slider = nullptr;
    engine::Slider* face2Slider = nullptr;
    engine::Slider* feetSlider = nullptr;
    engine::Slider* tailSlider = nullptr;
    engine::SkinnedMeshRenderer* customizationSMR = nullptr;

    void OnEnable() override;

private:
    bool attached_ = false;
};

} // namespace Fernwick::Menu::Customization
