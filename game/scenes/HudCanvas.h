#pragma once
// The world's head-up canvas "MainCanvas" with the on-screen stick
// "MobileSingleStickControl" and the bite, jump and sprint buttons.
namespace engine {
class Engine;
class Canvas;
class Transform;
}

namespace Fernwick::Game {

engine::Canvas* BuildMainCanvas(engine::Engine& engine);
// The level score with its combo display, top centre ("ScoresText", "ComboText").
void BuildComboCounter(engine::Transform& canvas);
// The eat and pick-up buttons ("EatButton", "PickUpButton") of the food controller.
void BuildFoodButtons(engine::Transform& canvas, class FoodController& food);

} // namespace Fernwick::Game
