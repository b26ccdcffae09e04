#pragma once
// The share buttons: the makers' page, and this game's store page shared on two social
// networks. A button that is not set is skipped.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Fernwick::Utilites {

class ShareRefs : public engine::Component {
public:
    std::string ios_identifier;  // unused here
    std::string title;
    std::string description;
    engine::Button* facebookButton = nullptr;
    engine::Button* vkButton = nullptr;
    engine::Button* twitterButton = nullptr;
    std::string bundle;  // this game's identifier, read at start

    void Start() override;
};

} // namespace Fernwick::Utilites
