#pragma once
// The named buttons of the world's actions, their keys and game-controller buttons, and the
// short names shown on the on-screen buttons for the device played with.
//
// The left mouse button is not bound to a bite here: a press on an on-screen widget must not
// reach the world, so the world pointer (WorldPointer) bites only for presses on free screen.
#include <string>

namespace Fernwick::Game::Controls {

inline constexpr const char* BITE = "Fire1";
inline constexpr const char* JUMP = "Jump";
inline constexpr const char* SPRINT = "Sprint";
inline constexpr const char* EAT = "Eat";
inline constexpr const char* PICK_UP = "PickUp";
inline constexpr const char* BACK = "Cancel";  // pause, close, decline
inline constexpr const char* CONFIRM = "Submit";
inline constexpr const char* UPGRADES = "Upgrades";
// Opens and closes the world map (keyboard only).
inline constexpr const char* MAP = "Map";
// Opens the looks menu (keyboard only).
inline constexpr const char* LOOKS = "Looks";
// The HUD's family and achievements buttons (keyboard only: every controller button already has
// a world action).
inline constexpr const char* FAMILY = "Family";
inline constexpr const char* HUD_ACHIEVEMENTS = "AchievementsHud";
// The second choice of a window (the double reward for a video).
inline constexpr const char* EXTRA = "Extra";
// The main menu's own buttons. The menu has no deer to steer, so their controller buttons
// are ones the world uses for play.
inline constexpr const char* SETTINGS = "Settings";
inline constexpr const char* MEADOW = "Meadow";
inline constexpr const char* ACHIEVEMENTS = "Achievements";
inline constexpr const char* FREE_PRIZE = "FreePrize";
// The pinball table's flippers (the shoulder buttons and triggers on a game controller).
inline constexpr const char* FLIPPER_LEFT = "FlipperLeft";
inline constexpr const char* FLIPPER_RIGHT = "FlipperRight";
// Held while a game controller was the last device used (fed by the window's input bridge).
inline constexpr const char* GAMEPAD = "Gamepad";
// The camera's analog look axes (right stick).
inline constexpr const char* LOOK_X = "Look X";
inline constexpr const char* LOOK_Y = "Look Y";

// The buy button of the upgrades panel's row `index` (0-based) answers digit index + 1;
// rows past the ninth have no key.
inline constexpr int BUY_ROW_KEYS = 9;
std::string BuyRow(int index);
// The main menu's link button `index` (0-based, left to right) answers digit index + 1; the
// controller reaches them with the focus ring.
inline constexpr int LINK_KEYS = 5;
std::string Link(int index);

// Binds the keys of the world's buttons. Safe to call again (a scene load).
void DefineBindings();

bool GamepadInUse();

// "E", "Esc", "Y", "Back"… for the device in use; empty for a name with no binding.
std::string HintFor(const std::string& button, bool gamepad);
inline std::string HintFor(const std::string& button) { return HintFor(button, GamepadInUse()); }

} // namespace Fernwick::Game::Controls
