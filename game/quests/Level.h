#pragma once
// One quest definition (a "level"): its goal tracking against the scene's hub, its mission
// line and lose message, and the data other parts read (proposal text key, rewards, world
// templates, offer count). Definitions are run-long and shared: the quest list owns them and
// every part that refers to a quest holds the same object. Run-time counters of the kinds
// live here too and are reset by Listen, so they mean something only while the quest runs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {
class GameState;
}

namespace Fernwick::Data::Levels {

class Level {
public:
    virtual ~Level() = default;

    // Localization key of the proposal text.
    std::string description;
    // Offers so far; raised at each offer and saved by position in the quest list.
    int32_t startedTimes = 0;
    // Coins before the economy bonus, and experience, paid when the quest is won.
    int32_t reward = 0;
    int32_t xpReward = 0;
    // Names of the engine templates that make up the quest's world content.
    std::vector<std::string> levelPrefabs;

    // Raised when the mission text may have changed.
    engine::Event<> InfoChanged;

    // Every quest is one of the kinds; the base tracks nothing (the save tests still make
    // plain definitions, which is why these are not pure).
    virtual bool RefreshGameInfo() const { return true; }
    virtual void Listen(Game::GameState&) {}
    // Removes exactly what Listen subscribed, on the hub Listen was given.
    virtual void Unlisten() {}
    virtual std::string GetLevelInfo() const { return {}; }
    virtual std::string GetLoseMessage() const { return {}; }
    // Seconds the quest gives once taken; 0 for a quest without a clock.
    virtual float TimeLimit() const { return 0; }
    // Whether quest givers offer it (the tutorial is started by the game itself).
    virtual bool OfferedByGivers() const { return true; }

    void LevelInfoChanged();

    // Kind name as the content writes it, for logs.
    virtual const char* KindName() const { return "Level"; }

    // Why the content entry cannot be played (empty: it can). Not saved; an unusable entry
    // keeps its place in the list so the positions of the others stay their identity.
    std::string invalidReason;
    bool IsValid() const { return invalidReason.empty(); }

protected:
    // The hub given to Listen, or null once it is gone.
    Game::GameState* State() const { return state.Get(); }
    // LevelFinished on the stored hub, if it still exists.
    void Finish() const;

    engine::WeakRef<Game::GameState> state;
};

} // namespace Fernwick::Data::Levels
