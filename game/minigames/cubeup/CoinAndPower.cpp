/*
 * Starts a pickup drifting when it is enabled and settles what happens when it touches something,
 * going by the other object's tag. The cube gets the effect and a floating text, while a column
 * merely ends the pickup. In both cases the object is switched off and not destroyed.
 */
#include "game/minigames/cubeup/CoinAndPower.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/data/GameData.h"
#include "game/minigames/cubeup/CoinPowerSpawner.h"
#include "game/minigames/cubeup/CombatTextManager.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels::CubeUp {

// The drift is set here because the spawner switches on pooled objects, and each use needs its
// velocity again.
void CoinAndPower::OnEnable() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, -DRIFT});
}

void CoinAndPower::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    // A tag need only contain the name. The cube is tested first, so it wins if a tag holds both
    // names.
    if (tag.find(CubeController::TAG) != std::string::npos) {
        engine::Vec3 at = transform().position();
        if (type == Type::slowDown) {
            // A percentage: 60 turns a speed of 5 into 3, and a second slow-down turns that into
            // 1.8.
            if (cubeController && spawner) cubeController->speed *= spawner->speedSlowDown / 100;
            if (textManager)
                textManager->CreateText(at, Localization::LocalizationService::GetTextByKey("questSlowDown"),
                                        engine::Color{1, 0.3f, 0.25f, 1}, true);
        } else {
            // One coin whatever the pickup's points say: the points are only shown.
            if (auto* root = GameData::Instance(); root && root->moneyData)
                root->moneyData->SetMoney(root->moneyData->Money() + 1);
            // The game's own tally, raised even when there is no money data to add to.
            if (cubeController && cubeController->gameManager) ++cubeController->gameManager->coinsPicked;
            if (textManager)
                textManager->CreateText(at, "+" + std::to_string(coinPoint), engine::Color{1, 0.85f, 0.2f, 1}, true);
        }
        gameObject().SetActive(false);
    } else if (tag.find(TileController::TAG) != std::string::npos) {
        gameObject().SetActive(false);
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
