/*
 * Gives quest components guarded access to the scene: each lookup returns null instead of failing,
 * and the deer lookups also log a warning under the caller's name. DeerBody and DeerAnimal both
 * start from Deer, so a missing deer is reported there and they simply pass the null on. Popups
 * depend on the object pool's object being in the scene.
 */
#include "game/quests/QuestFeedback.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RigPoser.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/ui/PopupController.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Data::Levels::QuestFeedback {

bool TagContains(const engine::Collider& other, std::string_view tag) {
    // Containment means a tag such as "PlayerBody" also matches "Player"; the comparison is
    // case-sensitive.
    return other.gameObject().tag().find(tag) != std::string::npos;
}

bool IsPlayer(const engine::Collider& other) { return TagContains(other, PLAYER_TAG); }

Game::Player* Deer(std::string_view caller) {
    // The game state may still point at a destroyed player, so the pointer alone is not enough.
    if (Game::GameState* hub = Game::GameState::instance; hub && hub->player && !hub->player->IsDestroyed())
        return hub->player;
    engine::Log::Warning(std::string(caller) + ": the scene has no deer (game state's player); nothing to act on");
    return nullptr;
}

engine::Rigidbody* DeerBody(std::string_view caller) {
    Game::Player* deer = Deer(caller);
    if (!deer) return nullptr;
    // A body on the deer or above it wins over one below it.
    auto* body = deer->GetComponentInParent<engine::Rigidbody>();
    if (!body) body = deer->GetComponentInChildren<engine::Rigidbody>();
    if (!body) engine::Log::Warning(std::string(caller) + ": the deer has no rigid body");
    return body;
}

Game::Animal* DeerAnimal(std::string_view caller) {
    Game::Player* deer = Deer(caller);
    if (!deer) return nullptr;
    Game::Animal* animal = deer->playerAnimal ? deer->playerAnimal : deer->GetComponent<Game::Animal>();
    if (!animal) engine::Log::Warning(std::string(caller) + ": the deer has no locomotion controller");
    return animal;
}

namespace {
// A bone a quest reads must move whether or not anyone watches the deer.
engine::Transform* Posed(engine::Transform* bone) {
    // Null passes through, and a bone with no poser above it is returned unchanged.
    if (auto* poser = bone ? bone->gameObject().GetComponentInParent<engine::RigPoser>() : nullptr)
        poser->keepPosed = true;
    return bone;
}
} // namespace

engine::Transform* FindBone(engine::Transform& root, std::string_view path) {
    // The root's own path is tried first, then the same path from each direct child; deeper levels
    // are not searched.
    if (engine::Transform* bone = root.Find(path)) return Posed(bone);
    // The world's deer carries its model (and so its bones) one object down.
    for (engine::Transform* child : root.children())
        if (engine::Transform* bone = child->Find(path)) return Posed(bone);
    return nullptr;
}

Game::PopupController* FindPopups() {
    if (!engine::Engine::Current().Find(::ObjectPoolManager::kPoolObjectName)) return nullptr;
    return engine::FindObjectOfType<Game::PopupController>();
}

void ShowPopup(Game::PopupController* popups, const engine::Vec3& position, const std::string& text,
               const engine::Color& color, float time, float freezeTime) {
    if (!popups || popups->IsDestroyed()) return;
    // Checked again at each showing, since the pool's object may have gone since FindPopups ran.
    if (!engine::Engine::Current().Find(::ObjectPoolManager::kPoolObjectName)) return;
    // A popup that throws must not stop the caller: QuestDestroyItem reports its item to the game
    // state only after this call.
    try {
        popups->Show(position, text, color, time, freezeTime);
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("Quest popup \"") + text + "\" not shown: " + ex.what());
    }
}

} // namespace Fernwick::Data::Levels::QuestFeedback
