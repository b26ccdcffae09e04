#pragma once
// The family's part of the scenes: the "Consort" and "Baby" templates with the deer model, and
// in a world scene the candidate spawner, the family controller and spawner, the make-family
// button, the family's message line, the level-up window and the family screen behind the
// HUD's "FamilyButton".
//   "MakeFamilyButton" (hidden until the deer is at a candidate), "FamilyMessage" (the line).
//   "FamilyPanel" (hidden): "FamilyWindow" with "FamilyCloseButton", the rows under
//     "FamilyContainer" and the line "FamilyScreenMessage"; "FamilySkinMenu" (hidden) with
//     "FamilySkinCloseButton" and the entries under "FamilySkinContainer".
//   A row's buttons are named after it: "FamilyFeedButton<n>", "FamilyAddAttackButton<n>",
//     "FamilyAddEnergyButton<n>", "FamilyAddLifeButton<n>", "FamilyMakeBabyButton<n>",
//     "FamilySkinButton<n>", n the record's place in the character list.
namespace engine {
class Engine;
class GameObject;
}
class ObjectPoolManager;

namespace Fernwick::Family {
class FamilyController;
class FamilyInfoController;
class FamilySpawner;
}

namespace Fernwick::Game {

class GameTimeController;
class LevelDependentSpawner;
class LevelUpMenu;

void RegisterFamilySceneTemplates(engine::Engine& engine, bool visuals);

struct FamilySceneParts {
    LevelDependentSpawner* candidates = nullptr;
    Family::FamilyController* controller = nullptr;
    Family::FamilySpawner* spawner = nullptr;
    LevelUpMenu* levelUp = nullptr;
    Family::FamilyInfoController* screen = nullptr;
};
// `winMenu`: the level-end screen's window, so the level-up window knows when it is showing.
FamilySceneParts BuildWorldFamily(engine::Engine& engine, engine::GameObject& canvas, ObjectPoolManager& pool,
                                  GameTimeController* time, engine::GameObject* winMenu);

} // namespace Fernwick::Game
