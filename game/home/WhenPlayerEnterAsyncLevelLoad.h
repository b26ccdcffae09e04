#pragma once
// The entrance of an area (the deer's home): the deer walking in loads the area scene
// additively behind the loading screen; the deer coming back out lands inside this zone, and
// that entry is let pass so it does not load the area again at once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class Collider;
class GameObject;
class Image;
}

namespace Fernwick::Data::Home {

class WhenPlayerEnterAsyncLevelLoad : public engine::Component {
public:
    engine::GameObject* loading = nullptr;
    engine::Image* loadingProgress = nullptr;
    std::string sceneName;
    bool blockReturningFromLevel = false;
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

    void OnTriggerEnter(engine::Collider& other) override;
    void Load(const std::string& sceneName);

private:
    engine::Routine Follow();
};

} // namespace Fernwick::Data::Home
