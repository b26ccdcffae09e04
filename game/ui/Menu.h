#pragma once
// The main menu: play loads the world through the scene loader; settings opens and closes
// the settings panel.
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
    Data::Levels::SceneLoader* loader = nullptr;

    void Start() override;

private:
    void Play();
};

} // namespace Fernwick::Menu
