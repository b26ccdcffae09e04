#include "game/home/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace Fernwick::Data::Levels {

void SceneLoader::Load(const std::string& sceneName) {
    if (loading) loading->SetActive(true);
    asyncLevelLoad = gameObject().engine().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress);
    StartRoutine(Follow());
}

engine::Routine SceneLoader::Follow() {
    // The loading screen stays up: it goes away with the scene it belongs to.
    while (asyncLevelLoad && !asyncLevelLoad->isDone) {
        if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress);
        co_await engine::NextFrame();
    }
}

} // namespace Fernwick::Data::Levels
