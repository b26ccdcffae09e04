#pragma once
// Catch-items: fruit falls from spawn points and lives a fixed time; every fruit that
// enters the basket counts. Enough catches before the time runs out wins; missing costs nothing.
#include <string>

#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/catchitems/ITriggerListener.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class MiniGameCatchItemsUI;
class MiniGameSpawner;
class TriggerCallback;

class MiniGameCatchItems : public MiniGameLogic, public ITriggerListener {
public:
    static constexpr const char* ITEM_TAG = "Fruit";

    TriggerCallback* trigger = nullptr;
    MiniGameCatchItemsUI* minigameUI = nullptr;
    MiniGameSpawner* spawner = nullptr;
    float timeToFinish = 45;
    int needCorrectTargets = 10;
    float currentTime = 0;
    int currentCorrectTargets = 0;

    std::string Tag() const override { return ITEM_TAG; }
    void SetTag(const std::string&) override {}
    void OnEnter(engine::GameObject& obj) override;
    void OnExit() override {}

    void Init() override;
    void StartMiniGame() override;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
