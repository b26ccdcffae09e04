/*
 * Start registers Apply for language changes and runs it once; without a service it still runs and
 * shows the lookup's placeholder.
 */
#include "game/ui/LocalizeText.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Localization {

void LocalizeText::Start() {
    if (auto* service = LocalizationService::Instance()) {
        // Remembered so that OnDestroy removes the callback from the service it was added to, if
        // that one still exists.
        service_ = service;
        subscription_ = service->OnChangeLocalization.AddCallback([this] { Apply(); });
    }
    Apply();
}

void LocalizeText::OnDestroy() {
    if (auto* service = service_.Get()) service->OnChangeLocalization.Remove(subscription_);
}

void LocalizeText::Apply() {
    auto* t = GetComponent<engine::Text>();
    if (!t) return;
    // The tables write a line break as the two characters \ and n, as UILocalization reads them.
    std::string text = LocalizationService::GetTextByKey(key);
    const std::string newline(engine::Platform::NewLine());
    // Two characters are replaced by the platform's line break, and the search goes on behind it.
    for (size_t pos = 0; (pos = text.find("\\n", pos)) != std::string::npos; pos += newline.size())
        text.replace(pos, 2, newline);
    t->text = text;
}

} // namespace Fernwick::Localization
