#pragma once
// The customization screens: the hat templates, the menu with its five shops and the deer it
// shows (a display deer of its own, seen through a camera into the menu's picture), the
// first-launch sex and name menu, and the dressing of the player's deer with its portrait.
#include <memory>

#include "game/ui/UiKit.h"

namespace engine {
class Camera;
class Canvas;
class Engine;
class GameObject;
class RenderTexture;
class Transform;
} // namespace engine

namespace Fernwick::Game {
class GameTimeController;
}

namespace Fernwick::Menu::Customization {
class CustomizationAntlersController;
class CustomizationSexAndName;
class CustomizationSkinController;
class PlayerCustomization;
} // namespace Fernwick::Menu::Customization

namespace Fernwick::Game {

// "Hat<Name>" for every hat of the art; empty objects when there is nothing to draw.
void RegisterHatTemplates(engine::Engine& engine, bool visuals);

struct CustomizationMenuParts {
    Menu::Customization::CustomizationSkinController* menu = nullptr;
    Menu::Customization::CustomizationAntlersController* antlers = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> view;
    engine::GameObject* displayDeer = nullptr;
    Menu::Customization::PlayerCustomization* displayDresser = nullptr;
};

// The menu under canvas, opened by a "CustomizationButton" at openButton; worldDeer (may be
// null) is dressed when the menu closes, time (may be null) paused while it is open.
CustomizationMenuParts BuildCustomizationMenu(engine::Engine& engine, engine::Transform& canvas,
                                              const Menu::UiRect& openButton, GameTimeController* time,
                                              Menu::Customization::PlayerCustomization* worldDeer, bool visuals);

// The first-launch menu "SexAndNameMenu"; it shows the menu's display deer.
Menu::Customization::CustomizationSexAndName* BuildSexAndNameMenu(engine::Engine& engine, engine::Transform& canvas,
                                                                  const CustomizationMenuParts& menu,
                                                                  GameTimeController* time,
                                                                  Menu::Customization::PlayerCustomization* worldDeer);

// Dresses the player's deer (its model may be null when nothing is drawn) and shows its
// portrait on the HUD ("PlayerPortrait").
Menu::Customization::PlayerCustomization* DressPlayerDeer(engine::GameObject& deer, engine::GameObject* model,
                                                          engine::Transform& hud);

// The world's share of all of it: the dressed deer with its portrait, the menu behind a HUD
// button, the first-launch menu over everything.
void BuildCustomization(engine::Engine& engine, engine::Canvas& canvas, engine::GameObject& deer,
                        engine::GameObject* model, GameTimeController* time, bool visuals);

} // namespace Fernwick::Game
