#pragma once
// A race: the deer is put on the start line and held for a 3-2-1 countdown, then runs the
// gates in order against a few animal contestants. Passing the last gate first wins the
// quest; a contestant reaching the end first loses it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}

namespace Fernwick::Game {
class AnimalInput;
}

namespace Fernwick::Data::Levels {

class RaceContestant;
class RacePoint;

class RaceQuest : public engine::Component {
public:
    static constexpr float FREEZE_SECONDS = 3;    // scaled; the deer is let go while "1" shows
    static constexpr float COUNT_GROW_SECONDS = 0.8f;
    static constexpr float COUNT_GAP_SECONDS = 0.2f;

    engine::Text* countdownText = nullptr;
    engine::Transform* playerStartPos = nullptr;
    std::vector<RacePoint*> points;
    std::vector<engine::Transform*> contestantPos;
    std::vector<RaceContestant*> contestants;
    int currentPlayerPointIndex = 0;

    void Start() override;
    void OnDestroy() override;

    void PlayerEnter(RacePoint* racePoint);
    void ContestantArrived(RaceContestant* raceContestant);

private:
    engine::Routine ReleasePlayer();
    engine::Routine Countdown();
    void ShowCount(const std::string& text, float delay);

    engine::WeakRef<Game::AnimalInput> frozenInput_;
    bool decided_ = false;  // won or lost: the first outcome stands
};

} // namespace Fernwick::Data::Levels
