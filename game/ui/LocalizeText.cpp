#include "game/ui/LocalizeText.h"

#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Localization {

void LocalizeText::Start() {
    if (auto* service = LocalizationService::Instance()) {
        service_ = service;
        subscription_ = service->OnChangeLocalization.AddCallback([this] { Apply(); });
    }
    Apply();
}

void LocalizeText::OnDestroy() {
    if (auto* service = service_.Get()) service->OnChangeLocalization.Remove(subscription_);
}

void LocalizeText::Apply() {
    if (auto* t = GetComponent<engine::Text>()) t->text = LocalizationService::GetTextByKey(key);
}

} // namespace Fernwick::Localization
