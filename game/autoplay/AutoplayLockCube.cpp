/*
 * Plays two timing games by watching their objects each frame and tapping the screen when they
 * line up. Play offers the frame to PickLock and then to StackCubes, and each recognises its own
 * game by the type of miniGameLogic. Their result says that the game was theirs, not that a tap
 * was made, so a frame spent waiting returns true as well. Both use the same cooldown between
 * taps.
 */
#include "game/autoplay/AutoplayLockCube.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/CubeKeys.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/GameManager.h"
#include "game/minigames/stoplock/Player.h"

namespace Fernwick::Game {

namespace L = Data::Levels;

namespace {
constexpr int kCooldownFrames = 4;
constexpr float kOnDot = 0.4f;      // of the dot size: well inside the hit window
constexpr float kOverMiddle = 0.25f;  // metres from the column's middle
} // namespace

bool AutoplayLockCube::Play(Autoplay& player, L::MiniGameController& game) {
    return PickLock(player, game) || StackCubes(player, game);
}

bool AutoplayLockCube::PickLock(Autoplay& player, L::MiniGameController& controller) {
    auto* game = dynamic_cast<L::StopTheLock::GameManager*>(controller.miniGameLogic);
    if (!game) return false;
    // After a tap the count runs down from 4: three frames are skipped and the fourth may tap
    // again.
    if (cooldown_ > 0 && --cooldown_ > 0) return true;
    L::StopTheLock::Player* needle = game->player();
    L::StopTheLock::DotPosition* dot = game->dotPosition();
    if (!needle || !dot || !game->gameIsStarted || game->isGameOver || game->isSuccess()) return true;
    float gap = glm::length(dot->GetPosition() - needle->TipPosition());
    // The opening tap goes out wherever the needle stands; later ones need the tip near the dot's
    // position, within 20 for a dot size of 50.
    if (!needle->firstMove && gap > dot->GetDotSize() * kOnDot) return true;
    // Low on the screen: the top tenth does not count.
    auto& es = engine::EventSystem::Get();
    player.ClickAtPoint({es.screenWidth() * 0.5f, es.screenHeight() * 0.3f});
    cooldown_ = kCooldownFrames;
    return true;
}

bool AutoplayLockCube::StackCubes(Autoplay& player, L::MiniGameController& controller) {
    auto* game = dynamic_cast<L::CubeUp::GameManager*>(controller.miniGameLogic);
    if (!game) return false;
    if (cooldown_ > 0 && --cooldown_ > 0) return true;
    auto* keys = controller.GetComponent<L::CubeUp::CubeKeys>();
    // Without the keys component there is no column to judge, and the frame passes without a tap.
    L::CubeUp::TileController* under = keys ? keys->Under() : nullptr;
    L::CubeUp::CubeController* cube = game->cubeController;
    if (!game->Running() || !under || !cube || !under->square) return true;
    if (under->colorInd != cube->colorInd || (under->cubeDetector && under->cubeDetector->activeSelf())) return true;
    // Only the sideways offset matters: with the column at x = 2 the cube has to be between 1.75
    // and 2.25.
    if (std::abs(under->transform().position().x - cube->transform().position().x) > kOverMiddle) return true;
    player.ClickAtPoint(under->square->rectTransform().screenRect().center());
    cooldown_ = kCooldownFrames;
    return true;
}

} // namespace Fernwick::Game
