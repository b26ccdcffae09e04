#pragma once
// Something the quest arrow may point at: an item to collect, a thing to destroy, the next
// step of a trail, a gate.
namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels {

class IArrowTarget {
public:
    virtual ~IArrowTarget() = default;
    // The point to aim at.
    virtual engine::Transform& GetTransform() = 0;
    // Whether the target may be chosen now.
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    // Within this distance (world units) of the target the arrow is hidden.
    virtual float DistDrawArrow() const = 0;
};

} // namespace Fernwick::Data::Levels
