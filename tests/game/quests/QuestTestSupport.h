#pragma once
// A world scene reduced to what quests and the in-level screens need: the data root (its
// save file in a folder of the test's own), the English table, the hub, the time controller
// and a deer; optionally the quest system and screens from the game's own builders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/core/HUDController.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelData.h"
#include "game/quests/QuestScreens.h"
#include "game/quests/QuestTemplates.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/UiKit.h"

#include "tests/game/world/WorldTestSupport.h"
#include "tests/support/TempDataDir.h"

namespace Fernwick::QuestTest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Also starts from empty preferences with the English tables.
class TempDataDir : public test_support::TempDataDir {
public:
    TempDataDir() {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(Localization::LocalizationService::PreferenceKey, "English");
    }
    ~TempDataDir() { engine::PlayerPrefs::DeleteAll(); }
};

// One quest: pick one coin, for these coins and experience.
inline std::unique_ptr<Data::Levels::LevelData> OneCoinQuest(int reward, int xp) {
    auto data = std::make_unique<Data::Levels::LevelData>();
    auto q = std::make_unique<Data::Levels::LevelCollectCoins>();
    q->description = "qCoins1Desc";
    q->needCoins = 1;
    q->reward = reward;
    q->xpReward = xp;
    data->levels.push_back(std::move(q));
    return data;
}

struct World {
    TempDataDir dir;
    engine::Engine eng;
    Data::GameData* root = nullptr;
    Game::GameState* hub = nullptr;
    Game::GameTimeController* time = nullptr;
    Game::Player* player = nullptr;
    engine::GameObject* canvas = nullptr;
    Data::Levels::QuestScreens screens;

    // quests: the quest list the data root is given (empty when null).
    explicit World(std::unique_ptr<Data::Levels::LevelData> quests = nullptr, bool withScreens = true) {
        {
            engine::Engine::BuildScope scope(eng);
            auto* rootObject = eng.CreateGameObject("GameData");
            root = rootObject->AddComponent<Data::GameData>();
            root->levelData = quests ? std::move(quests) : std::make_unique<Data::Levels::LevelData>();
            rootObject->AddComponent<Localization::LocalizationService>();
            hub = eng.CreateGameObject("GameState")->AddComponent<Game::GameState>();
            time = eng.CreateGameObject("Time")->AddComponent<Game::GameTimeController>();
            auto* deer = eng.CreateGameObject("Deer");
            deer->SetTag("Player");
            deer->AddComponent<Game::Animal>();
            player = deer->AddComponent<Game::Player>();
            hub->player = player;
            canvas = &Menu::UiKit::Canvas(eng, "MainCanvas")->gameObject();
            if (withScreens) screens = Data::Levels::BuildQuestScreens(*canvas, *hub, *time);
        }
        eng.Step(kFrame);
    }

    void Seconds(float s) { eng.StepFrames(int(s / kFrame + 0.5f), kFrame); }

    engine::Button* ButtonNamed(const char* name) const {
        auto* o = eng.Find(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Clicks a shown button by name; fails the test when it is not shown.
    void Click(const char* name) const {
        auto* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name << " is not shown";
        b->onClick.Invoke();
    }
    bool Shown(const char* name) const { return eng.Find(name) != nullptr; }
};

// Flat ground 400 m across with its nav mesh baked, the deer given a kinematic body that
// triggers see, and the shipped quest templates on flat ground; `more` adds objects while
// the scene is still being built.
template <typename More>
void OnNavGround(World& w, More&& more) {
    {
        engine::Engine::BuildScope scope(w.eng);
        Game::test::MakeGround(w.eng, 400);
        auto* body = w.player->gameObject().AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        w.player->gameObject().AddComponent<engine::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
        Data::Levels::RegisterQuestTemplates(w.eng, Data::Levels::QuestPlacement::Flat(0));
        more();
    }
    auto& nav = w.eng.GetOrAddSystem<engine::NavMeshSystem>();
    nav.SetCacheFolder("");
    EXPECT_TRUE(nav.Bake());
}

} // namespace Fernwick::QuestTest
