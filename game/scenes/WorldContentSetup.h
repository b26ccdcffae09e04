#pragma once
// The world's content-driven templates: species and plants with their models, the floating
// popups, and the quest givers' look.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}
class ObjectPoolManager;

namespace Fernwick::Game {

class WorldContent;
struct WorldOptions;

// Loaded once per run (content files do not change while the game runs).
const WorldContent& LoadedWorldContent();
void RegisterWorldContentTemplates(engine::Engine& engine, bool visuals);
// The loaded content as a world with these options has it (quotas scaled, animals or not).
WorldContent WorldContentFor(const WorldOptions& options);
// Pool entries of the content's species and plants, and of the popups.
void AddWorldPool(ObjectPoolManager& pool, const WorldContent& content);
// A quest giver standing at a spot: trigger zone, marker above, figure, portrait camera.
engine::GameObject* BuildQuestGiver(engine::Engine& engine, const engine::Vec3& position, int index, bool visuals);

} // namespace Fernwick::Game
