/*
 * Finds a scene's root objects by scanning the engine's whole object list, leaving out destroyed
 * ones.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!engine_) return out;
    for (auto& o : engine_->Objects())
        if (o->scene() == this && !o->transform().parent() && !o->IsDestroyed()) out.push_back(o.get());
    return out;
}

} // namespace engine
