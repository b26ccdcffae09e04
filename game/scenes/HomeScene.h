#pragma once
// The deer's home: the area scene "home" (improvement spots, the buy panel, the tutorial
// message, the arrival point and the exit), built away from the world so the two never
// overlap, and its entrance beside the house at the start clearing.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Scene;
}

namespace Fernwick::Game {

struct LoadingScreenParts;

inline constexpr const char* HOME_SCENE = "home";
// Well outside the world's square, on flat ground of its own.
inline const engine::Vec3 HOME_ORIGIN{1000, 0, 0};

void BuildHomeScene(engine::Scene& scene);
void RegisterHomeScene(engine::Engine& engine);
// The entrance zone in front of the house at `house` turned by `yawDegrees`.
void BuildHomeEntrance(engine::Engine& eng, const engine::Vec3& house, float yawDegrees,
                       const LoadingScreenParts& loadingScreen);

} // namespace Fernwick::Game
