#pragma once
// Draws the cube-up board (Box2D objects in metres) on the mini-game's canvas: each tracked
// object's image follows it relative to the board camera, UNIT canvas units to the metre,
// and is shown while the object is active; each column is drawn from its top down to the
// bottom of the view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

class TileController;

class BoardView : public engine::Component {
public:
    static constexpr float UNIT = 100;  // canvas units per metre

    engine::Transform* boardCamera = nullptr;

    void Track(engine::GameObject& object, engine::RectTransform& image);
    void TrackColumn(TileController& column, engine::RectTransform& image, float width);
    // Marks fixed to the board every `spacing` metres up a line at board x: they scroll as
    // the camera climbs, so the tower's growth shows. Hidden outside the view.
    void AddRungs(std::vector<engine::RectTransform*> marks, float x, float spacing);
    // A board point (metres) in this view's canvas space.
    engine::Vec2 ToCanvas(const engine::Vec3& world) const;

    void LateUpdate() override;

private:
    struct Item {
        engine::WeakRef<engine::GameObject> object;
        engine::RectTransform* image;
    };
    struct Column {
        engine::WeakRef<TileController> tile;
        engine::RectTransform* image;
        float width;
    };
    struct Rungs {
        std::vector<engine::RectTransform*> marks;
        float x, spacing;
    };
    std::vector<Item> items_;
    std::vector<Column> columns_;
    std::vector<Rungs> rungs_;
};

} // namespace Fernwick::Data::Levels::CubeUp
