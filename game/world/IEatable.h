#pragma once
// Something the deer can eat or carry away as food.
namespace Fernwick::Game {

class IEatable {
public:
    virtual ~IEatable() = default;
    // The thing has been eaten or picked up and must disappear.
    virtual void Eaten() = 0;
};

} // namespace Fernwick::Game
