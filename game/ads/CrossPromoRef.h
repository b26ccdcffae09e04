#pragma once
// A button that opens the store page of another of the makers' games.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Fernwick::Utils {

class CrossPromoRef : public engine::Component {
public:
    std::string playMarketBundle;  // the other game's application identifier
    engine::Button* button = nullptr;

    void Start() override;
};

} // namespace Fernwick::Utils
