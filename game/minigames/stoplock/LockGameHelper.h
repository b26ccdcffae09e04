#pragma once
// Base of the lock game's parts: each finds its siblings (needle, dot, manager, sounds,
// colours) in the same mini-game once and keeps them. Itself rules that do nothing, so the
// manager alone overrides the start.
#include "engine/core/Math.h"
#include "game/minigames/MiniGameLogic.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class Player;
class DotPosition;
class GameManager;
class SoundManager;
class ColorManager;

class LockGameHelper : public MiniGameLogic {
public:
    void Init() override {}
    void StartMiniGame() override {}

    Player* player();
    DotPosition* dotPosition();
    GameManager* gameManager();
    SoundManager* soundManager();
    ColorManager* colorManager();

    // Where a point of the lock lies in the lock face's space (canvas units): the face is
    // the parent of both the needle and the dot holder, so the hit test ignores the
    // window's size and the panel's shake.
    static engine::Vec2 OnFace(const engine::Transform& holder, const engine::Transform* point);

private:
    // The first T under this mini-game's root, inactive ones included.
    template <class T> T* Find(T*& cache);

    Player* player_ = nullptr;
    DotPosition* dotPosition_ = nullptr;
    GameManager* gameManager_ = nullptr;
    SoundManager* soundManager_ = nullptr;
    ColorManager* colorManager_ = nullptr;
};

} // namespace Fernwick::Data::Levels::StopTheLock
