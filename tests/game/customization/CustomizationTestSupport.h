#pragma once
// A small world for the customization tests: a data folder of its own, the data root with the
// shipped item lists (a new game unless a save is there), the game state hub and the
// customization menu on a canvas, nothing drawn.
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/customization/CustomizationContent.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/scenes/CustomizationScreens.h"
#include "game/ui/UiKit.h"
#include "tests/game/data/SaveTestSupport.h"

namespace Fernwick::Test {

inline constexpr float kDt = 1 / 60.f;

// The shipped lists (the tests run against the content the game ships).
inline std::unique_ptr<Menu::Customization::CustomizationData> ShippedLooks() {
    return Menu::Customization::CustomizationContent::Load();
}

struct CustomizationWorld {
    engine::Engine eng;
    Data::GameData* root = nullptr;
    Game::GameState* hub = nullptr;
    Game::GameTimeController* time = nullptr;
    engine::Canvas* canvas = nullptr;
    Game::CustomizationMenuParts menu;

    // withMenu false: only the data root and the hub (for tests that build their own parts).
    explicit CustomizationWorld(bool withMenu = true,
                                std::unique_ptr<Menu::Customization::CustomizationData> looks = ShippedLooks()) {
        {
            engine::Engine::BuildScope scope(eng);
            root = eng.CreateGameObject("GameData")->AddComponent<Data::GameData>();
            Data::test::FillContent(*root);
            root->customiztionData = std::move(looks);
        }
        engine::GameObject* hubObject = eng.CreateGameObject("GameState");
        hub = hubObject->AddComponent<Game::GameState>();
        time = hubObject->AddComponent<Game::GameTimeController>();
        canvas = Menu::UiKit::Canvas(eng, "MainCanvas");
        if (withMenu)
            menu = Game::BuildCustomizationMenu(eng, canvas->transform(), Menu::Centered({0, 0}, {150, 60}), time,
                                                nullptr, false);
        eng.Step(kDt);
    }

    Menu::Customization::CustomizationData& looks() { return *root->customiztionData; }
    Data::MoneyData& money() { return *root->moneyData; }
};

} // namespace Fernwick::Test
