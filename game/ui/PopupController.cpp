/*
 * Takes a popup object from the pool, starts its text and tracks it by weak reference until the
 * popup calls Release at the end of its time. Show and ShowXp share one path and differ in pool
 * entry and colour.
 */
#include "game/ui/PopupController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/ui/Popup.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {

void PopupController::Start() {
    popups.clear();
    if (!gameCamera) gameCamera = engine::Camera::main();
}

void PopupController::Show(const engine::Vec3& position, const std::string& text, const engine::Color& color,
                           float time, float freezeTime) {
    ShowFrom(kPopupEntry, position, text, color, time, freezeTime);
}

void PopupController::ShowXp(const engine::Vec3& position, const std::string& text, float time, float freezeTime) {
    // PopupXp ignores the requested colour and uses its own xpColor, so white is only a filler
    // there.
    ShowFrom(kPopupXpEntry, position, text, engine::Color::White(), time, freezeTime);
}

void PopupController::ShowFrom(const char* entry, const engine::Vec3& position, const std::string& text,
                               const engine::Color& color, float time, float freezeTime) {
    engine::GameObject* object = ObjectPoolManager::Instance().Acquire(entry);
    if (!object) return;  // the stock is out and pooling is enforced: no popup this time
    auto* popup = object->GetComponent<Popup>();
    if (!popup) {
        engine::Log::Error(std::string("Pool entry '") + entry + "' has no Popup component");
        // The object is already acquired, so it must go back, or each failed call would use up one
        // more.
        ObjectPoolManager::Instance().Release(object);
        return;
    }
    popup->StartPopup(this, position, text, color, time, freezeTime);
    popups.emplace_back(object);
}

void PopupController::Release(engine::GameObject* object) {
    if (!object) return;
    // Entries whose objects were destroyed in the meantime are dropped as well, so dead references
    // do not pile up.
    std::erase_if(popups, [object](const engine::WeakRef<engine::GameObject>& p) { return !p || p.Get() == object; });
    ObjectPoolManager::Instance().Release(object);
}

} // namespace Fernwick::Game
