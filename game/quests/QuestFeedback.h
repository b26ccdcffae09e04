#pragma once
// What the quest components share: telling the deer's colliders from others, reaching the
// deer, and showing popups that quietly do nothing in a scene without popups.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}
namespace Fernwick::Game {
class Animal;
class Player;
class PopupController;
}

namespace Fernwick::Data::Levels::QuestFeedback {

inline constexpr const char* PLAYER_TAG = "Player";

// The other collider's tag contains `tag` (containment, not equality).
bool TagContains(const engine::Collider& other, std::string_view tag);
bool IsPlayer(const engine::Collider& other);

// The game state's deer, or null (logged once per caller name) when there is none.
Game::Player* Deer(std::string_view caller);
engine::Rigidbody* DeerBody(std::string_view caller);
// The deer's locomotion controller, or null (logged) when it has none.
Game::Animal* DeerAnimal(std::string_view caller);

// A bone by its path of direct children from `root` or from one of root's children (the
// model under the deer); null when a step is missing.
engine::Transform* FindBone(engine::Transform& root, std::string_view path);

// The scene's popup controller when popups can be shown, else null.
Game::PopupController* FindPopups();
void ShowPopup(Game::PopupController* popups, const engine::Vec3& position, const std::string& text,
               const engine::Color& color, float time, float freezeTime);

} // namespace Fernwick::Data::Levels::QuestFeedback
