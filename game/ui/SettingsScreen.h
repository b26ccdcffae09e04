#pragma once
// The settings window of the main menu "SettingsPanel": sound, graphics quality, language
// and interface size as "< value >" rows that answer pointer, keys and game controller (up
// and down move the focus ring between the rows, left and right change the focused one),
// the ad privacy entry and the close button. Built hidden.
namespace engine {
class Button;
class GameObject;
class Transform;
}

namespace Fernwick::Menu::Settings {

struct SettingsScreenParts {
    engine::GameObject* panel = nullptr;
    engine::Button* closeButton = nullptr;
};

SettingsScreenParts BuildSettingsScreen(engine::Transform& canvas);

} // namespace Fernwick::Menu::Settings
