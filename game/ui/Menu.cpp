/*
 * Connects the menu's buttons to scene loads and to the settings panel, skipping buttons that are
 * not set.
 */
#include "game/ui/Menu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/home/SceneLoader.h"

namespace Fernwick::Menu {

void Menu::Start() {
    // A scale still at zero from a paused level would keep game time standing still in the menu.
    engine::Time::SetTimeScale(1);
    if (playButton) playButton->onClick.AddListener(this, &Menu::Play);
    if (meadowButton) meadowButton->onClick.AddListener(this, &Menu::Meadow);
    if (settings && settingsObject) {
        // The lambdas copy this pointer, so they keep using this panel even if settingsObject
        // changes later.
        auto* panel = settingsObject;
        settings->onClick.AddListener([panel] { panel->SetActive(true); });
        if (closeSettings) closeSettings->onClick.AddListener([panel] { panel->SetActive(false); });
    }
}

void Menu::Play() { LoadScene("game"); }
void Menu::Meadow() { LoadScene("meadow"); }

void Menu::LoadScene(const char* name) {
    if (!loader) {
        engine::Log::Error(std::string("Menu: no scene loader to start '") + name + "' with");
        return;
    }
    loader->Load(name);
}

} // namespace Fernwick::Menu
