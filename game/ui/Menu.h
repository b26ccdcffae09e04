#pragma once
// The main menu: play loads the world through the scene loader, the meadow button the boar's
// training meadow; settings opens and closes the settings panel.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}
namespace Fernwick::Data::Levels {
class SceneLoader;
}

namespace Fernwick::Menu {

class Menu : public engine::Component {
public:
    engine::Button* playButton = nullptr;
    engine::GameObject* settingsObject = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* closeSettings = nullptr;
    engine::Button* meadowButton = nullptr;
    Data::Levels::SceneLoader* loader = nullptr;

    void Start() override;

private:
    void Play();
    void Meadow();
    void LoadScene(const char* name);
};

} // namespace Fernwick::Menu
