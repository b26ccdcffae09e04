#pragma once
// The world map: a top-down camera renders the world into a picture inside a scroll view.
// Opening it (the map button or M) pauses the level, centres the view on the deer and turns the
// markers to face the map camera; closing (the close button, M, Escape) resumes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Transform;
}

namespace Fernwick::Game {

class GameTimeController;

class MapController : public engine::Component {
public:
    static constexpr float OPEN_SCALE = 0.85f;
    static constexpr float OPEN_SECONDS = 0.5f;  // real time: the game is paused

    engine::Camera* renderCamera = nullptr;
    engine::GameObject* mapGameobject = nullptr;
    engine::RectTransform* mapRect = nullptr;
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    GameTimeController* time = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* skrollView = nullptr;
    engine::Transform* player = nullptr;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }
    // Scrolls so the deer sits at the centre of the view.
    void AlignWithPlayer();
    // The content position that centres screen point (sx, sy) of a w×h camera, for content
    // cw×ch in a view vw×vh.
    static engine::Vec2 ContentPositionFor(engine::Vec2 screen, engine::Vec2 cameraPixels, engine::Vec2 contentSize,
                                           engine::Vec2 viewSize);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine TurnMarkersNextFrame();

    bool open_ = false;
    engine::WeakRef<engine::Button> wiredOpen_, wiredClose_;
};

} // namespace Fernwick::Game
