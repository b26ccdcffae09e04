/*
 * Looks up _key and writes the result to the text that was set or found, first in Start and then
 * from a callback on the localization service. SetKey only stores the key: the new text shows when
 * Refresh next runs.
 */
#include "game/ui/UILocalization.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Localization {

void UILocalization::Start() {
    if (!UiText && !MeshText) {
        UiText = GetComponent<engine::Text>();
        if (!UiText) MeshText = GetComponent<engine::TextMesh>();
    }
    if (!UiText && !MeshText) engine::Log::Warning("UILocalization on '" + name() + "' finds no text to drive");
    if (auto* service = LocalizationService::Instance()) {
        service_ = service;
        subscription_ = service->OnChangeLocalization.AddCallback([this] { Refresh(); });
    }
    Refresh();
}

void UILocalization::OnDestroy() {
    if (auto* service = service_.Get()) service->OnChangeLocalization.Remove(subscription_);
}

void UILocalization::Refresh() {
    if (!UiText && !MeshText) return;
    std::string text = LocalizationService::GetTextByKey(_key);
    // Compared before the line breaks are put in, while the text is still as the service gave it.
    bool failed = text == LocalizationService::EmptyKeyText || text == LocalizationService::MissingKeyText(_key);
    const std::string newline(engine::Platform::NewLine());
    // Turns the two characters backslash and n into a real line break; the search goes on behind
    // the inserted text.
    for (size_t pos = 0; (pos = text.find("\\n", pos)) != std::string::npos; pos += newline.size())
        text.replace(pos, 2, newline);
    if (UiText) {
        UiText->text = text;
        if (failed) UiText->SetColor(engine::Color::Red());
    } else {
        MeshText->text = text;
        if (failed) MeshText->color = engine::Color::Red();
    }
}

} // namespace Fernwick::Localization
