#pragma once
// Builds the achievements panel under a canvas object, and the row template it instantiates.
// Widget names (for the autoplay and tests; buttons are clicked by name):
//   "AchievementsOpenButton" with its badge "AchievementsNewBadge" (unless a button is handed in)
//   "AchievementsPanel" (hidden until opened): "AchievementsWindow" (the scaled rect),
//     "AchievementsTitle", "AchievementsCloseButton", "AchievementsContainer" with the rows in two columns
//   row "AchievementRow_<name>": "Avatar", "Name", "Description", "Progress", "CheckMark",
//     claim button "AchievementClaimButton_<name>" with "Reward"
//   "AchievementsMessage": the notice of a newly completed achievement


namespace engine {
class Button;
class Engine;
class GameObject;
}
namespace Fernwick::Game {
class GameTimeController;
}
namespace Fernwick::Data::Achievement {
class AchievementController;
}

namespace Fernwick::Menu {

void RegisterAchievementTemplates(engine::Engine& engine);

// `time` pauses the game while the panel is open (none: it does not pause, as in the menu).
Data::Achievement::AchievementController* BuildAchievementsPanel(engine::GameObject& canvas,
                                                                 Game::GameTimeController* time);

} // namespace Fernwick::Menu
