#pragma once
// The cube-up pools: coins, slow-downs and floating texts, made hidden up front and handed
// out again once hidden. Each kind is made by its own maker, set by the template.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels::CubeUp {

class ObjectPooling : public engine::Component {
public:
    using Maker = std::function<engine::GameObject*()>;

    Maker text, coins, slowDown;
    int count = 3;
    int textCount = 6;

    void Setup();
    engine::GameObject* GetCoins() { return Get(coins_, coins); }
    engine::GameObject* GetSlowDown() { return Get(slowDowns_, slowDown); }
    engine::GameObject* GetText() { return Get(texts_, text); }

private:
    using List = std::vector<engine::WeakRef<engine::GameObject>>;
    static engine::GameObject* Make(List& list, const Maker& maker);
    static engine::GameObject* Get(List& list, const Maker& maker);

    List coins_, slowDowns_, texts_;
};

} // namespace Fernwick::Data::Levels::CubeUp
