/*
 * Ties the sliders to the stored body shape. The first enable that finds the data loads the values
 * into the sliders and the menu body, then adds listeners that write each move to the record and
 * to the renderer.
 */
#include "game/customization/CustomizationPhenotype.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"

namespace Fernwick::Menu::Customization {

void CustomizationPhenotype::OnEnable() {
    // Keeps a later enable from adding a second set of listeners. The flag is set only once the
    // data is found, so an enable without data leaves the next one free to try.
    if (attached_) return;
    auto* root = Data::GameData::Instance();
    if (!root || !root->customiztionData) return;
    attached_ = true;
    // The live record: the save and the deer in the world read the same one.
    CustomizationData::Phenotype* p = &root->customiztionData->phenotype;
    // The row number is also the blend shape number used below, so this order must match
    // BlendShapes: row 2 is Eyes.
    const std::array<std::pair<engine::Slider*, int32_t*>, 8> rows = {{{bellySlider, &p->belly},
                                                                         {neckSlider, &p->neck},
                                                                         {eyesSlider, &p->eyes},
                                                                         {earsSlider, &p->ears},
                                                                         {face1Slider, &p->face1},
                                                                         {face2Slider, &p->face2},
                                                                         {feetSlider, &p->feet},
                                                                         {tailSlider, &p->tail}}};
    for (auto& [slider, field] : rows)
        if (slider) slider->SetValueWithoutNotify(float(*field));
    PlayerCustomization::SetAllBlendShapes(*p, customizationSMR);
    for (int shape = 0; shape < 8; ++shape) {
        auto* slider = rows[size_t(shape)].first;
        auto* field = rows[size_t(shape)].second;
        if (!slider) continue;
        // field and shape are captured by value because rows is gone when the listener runs. The
        // pointer leads into the live record, which must outlive the listener. A move to 42.9
        // stores 42 and shows 42.
        slider->onValueChanged.AddListener([this, field, shape](float v) {
            *field = int32_t(v);  // toward zero
            if (customizationSMR) customizationSMR->SetBlendShapeWeight(shape, float(*field));
        });
    }
}

} // namespace Fernwick::Menu::Customization
