#pragma once
// The map marker of the running quest: once a second of real time it follows the first live
// object of the quest's content, and hides when no quest runs.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Game {

class MapObject;

class MapQuestTarget : public engine::Component {
public:
    MapObject* marker = nullptr;
    engine::GameObject* visual = nullptr;  // shown only while there is a target

    void Refresh();
    void Start() override;

private:
    engine::Routine Loop();
};

} // namespace Fernwick::Game
