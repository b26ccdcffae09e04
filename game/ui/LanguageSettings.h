#pragma once
// The language selector of the settings screen: the arrows step through the shipped
// languages (wrapping), switch the localization service at once (which stores the choice)
// and show the language by its own name.
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/ArrowSelector.h"

namespace Fernwick::Menu::Settings {

class LanguageSettings : public ArrowSelector {
public:
    engine::Text* textCurrentLanguage = nullptr;

    // The key of a language's own name ("langRussian" shows "Русский" in every table).
    static std::string NameKey(const std::string& language);

    void MoveRight() override;
    void MoveLeft() override;
    void Refresh();

    void Start() override;

private:
    void Step(int delta);
};

} // namespace Fernwick::Menu::Settings
