#include "game/ui/LocalizeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Localization {

void LocalizeText::Apply() {
    if (auto* t = GetComponent<engine::Text>()) t->text = LocalizationService::GetTextByKey(key);
}

} // namespace Fernwick::Localization
