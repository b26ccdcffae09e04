#pragma once
// The scripted player's hands for stop-the-lock and cube-up: it taps the lock while the
// needle's tip is over the middle of the dot, and taps the column under the cube when the
// colours match, as a person watching the screen would.
namespace Fernwick::Data::Levels {
class MiniGameController;
}

namespace Fernwick::Game {

class Autoplay;

class AutoplayLockCube {
public:
    // Plays a frame of either game; false when the running game is neither.
    bool Play(Autoplay& player, Data::Levels::MiniGameController& game);

private:
    bool PickLock(Autoplay& player, Data::Levels::MiniGameController& game);
    bool StackCubes(Autoplay& player, Data::Levels::MiniGameController& game);

    // Frames to wait after a tap, so the game sees it before the next one.
    int cooldown_ = 0;
};

} // namespace Fernwick::Game
