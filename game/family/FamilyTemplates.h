#pragma once
// The family's templates and pool entries: "Consort" (the wild mate candidate, which also
// serves as the saved mate's body) and "Baby". Both are deer bodies that walk by navigation
// (locomotion controller, its steering, an agent) and carry a Bot so the level-dependent
// spawner can place them.
#include <functional>

#include "game/family/FamilyContent.h"

namespace engine {
class Engine;
class GameObject;
}
class ObjectPoolManager;

namespace Fernwick::Family {

// Puts the visible model on a built body; nothing by default (headless tests need none).
using AttachFamilyModel = std::function<void(engine::GameObject& root, bool baby)>;

void RegisterFamilyTemplates(engine::Engine& engine, const FamilyContent& content, AttachFamilyModel attachModel = {});
void AddFamilyPoolEntries(ObjectPoolManager& pool, const FamilyContent& content);

} // namespace Fernwick::Family
