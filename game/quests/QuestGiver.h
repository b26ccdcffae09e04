#pragma once
// A figure in the world that offers quests: a trigger zone, a marker above it and two glow
// effects. When the deer walks into the zone of an active giver, the quest controller makes
// its offer and the figure turns to face the deer.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}

namespace Fernwick::Data::Levels {

class QuestController;

class QuestGiver : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    // Frames the giver's face for the proposal window's portrait; normally disabled.
    engine::Camera* giverCamera = nullptr;
    engine::Collider* questGiverTrigger = nullptr;
    engine::GameObject* billBoard = nullptr;
    // The glow effects: shown with the marker, playing while the giver is on screen.
    engine::ParticleSystem* glowFxParticles = nullptr;
    engine::ParticleSystem* glowFxParticles2 = nullptr;
    engine::Transform* giverGuyTransform = nullptr;
    // Taken from the hub at start-up.
    QuestController* questController = nullptr;

    bool Active() const { return active; }
    // Stores and applies: trigger on or off, marker and glow shown or hidden.
    void SetActive(bool value);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    bool active = true;
};

} // namespace Fernwick::Data::Levels
