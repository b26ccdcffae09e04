#pragma once
// The wild mate candidate (pool entry "Consort"). While the player has no mate it roams near
// the deer, marked by its effect; the deer stepping into its zone offers the make-family
// button. Placed by the family spawner when a mate is already saved, the same object becomes
// that mate on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/skills/SkillData.h"

namespace engine {
class Collider;
class GameObject;
}

namespace Fernwick::Family {

class FamilyController;

class Consort : public engine::Component {
public:
    engine::GameObject* fx = nullptr;  // the marking effect (template data)
    FamilyController* family = nullptr;

    // Makes this candidate the family's mate: follower and skills on the body, out of its
    // spawner's hands, no longer a candidate (this component and its effect go).
    void MakeFamilyConsort(Skills::SkillData::CharacterPtr stats);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsPlayer(const engine::Collider& other);
    // The deer touches the zone with several colliders (body, attack triggers): the button
    // goes only when the last of them has left.
    int playerContacts_ = 0;
    bool becameMate_ = false;
};

} // namespace Fernwick::Family
