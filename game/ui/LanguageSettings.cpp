/*
 * Turns arrow presses into steps of +1 or -1 through the list from GetLocalizations(). Step finds
 * the current name there, moves on and hands the new name to SetLocalization; Refresh then reads
 * the name back for display.
 */
#include "game/ui/LanguageSettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Settings {

using Localization::LocalizationService;

std::string LanguageSettings::NameKey(const std::string& language) { return "lang" + language; }

void LanguageSettings::Step(int delta) {
    auto* service = LocalizationService::Instance();
    std::vector<std::string> all = LocalizationService::GetLocalizations();
    if (!service || all.empty()) {
        engine::Log::Warning("Settings: no localization service; the language stays as it is");
        return;
    }
    auto it = std::find(all.begin(), all.end(), LocalizationService::Localization());
    // A language without a table of its own (the device's) steps as if it were the first.
    int index = it == all.end() ? 0 : int(it - all.begin());
    int n = int(all.size());
    // In C++ the remainder of a negative number is not positive, hence the added n: from index 0
    // with delta -1 and n = 3, (-1 + 3) % 3 gives 2, the last language.
    index = ((index + delta) % n + n) % n;
    service->SetLocalization(all[size_t(index)]);
    // Comes after the switch, since the service may have fallen back to English instead of the
    // language asked for.
    Refresh();
}

void LanguageSettings::MoveRight() { Step(+1); }
void LanguageSettings::MoveLeft() { Step(-1); }

void LanguageSettings::Refresh() {
    if (textCurrentLanguage)
        textCurrentLanguage->text = LocalizationService::GetTextByKey(NameKey(LocalizationService::Localization()));
}

void LanguageSettings::Start() {
    Refresh();
    ArrowSelector::Start();
}

} // namespace Fernwick::Menu::Settings
