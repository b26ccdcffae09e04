#pragma once
// Getting a test past a first launch in the world scene: the sex and name are chosen, the
// tutorial is left for later and the game runs, as for a player who has played before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/data/GameData.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/Tutorial.h"
#include "tests/support/TempDir.h"

namespace Fernwick::test {

inline void PastFirstLaunch(engine::Engine& eng) {
    if (auto* first = eng.FindObjectOfType<Menu::Customization::CustomizationSexAndName>()) {
        first->ChooseSex(Skills::SkillData::Gender::Female);
        if (first->input) first->input->SetText("Fern");
        EXPECT_EQ(first->TryStart(), "");
    }
    if (auto* root = Data::GameData::Instance()) root->customiztionData->showTutorial = false;
    for (auto* tutorial : eng.FindObjectsOfType<Game::Tutorial>()) tutorial->gameObject().SetActive(false);
    engine::Time::SetTimeScale(1);
}

// The world scene without meshes on a seed, in a data folder of its own with the ad consent
// given on an earlier launch, past the first launch; undone when it goes. `beforeLoad` runs
// in the new data folder before the scene loads (to save a game it should find, say).
class FreshWorld {
public:
    FreshWorld(engine::Engine& eng, uint32_t seed, const std::function<void()>& beforeLoad = {}) {
        engine::Platform::SetDataDirOverride(data_.path().string());
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
        Game::CurrentWorldOptions().visuals = false;
        Game::CurrentWorldOptions().seed = seed;
        if (beforeLoad) beforeLoad();
        Game::RegisterGame(eng);
        eng.LoadSceneNow("game");
        eng.StepFrames(2, kFrame);
        PastFirstLaunch(eng);
        eng.StepFrames(3, kFrame);
    }
    ~FreshWorld() {
        Game::CurrentWorldOptions() = savedOptions_;
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetDataDirOverride("");
    }
    FreshWorld(const FreshWorld&) = delete;
    FreshWorld& operator=(const FreshWorld&) = delete;

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    test_support::TempDir data_{"fernwick-world"};
    const Game::WorldOptions savedOptions_ = Game::CurrentWorldOptions();
};

} // namespace Fernwick::test
