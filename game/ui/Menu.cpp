#include "game/ui/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/home/SceneLoader.h"

namespace Fernwick::Menu {

void Menu::Start() {
    engine::Time::SetTimeScale(1);
    if (playButton) playButton->onClick.AddListener(this, &Menu::Play);
    if (settings && settingsObject) {
        auto* panel = settingsObject;
        settings->onClick.AddListener([panel] { panel->SetActive(true); });
        if (closeSettings) closeSettings->onClick.AddListener([panel] { panel->SetActive(false); });
    }
}

void Menu::Play() {
    if (!loader) {
        engine::Log::Error("Menu: no scene loader to start the game with");
        return;
    }
    loader->Load("game");
}

} // namespace Fernwick::Menu
