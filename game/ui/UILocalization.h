#pragma once
// Keeps one text widget on its object showing the text of a localization key, again after
// every language change. Missing or empty keys show in red.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Fernwick::Localization {

class LocalizationService;

class UILocalization : public engine::Component {
public:
    std::string _key;
    // Found on this object at start when not set.
    engine::Text* UiText = nullptr;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    // Shows the key's text now.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    engine::WeakRef<LocalizationService> service_;
    int subscription_ = 0;
};

} // namespace Fernwick::Localization
