#pragma once
// One improvement spot of the home: a fence while unbuilt, the improvement once bought; its
// zone tells the controller (its parent) when the deer steps in or out.
#include <string>

#include "engine/core/Component.h"
#include "game/home/HomeData.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Home {

class ImprovementController;

class ImprovementObject : public engine::Component {
public:
    std::string improvementName;
    engine::GameObject* fenceGameObj = nullptr;
    engine::GameObject* improvementGameObj = nullptr;
    ImprovementController* controller = nullptr;
    HomeData::Improvement* improvement = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Bought();
};

} // namespace Fernwick::Data::Home
