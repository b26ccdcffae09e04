/*
 * Lets each part of the game reach its siblings without wiring: an accessor climbs to the topmost
 * parent, searches down from there and remembers what it found. It also gives the needle and the
 * dot one shared space in which their positions can be compared.
 */
#include "game/minigames/stoplock/LockGameHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/minigames/stoplock/ColorManager.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/GameManager.h"
#include "game/minigames/stoplock/Player.h"
#include "game/minigames/stoplock/SoundManager.h"

namespace Fernwick::Data::Levels::StopTheLock {

// A failed search leaves the cache null, so the next call searches again.
template <class T> T* LockGameHelper::Find(T*& cache) {
    if (cache) return cache;
    // Searched inside this mini-game only: another one could be alive in the same scene.
    engine::Transform* top = &transform();
    while (top->parent()) top = top->parent();
    cache = top->gameObject().GetComponentInChildren<T>(true);
    return cache;
}

engine::Vec2 LockGameHelper::OnFace(const engine::Transform& holder, const engine::Transform* point) {
    if (!point) return {0, 0};
    engine::Vec3 world = point->position();
    // The parent's space is used because the holder's own turn must show in the result; with no
    // parent, world coordinates are returned.
    const engine::Transform* face = holder.parent();
    engine::Vec3 p = face ? face->InverseTransformPoint(world) : world;
    return {p.x, p.y};
}

Player* LockGameHelper::player() { return Find(player_); }
DotPosition* LockGameHelper::dotPosition() { return Find(dotPosition_); }
GameManager* LockGameHelper::gameManager() { return Find(gameManager_); }
SoundManager* LockGameHelper::soundManager() { return Find(soundManager_); }
ColorManager* LockGameHelper::colorManager() { return Find(colorManager_); }

} // namespace Fernwick::Data::Levels::StopTheLock
