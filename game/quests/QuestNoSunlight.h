#pragma once
// Night for the length of a quest: the ambient light, the sky's atmosphere and the water's
// horizon are darkened while enabled and put back when disabled (also at quest end).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Fernwick::Data::Levels {

class QuestNoSunlight : public engine::Component {
public:
    static constexpr const char* ATMOSPHERE = "_AtmosphereThickness";
    static constexpr const char* HORIZON = "_HorizonColor";

    engine::Color noLightAmbientColor{0.05f, 0.06f, 0.12f, 1};
    engine::Color startAmbientColor;
    float noLightAtmosphereThickness = 0.1f;
    float startAtmosphereThickness = 1;
    engine::MaterialPtr waterMaterial;
    engine::Color waterColor;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::MaterialPtr sky_;
    bool darkened_ = false;
};

} // namespace Fernwick::Data::Levels
