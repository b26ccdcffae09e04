#pragma once
// Gives a text widget on the same object the current language's text for a key, when the
// scene starts (the localization service is ready by then).
#include <string>

#include "engine/core/Component.h"

namespace Fernwick::Localization {

class LocalizeText : public engine::Component {
public:
    std::string key;
    void Start() override { Apply(); }
    void Apply();
};

} // namespace Fernwick::Localization
