/*
 * Hangs the object on a bone of the deer, or on its root when the bone is missing, so the parent
 * carries the position. Update then replaces the rotation every frame. Without a deer playerTr is
 * null and both steps are skipped.
 */
#include "game/quests/QuestBucket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestBucket::OnEnable() {
    Game::Player* deer = QuestFeedback::Deer("QuestBucket");
    playerTr = deer ? &deer->transform() : nullptr;
    if (!playerTr) return;
    if (engine::Transform* back = QuestFeedback::FindBone(*playerTr, BACK_PATH)) {
        transform().SetParent(back, false);
        transform().SetLocalPosition(ON_BACK);
    } else {
        engine::Log::Warning(std::string("QuestBucket: the deer has no bone \"") + BACK_PATH +
                             "\"; riding on its root at back height instead");
        transform().SetParent(playerTr, false);
        transform().SetLocalPosition(FALLBACK_BACK);
    }
    transform().SetRotation(engine::math::Euler(0, -90, 0));
}

void QuestBucket::Update() {
    if (!playerTr) return;
    // Keeps only the yaw: a deer at (10, 90, 5) gives (0, 90, 0).
    transform().SetRotation(engine::math::Euler(0, engine::math::EulerAngles(playerTr->rotation()).y, 0));
}

} // namespace Fernwick::Data::Levels
