#include "game/world/InterractibleItem.h"

#include "game/world/ItemController.h"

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
    if (itemController && itemController->popup) return itemController->popup;
    return engine::FindObjectOfType<PopupController>();
}

void InterractibleItem::ReturnToPool() {
    // Back through the spawner that placed it, so it stops counting against its quota.
    if (itemController) {
        itemController->ReturnInPull(&gameObject());
        return;
    }
    if (engine::Engine::Current().Find(ObjectPoolManager::kPoolObjectName)) {
        ObjectPoolManager::Instance().Release(&gameObject());
        return;
    }
    engine::Log::Warning("Pickup \"" + gameObject().name() + "\" collected with no object pool in the scene; switched off");
    gameObject().SetActive(false);
}

} // namespace Fernwick::Game
