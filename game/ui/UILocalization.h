#pragma once
// Keeps one text on its object showing the text of a localization key, again after every
// language change: a UI text, or else a 3D text mesh in the world. Missing or empty keys
// show in red.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace Fernwick::Localization {

class LocalizationService;

class UILocalization : public engine::Component {
public:
    std::string _key;
    // The text it drives, found on this object at start when neither is set: the UI text
    // first, else the text mesh.
    engine::Text* UiText = nullptr;
    engine::TextMesh* MeshText = nullptr;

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
