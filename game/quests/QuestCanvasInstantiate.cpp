#include "game/quests/QuestCanvasInstantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void QuestCanvasInstantiate::Start() {
    if (buttonText) buttonText->text = Localization::LocalizationService::GetTextByKey(localizationText);
    if (Game::Player* deer = QuestFeedback::Deer("QuestCanvasInstantiate")) player = &deer->transform();
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &QuestCanvasInstantiate::Place);
    }
    ActivateCanvas(false);
}

void QuestCanvasInstantiate::ActivateCanvas(bool activate) { gameObject().SetActive(activate); }

void QuestCanvasInstantiate::Place() {
    if (!player) return;
    // One unit ahead of the deer and half a unit to one and a half to one side.
    const float r = engine::Random::Range(-1.0f, 1.0f);
    const float side = r > 0 ? r + 0.5f : r - 0.5f;
    const engine::Vec3 up(0, 1, 0);
    const engine::Vec3 origin = player->position() + player->forward() + player->right() * side - up * 0.2f + up * 2.0f;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, -up, hit, RAY_LENGTH, mask)) {
        if (!instantiateObj.empty())
            engine::Instantiate(instantiateObj, hit.point, engine::math::Euler(0, engine::Random::Range(0.0f, 180.0f), 0));
        if (!instantiateRandomObj.empty()) {
            const auto& pick = instantiateRandomObj[size_t(engine::Random::Range(0, int(instantiateRandomObj.size())))];
            engine::Instantiate(pick, hit.point, engine::math::Euler(0, engine::Random::Range(0.0f, 180.0f), 0));
        }
    } else if (!instantiateObj.empty()) {
        return;  // the one thing to place has no ground to stand on
    }
    if (Game::GameState* hub = Game::GameState::instance) hub->GotItem(itemName);
    if (!soundOnInstantiate.empty()) Game::PlayGameSound(soundOnInstantiate, 1, 1);
    // The last item ended the quest and its window stopped the game: the panel must not
    // stay over that window's buttons.
    if (engine::Time::timeScale() <= 0) ActivateCanvas(false);
}

} // namespace Fernwick::Data::Levels
