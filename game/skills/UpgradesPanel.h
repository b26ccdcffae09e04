#pragma once
// Builds the upgrades panel under a canvas object, and the row and level-mark templates the
// panel instantiates. Widget names (for the autoplay and tests; buttons are clicked by name):
//   "UpgradesOpenButton" (on the canvas; unless an open button is handed in)
//   "UpgradesPanel" (hidden until opened): "UpgradesWindow" (the scaled rect), "UpgradesTitle",
//     "UpgradesMoneyText", "UpgradesCloseButton", "UpgradesVideoButton" (coins for a rewarded
//     video), "UpgradesContainer" with one row per upgrade
//   row "UpgradeRow_<name>": "Avatar", "Name", "Description", "Price", "Marks",
//     buy button "UpgradeBuyButton_<name>"
// The panel's UpgradeController sits on "UpgradesPanelController" under the canvas.
namespace engine {
class Button;
class Engine;
class GameObject;
}
namespace Fernwick::Game {
class GameTimeController;
}

namespace Fernwick::Menu::Upgrades {

class UpgradeController;

// "UpgradeRow" (an UpgradeElement row) and "UpgradeMark" (one level mark with its "Enabled" child).
void RegisterUpgradeTemplates(engine::Engine& engine);

// `time` pauses the game while the panel is open (the scene's controller when null).
UpgradeController* BuildUpgradesPanel(engine::GameObject& canvas, Game::GameTimeController* time = nullptr,
                                      engine::Button* openButton = nullptr);

} // namespace Fernwick::Menu::Upgrades
