#pragma once
namespace engine {
class Transform;
}

namespace Fernwick::Game {

// The transform of the scene's main camera (the active object tagged "MainCamera"), or null.
engine::Transform* MainCameraTransform();

} // namespace Fernwick::Game
