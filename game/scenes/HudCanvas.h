#pragma once
// The world's head-up canvas "MainCanvas" with the on-screen stick
// "MobileSingleStickControl" and the bite, jump and sprint buttons.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Canvas;
class GameObject;
class Transform;
}

namespace Fernwick::Game {

engine::Canvas* BuildMainCanvas(engine::Engine& engine);
// A round on-screen button bottom-right that holds the virtual input `button` while pressed,
// showing the `icon` sprite over a label from `labelKey`, with its key's badge.
engine::GameObject* BuildStickButton(engine::Transform& root, const char* name, const char* button, const char* labelKey,
                                     const char* icon, engine::Vec2 position, float size, const engine::Color& color);
// The level score with its combo display, top centre ("ScoresText", "ComboText").
void BuildComboCounter(engine::Transform& canvas);
// Places the HUD's corner buttons built by the other screens (pause, upgrades, looks,
// family, map, achievements) in their slots; called once the whole canvas is built.
void ArrangeHud(engine::Canvas& canvas);
// The eat and pick-up buttons ("EatButton", "PickUpButton") of the food controller.
void BuildFoodButtons(engine::Transform& canvas, class FoodController& food);

} // namespace Fernwick::Game
