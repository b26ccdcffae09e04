#pragma once
// What a catcher's trigger reports to: objects whose tag contains Tag entering and leaving.
#include <string>

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    virtual void OnEnter(engine::GameObject& obj) = 0;
    virtual void OnExit() = 0;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
