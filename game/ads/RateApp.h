#pragma once
// The rate button: opens this game's store page.
#include <string>

#include "engine/core/Component.h"

namespace Fernwick::Utils {

class RateApp : public engine::Component {
public:
    std::string iosAppId;  // the other store's id; unused here

    void Start() override;
};

} // namespace Fernwick::Utils
