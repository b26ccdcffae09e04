#pragma once
// A button that opens one fixed address (the makers' page).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Fernwick::Utils {

class OpenURL : public engine::Component {
public:
    std::string googlePlayurl;  // the address opened
    std::string iOSurl;         // other stores' addresses; unused here
    std::string amazonUrl;
    engine::Button* button = nullptr;

    void Start() override;
};

} // namespace Fernwick::Utils
