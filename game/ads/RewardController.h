#pragma once
// A reward screen's video buttons: each pays the coin reward of one watched video
// (40 × the economy level, levels 0 and 1 counting as 1) and saves at once.
#include <vector>

#include "engine/core/Component.h"

namespace Fernwick::Ad {
class RewardVideoButton;
}

namespace Fernwick::Rewards {

class RewardController : public engine::Component {
public:
    std::vector<Ad::RewardVideoButton*> buttons;

    void Start() override;
};

} // namespace Fernwick::Rewards
