#pragma once
// The loading screen every scene switch shows: a full-screen panel above everything with a
// bar filled by the load's progress. Built hidden.
namespace engine {
class Engine;
class GameObject;
class Image;
}

namespace Fernwick::Game {

struct LoadingScreenParts {
    engine::GameObject* loading = nullptr;
    engine::Image* bar = nullptr;
};

LoadingScreenParts BuildLoadingScreen(engine::Engine& eng);

} // namespace Fernwick::Game
