#pragma once
// Gives a text widget on the same object the current language's text for a key, when the
// scene starts (the localization service is ready by then) and again at every language
// change.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Localization {

class LocalizationService;

class LocalizeText : public engine::Component {
public:
    std::string key;
    void Start() override;
    void OnDestroy() override;
    void Apply();

private:
    engine::WeakRef<LocalizationService> service_;
    int subscription_ = 0;
};

} // namespace Fernwick::Localization
