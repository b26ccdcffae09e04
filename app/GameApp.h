#pragma once
// Runs the game from the command line: a window when there is a display, otherwise (or with
// --headless) a finite headless session; --autoplay plays it; --trace records its events.
#include <cstdint>
#include <map>
#include <string>

#include "app/Options.h"
#include "app/SessionMeter.h"

namespace engine {
class Engine;
}
namespace Fernwick::Game {
class Autoplay;
}

namespace Fernwick::App {

struct SessionReport {
    long long frames = 0;
    double simulatedSeconds = 0;
    int kills = 0;
    int foodEaten = 0;
    int questsWon = 0;
    int questsLost = 0;
    int deaths = 0;
    int level = 0;
    int coins = 0;
    // Signs of a stall: metres the deer walked, seconds it swam, the longest stretch of game
    // time without an event (to the end of the run), and quests taken and won by kind.
    double walkedMetres = 0;
    double waterSeconds = 0;
    double longestQuietSeconds = 0;
    std::map<std::string, QuestTally> questsByKind;
    bool saveWritten = false;
    std::string savePath;
    // Why the quit save failed (empty when written).
    std::string saveError;
    // Digest of the final state (deer pose, score, money, experience, event counts): the same
    // seed gives the same digest.
    uint64_t stateHash = 0;
    std::string Text() const;
};

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    // Exit code: 0 fine, 1 a failure the user must see (unwritable trace, save not written).
    int Run();
    const SessionReport& report() const { return report_; }

    static bool DisplayAvailable();

private:
    int RunHeadless(bool autoplay, long long frames);
    void Finish(engine::Engine& eng, class EventTrace& trace, const SessionMeter& meter, const Game::Autoplay* bot);
    int RunWindowed();

    Options options_;
    SessionReport report_;
};

} // namespace Fernwick::App
