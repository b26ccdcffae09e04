#pragma once
// One quest definition. Only what outlives a quest is here so far: how many times it has
// been offered, which drives quest selection and is saved.
#include <cstdint>

namespace Fernwick::Data::Levels {

class Level {
public:
    virtual ~Level() = default;

    int32_t startedTimes = 0;
};

} // namespace Fernwick::Data::Levels
