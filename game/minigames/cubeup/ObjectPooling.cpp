/*
 * Fills each pool to its size and lends objects by their active flag: a caller activates what Get
 * returns and deactivates it to give it back.
 */
#include "game/minigames/cubeup/ObjectPooling.h"

#include "engine/core/GameObject.h"

namespace Fernwick::Data::Levels::CubeUp {

void ObjectPooling::Setup() {
    for (int i = int(coins_.size()); i < count; ++i) Make(coins_, coins);
    for (int i = int(slowDowns_.size()); i < count; ++i) Make(slowDowns_, slowDown);
    for (int i = int(texts_.size()); i < textCount; ++i) Make(texts_, text);
}

engine::GameObject* ObjectPooling::Make(List& list, const Maker& maker) {
    engine::GameObject* go = maker ? maker() : nullptr;
    if (!go) return nullptr;
    go->SetActive(false);
    list.emplace_back(go);
    return go;
}

engine::GameObject* ObjectPooling::Get(List& list, const Maker& maker) {
    for (const auto& ref : list)
        if (engine::GameObject* go = ref.Get(); go && !go->IsDestroyed() && !go->activeSelf()) return go;
    // With nothing hidden the pool grows by one; the new object stays in the list for later calls.
    return Make(list, maker);
}

} // namespace Fernwick::Data::Levels::CubeUp
