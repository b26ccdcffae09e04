#pragma once
// The 3-2-1 countdown before a mini-game: each step grows the label from nothing, chained
// on tween completion; 0.8 + 3 × (0.2 + 0.8) = 3.8 s in all, on scaled time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

namespace Fernwick::Data::Levels {

class MiniGameStartAnimaton : public engine::Component {
public:
    static constexpr const char* COUNTDOWN_FIRST_MESSAGE = "3";
    static constexpr const char* COUNTDOWN_SECOND_MESSAGE = "2";
    static constexpr const char* COUNTDOWN_THIRD_MESSAGE = "1";
    static constexpr const char* COUNTDOWN_START_MESSAGE = "startRace";  // a localization key
    static constexpr const char* START_SOUND = "countdown";
    static constexpr float GROW_SECONDS = 0.8f;
    static constexpr float GAP_SECONDS = 0.2f;

    engine::Event<> AnimationFinished;

    void StartCountdown(engine::Text* countdownText);

private:
    void Step(engine::Text* label, int step);
};

} // namespace Fernwick::Data::Levels
