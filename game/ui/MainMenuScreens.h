#pragma once
// The screens the main menu offers besides play and settings. A screen adds itself once,
// before the menu scene is built (from its Register function); the menu then shows one
// button per entry, in `order`, builds the screen's panel and opens it exclusively, with a
// back button that returns to the menu. Adding a name again replaces the entry.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}

namespace Fernwick::Menu {

struct MainMenuScreen {
    // Object name of the menu's button ("CustomizationButton"); tests click it by this name.
    std::string buttonName;
    // Localization key of the button's label.
    std::string labelKey;
    int order = 0;
    // Builds the screen's panel under `canvas` and returns it (active or not: the menu hides
    // it); null when the screen cannot be built, which leaves its button out.
    std::function<engine::GameObject*(engine::Transform& canvas)> buildPanel;
    // The panel's own back button, if it has one; otherwise the menu adds one.
    std::function<engine::Button*(engine::GameObject& panel)> backButton;
};

class MainMenuScreens {
public:
    static void Add(MainMenuScreen screen);
    static void Remove(const std::string& buttonName);
    // In order, ties by name.
    static std::vector<MainMenuScreen> All();
};

} // namespace Fernwick::Menu
