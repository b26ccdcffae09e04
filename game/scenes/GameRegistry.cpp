/*
 * Gathers the registration of scenes and templates into one call, so that an engine knows them by
 * name before anything asks for them. The world options are the shared input: they are read during
 * the call and passed on by value or as a finished layout.
 */
#include "game/scenes/GameRegistry.h"

#include "engine/core/Engine.h"
#include "game/scenes/CustomizationScreens.h"
#include "game/scenes/DeerSandbox.h"
#include "game/scenes/FamilySetup.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TrainingMeadowScene.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldContentSetup.h"
#include "game/quests/QuestTemplates.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/world/WorldLayout.h"
#include "game/world/ItemTemplates.h"

namespace Fernwick::Game {

void RegisterGame(engine::Engine& eng) {
    RegisterMenuScene(eng);
    RegisterWorldScene(eng);
    RegisterHomeScene(eng);
    RegisterDeerSandbox(eng);
    RegisterTrainingMeadow(eng);
    RegisterWorldContentTemplates(eng, CurrentWorldOptions().visuals);
    RegisterItemTemplates(eng, CurrentWorldOptions().visuals);
    RegisterHatTemplates(eng, CurrentWorldOptions().visuals);
    Data::Levels::RegisterMiniGameTemplates(eng);
    RegisterFamilySceneTemplates(eng, CurrentWorldOptions().visuals);
    RegisterTutorialTemplate(eng);
    // The quests get a layout of their own made from the current seed. It is fixed at this moment,
    // so the seed and the visuals flag must be set before registration.
    Data::Levels::RegisterQuestTemplates(
        eng, Data::Levels::QuestPlacement::ForWorld(std::make_shared<const WorldLayout>(CurrentWorldOptions().seed),
                                                    CurrentWorldOptions().visuals));
}

} // namespace Fernwick::Game
