#include "game/world/InterractibleItem.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/ui/PopupController.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {

void InterractibleItem::OnEnable() { used = false; }

void InterractibleItem::OnTriggerEnter(engine::Collider& other) {
    if (used) return;  // a second collider of the deer in the same frame
    if (other.gameObject().tag().find(TAG) == std::string::npos) return;
    used = true;
    Interract();
    ReturnToPool();
}

PopupController* InterractibleItem::Popup() const {
    if (itemController && spawnerPopup)
        if (PopupController* popup = spawnerPopup(*itemController)) return popup;
    return engine::FindObjectOfType<PopupController>();
}

void InterractibleItem::ReturnToPool() {
    if (itemController) {
        if (returnInPull) {
            returnInPull(*itemController, gameObject());
            return;
        }
        engine::Log::Warning("Pickup \"" + gameObject().name() +
                             "\" has a spawner but no way back through it; released to the pool directly");
    }
    if (engine::Engine::Current().Find(ObjectPoolManager::kPoolObjectName)) {
        ObjectPoolManager::Instance().Release(&gameObject());
        return;
    }
    engine::Log::Warning("Pickup \"" + gameObject().name() + "\" collected with no object pool in the scene; switched off");
    gameObject().SetActive(false);
}

} // namespace Fernwick::Game
