#pragma once
// The deer's home: the area scene "home" (improvement spots, the buy panel, the tutorial
// message, the arrival point and the exit), built away from the world so the two never
// overlap, and its entrance beside the house at the start clearing.
#include "engine/core/Math.h"
#include "game/home/HomeData.h"

namespace engine {
class Engine;
class Scene;
}

namespace Fernwick::Game {

struct LoadingScreenParts;

inline constexpr const char* HOME_SCENE = Data::Home::HOME_SCENE;
// Well outside the world's square, on flat ground of its own.
inline const engine::Vec3 HOME_ORIGIN{1000, 0, 0};

void BuildHomeScene(engine::Scene& scene);
void RegisterHomeScene(engine::Engine& engine);
// Where the door of a house turned by `yawDegrees` is, from the house's position.
engine::Vec3 HomeDoorOffset(float yawDegrees);
// The entrance zone at the door (on the ground), facing out.
void BuildHomeEntrance(engine::Engine& eng, const engine::Vec3& door, float yawDegrees,
                       const LoadingScreenParts& loadingScreen);

} // namespace Fernwick::Game
