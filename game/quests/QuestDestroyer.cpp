/*
 * Attaches this object to the deer whenever it is enabled, to the bone at HEAD_PATH or, when that
 * is missing, to the deer's root at FALLBACK_HEAD. Without a deer it stays where it is.
 */
#include "game/quests/QuestDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestDestroyer::OnEnable() {
    Game::Player* deer = QuestFeedback::Deer("QuestDestroyer");
    if (!deer) return;
    engine::Transform& root = deer->transform();
    if (engine::Transform* head = QuestFeedback::FindBone(root, HEAD_PATH)) {
        transform().SetParent(head, false);
        transform().SetLocalPosition(engine::Vec3(0));
    } else {
        engine::Log::Warning(std::string("QuestDestroyer: the deer has no bone \"") + HEAD_PATH +
                             "\"; riding on its root at head height instead");
        transform().SetParent(&root, false);
        transform().SetLocalPosition(FALLBACK_HEAD);
    }
    // Reset for both parents, so the object turns exactly as the one it rides on.
    transform().SetLocalRotation(engine::math::Identity());
}

} // namespace Fernwick::Data::Levels
