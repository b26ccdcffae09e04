#pragma once
// Switches the whole scene behind a loading screen whose bar shows the load's progress.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
class Image;
}

namespace Fernwick::Data::Levels {

class SceneLoader : public engine::Component {
public:
    engine::GameObject* loading = nullptr;
    engine::Image* loadingProgress = nullptr;
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

    void Load(const std::string& sceneName);

private:
    engine::Routine Follow();
};

} // namespace Fernwick::Data::Levels
