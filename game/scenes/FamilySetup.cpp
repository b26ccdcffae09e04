#include "game/scenes/FamilySetup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/DeerBones.h"
#include "game/customization/CustomizationMate.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/family/FamilyContent.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilySpawner.h"
#include "game/family/FamilyTemplates.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/UiKit.h"
#include "game/world/LevelDependentSpawner.h"

namespace Fernwick::Game {

using Menu::UiKit;
using Menu::UiRect;

namespace {
// The antlers a male family member wears (in the colour of its skin).
constexpr const char* kMemberAntlers = "AntlersClassic";
} // namespace

void RegisterFamilySceneTemplates(engine::Engine& eng, bool visuals) {
    Family::AttachFamilyModel model;
    if (visuals)
        model = [](engine::GameObject& root, bool) {
            // The deer's own body, so size and blend shapes tell mate and babies apart; the
            // antlers show once the looks know the member is a male.
            Art::CreatureShape shape = Art::CreatureBuilder::ShapeOf(Art::CreatureKind::Deer);
            shape.antlers = kMemberAntlers;
            shape.antlerSets = false;
            engine::GameObject* body = Art::CreatureBuilder::Build(root.engine(), shape, "DeerModel", &root.transform());
            auto* looks = root.GetComponent<Menu::Customization::CustomizationMate>();
            if (!body || !looks) return;
            engine::Transform& t = body->transform();
            if (auto* skin = t.Find("Body")) looks->charRenderer = skin->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
            if (engine::Transform* head = t.Find(Art::DeerBones::kHead))
                if (engine::Transform* antlers = head->Find(kMemberAntlers)) {
                    looks->antlersObj = &antlers->gameObject();
                    looks->antlersObj->SetActive(false);
                }
        };
    Family::RegisterFamilyTemplates(eng, Family::FamilyContent::Loaded(), model);
}

FamilySceneParts BuildWorldFamily(engine::Engine& eng, engine::GameObject& canvas, ObjectPoolManager& pool,
                                  GameTimeController* time, engine::GameObject* winMenu) {
    engine::Engine::BuildScope scope(eng);
    const Family::FamilyContent& content = Family::FamilyContent::Loaded();
    Family::AddFamilyPoolEntries(pool, content);
    FamilySceneParts parts;

    auto* candidates = eng.CreateGameObject("ConsortSpawner")->AddComponent<LevelDependentSpawner>();
    candidates->spawnTime = content.spawnTime;
    candidates->spawnMinRadius = content.spawnMinRadius;
    candidates->spawnMaxRadius = content.spawnMaxRadius;
    candidates->spawnDestroyRadius = content.spawnDestroyRadius;
    candidates->consortName = Family::FamilySpawner::CONSORT;
    parts.candidates = candidates;

    engine::GameObject* familyObject = eng.CreateGameObject("Family");
    parts.spawner = familyObject->AddComponent<Family::FamilySpawner>();
    parts.spawner->spawner = candidates;
    parts.controller = familyObject->AddComponent<Family::FamilyController>();
    parts.controller->familySpawner = parts.spawner;

    auto& c = canvas.transform();
    parts.controller->makeFamily =
        UiKit::LocalizedButton(c, "MakeFamilyButton", "makeFamilyBtn", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 150}, {260, 70}},
                               {0.6f, 0.3f, 0.55f, 0.95f});
    parts.controller->makeFamily->gameObject().SetActive(false);
    engine::Text* line = UiKit::Label(c, "FamilyMessage", "", UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {900, 44}}, 30,
                                      {1, 0.9f, 0.6f, 1});
    line->gameObject().SetActive(false);
    auto* fade = eng.CreateGameObject("FamilyMessageFade", &c)->AddComponent<GUITextFadeOut>();
    fade->textUI = line;
    fade->objectToFade = &line->gameObject();
    parts.controller->message = fade;

    parts.levelUp = BuildLevelUpMenu(canvas, time, winMenu);
    return parts;
}

} // namespace Fernwick::Game
