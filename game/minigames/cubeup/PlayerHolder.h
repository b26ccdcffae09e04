#pragma once
// The cube's looks: one of its shapes shown (the first at the start) and one trail behind it.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

class PlayerHolder : public engine::Component {
public:
    std::vector<engine::GameObject*> shapes;
    std::vector<engine::GameObject*> trails;
    engine::GameObject* activeShape = nullptr;
    engine::Transform* trailHolder = nullptr;  // what the trail follows: the cube

    void Setup();
};

} // namespace Fernwick::Data::Levels::CubeUp
