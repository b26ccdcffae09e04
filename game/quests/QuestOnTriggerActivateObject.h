#pragma once
// A zone that shows a placing panel while the deer stands in it. The panel lives on a
// screen canvas outside the quest's content, so the zone takes it along when destroyed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
}

namespace Fernwick::Data::Levels {

class QuestCanvasInstantiate;

class QuestOnTriggerActivateObject : public engine::Component {
public:
    QuestCanvasInstantiate* canvas = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

private:
    QuestCanvasInstantiate* Canvas() const;
    engine::WeakRef<engine::GameObject> panel_;
    engine::WeakRef<QuestCanvasInstantiate> canvasRef_;
};

} // namespace Fernwick::Data::Levels
