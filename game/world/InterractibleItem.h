#pragma once
// Base of the pickups (coins, health packs): a trigger that the deer collects by walking
// into it. The effect runs once per life in the world; then the pickup goes back to the pool
// (through the item spawner that placed it, so it stops counting against its quota).
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}

namespace Fernwick::Game {

class ItemController;
class PopupController;

class InterractibleItem : public engine::Component {
public:
    // Contacts count when the other collider's tag contains this.
    static constexpr const char* TAG = "Player";

    // The spawner that placed it; set when it is placed. Without one (a pickup put in the
    // scene by hand) it goes straight back to the pool.
    ItemController* itemController = nullptr;

    // The pickup's effect.
    virtual void Interract() = 0;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool Used() const { return used; }

protected:
    // The spawner's popup controller, else the scene's.
    PopupController* Popup() const;

    bool used = false;

private:
    void ReturnToPool();
};

} // namespace Fernwick::Game
