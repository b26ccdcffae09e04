/*
 * Small free functions that the mini-games' rules call; they keep no state of their own, and the
 * countdown writes its remaining time into the caller's variable.
 */
#include "game/minigames/MiniGameHelpers.h"

#include "engine/core/Random.h"
#include "engine/nrbf/Json.h"
#include "game/core/GameState.h"
#include "game/core/GameTime.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels {

engine::Routine CountdownSeconds(float& currentTime, float limit, std::function<void(float)> show,
                                 std::function<void()> lose) {
    currentTime = limit;
    // The time is shown before each wait, so a limit of 2.5 shows 2.5, 1.5, 0.5 and then 0, and
    // lose comes after 3 s.
    while (currentTime > 0) {
        show(currentTime);
        co_await engine::WaitForSeconds(1);
        currentTime -= 1;
    }
    show(0);
    lose();
}

void PlayVaried(std::string_view sound) {
    // Drawn even without a sound device, so a seed plays the same with sound on or off.
    float volume = engine::Random::Range(0.7f, 1.0f);
    float pitch = engine::Random::Range(0.7f, 1.4f);
    if (auto* player = Sound::SoundController::Instance()) player->Play(sound, volume, pitch);
}

std::string TimeText(float seconds) { return Game::GameTime(seconds).ToString(); }

void TraceProgress(std::string_view game, int score) {
    // The trace is an optional hook; when none is set, no JSON is built.
    if (!Game::GameState::trace) return;
    Game::GameState::trace("MiniGameProgress", "{\"game\":" + engine::nrbf::JsonQuote(game) +
                                                   ",\"score\":" + std::to_string(score) + "}");
}

} // namespace Fernwick::Data::Levels
