#pragma once
// The table camera's framing: each frame it fits the table's rectangle into the play
// field's screen rectangle (keeping its shape) and keeps every target ring over its spot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}

namespace Fernwick::Data::Levels::MiniGamePinball {

class TableView : public engine::Component {
public:
    // Metres in front of the table. Far, because see-through pictures are drawn farthest
    // first by their distance from the camera: from here a picture's place on the table moves
    // that distance by under 2 cm, so the table's layers (a tenth of a metre apart in depth)
    // keep their order.
    static constexpr float CAMERA_DISTANCE = 1000;

    engine::Camera* cameraGame = nullptr;
    engine::RectTransform* field = nullptr;   // where on screen the table shows
    engine::RectTransform* points = nullptr;  // the target rings' parent
    engine::Transform* table = nullptr;
    engine::Vec2 centre{0};  // the table's rectangle, metres in its own frame
    engine::Vec2 size{1};

    // Pixels per metre at the last fit.
    float scale() const { return scale_; }
    // Where a point of the table is on screen at the last fit.
    engine::Vec2 ScreenOf(engine::Vec2 tablePoint) const;

    void LateUpdate() override;
    void Fit();

private:
    float scale_ = 1;
    engine::Vec2 screenCentre_{0};
    engine::Vec2 viewCentre_{0};  // the table point at the screen's centre
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
