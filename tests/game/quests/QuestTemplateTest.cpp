// The quest world templates on a flat test world: every one the quest list names is there,
// builds without a complaint, and puts its targets on the ground within reach of the giver.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/DeerBones.h"
#include "game/core/Animal.h"
#include "game/core/Layers.h"
#include "game/world/WorldLayout.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/LevelData.h"
#include "game/quests/QuestTemplates.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/scenes/TutorialBuilder.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Data::Levels;
using engine::Vec3;
using QuestTest::kFrame;

namespace {

// Builds quest templates on ground at height 2 and looks at what they leave in the scene: target
// positions, parents, gait values and log lines. TemplateWorld prepares the deer and its bones,
// registers the templates and steps a frame before it starts listening to the log, so complaints
// from that setup are not collected. The tests then instantiate content, step so that it can
// settle, and in several cases destroy it and step again to see its effects go too. Some register
// the templates again with another placement to change the world they build in.
constexpr float kGround = 2;
const Vec3 kGiver{40, kGround, -30};

QuestPlacement FlatWorld() {
    // The far giver comes first in the list, about 332 m from kGiver, so content that simply used
    // the first spot would fail the distance checks.
    QuestPlacement where = QuestPlacement::Flat(kGround);
    where.giverSpots = {{-200, 0, 200}, kGiver};
    return where;
}

struct TemplateWorld : QuestTest::World {
    std::vector<std::string> complaints;
    int sink = 0;

    TemplateWorld() : World(nullptr, false) {
        auto* body = player->gameObject().AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->mass = 70;
        player->gameObject().AddComponent<engine::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
        // The deer model's bones that the destroyer and the balloon look for.
        for (std::string_view path : {Art::DeerBones::kHead, Art::DeerBones::kTongue}) MakeBonePath(path);
        player->transform().SetPosition(kGiver + Vec3(3, 0, 2));  // at the giver, as when a quest is taken
        RegisterQuestTemplates(eng, FlatWorld());
        RegisterMiniGameTemplates(eng);
        Game::RegisterTutorialTemplate(eng);
        eng.Step(kFrame);
        // The sink captures this object, so it has to be removed before the complaints list goes.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) complaints.push_back(line.text);
        });
    }
    // Runs before the members and the base World are destroyed, so lines logged while the engine
    // shuts down do not reach a dead list.
    ~TemplateWorld() { engine::Log::RemoveSink(sink); }

    // Bare objects along a path from the player, reusing the ones already there.
    void MakeBonePath(std::string_view path) {
        // Takes one name off the front of the path per turn: "a/b/c" gives "a" and leaves "b/c".
        // Reusing children matters because two paths may share their first bones, and a second
        // branch of the same name would make lookups ambiguous.
        engine::Transform* at = &player->transform();
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            engine::Transform* next = at->Find(name);
            at = next ? next : &eng.CreateGameObject(std::string(name), at)->transform();
            // The last name has no slash. Without the npos case, slash + 1 would wrap to 0, the
            // path would stay as it is and the loop would not end.
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
    }
};

float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace

TEST(QuestTemplate, EveryTemplateTheQuestListNamesIsRegistered) {
    TemplateWorld w;
    auto quests = LevelData::Load();
    ASSERT_GT(quests->Count(), 0);
    std::set<std::string> named;
    for (auto& q : quests->levels) named.insert(q->levelPrefabs.begin(), q->levelPrefabs.end());
    // An empty set would let the loop below pass without checking a thing.
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) EXPECT_TRUE(w.eng.HasTemplate(name)) << name;
}

class EachQuestTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(EachQuestTemplate, BuildsQuietlyWithItsTargetsOnTheGroundWithinReachOfTheGiver) {
    TemplateWorld w;
    engine::GameObject* content = w.eng.Instantiate(GetParam());
    ASSERT_NE(content, nullptr);
    w.eng.StepFrames(3, kFrame);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(w.complaints.empty()) << w.complaints.front();

    // Content without arrow targets skips this loop and is held just to building quietly.
    for (IArrowTarget* target : content->GetComponentsInChildren<IArrowTarget>()) {
        const Vec3 at = target->GetTransform().position();
        EXPECT_FLOAT_EQ(at.y, kGround) << target->GetTransform().gameObject().name();
        EXPECT_GE(Across(at, kGiver), 5.0f);
        EXPECT_LE(Across(at, kGiver), 70.5f);
    }
    engine::Destroy(content);
    w.eng.Step(kFrame);
}

INSTANTIATE_TEST_SUITE_P(QuestTemplate, EachQuestTemplate, ::testing::ValuesIn(QuestTemplateList()),
                         [](const auto& param) { return param.param; });

TEST(QuestTemplate, CollectItemsAreSpreadTwentyFiveToSeventyMetresFromTheGiver) {
    TemplateWorld w;
    engine::GameObject* content = w.eng.Instantiate(QuestTemplateNames::MUSHROOMS);
    w.eng.Step(kFrame);
    auto targets = content->GetComponentsInChildren<IArrowTarget>();
    EXPECT_EQ(targets.size(), 6u);
    for (IArrowTarget* t : targets) {
        // Measured from the giver and not from the deer, which stands about 3.6 m away from it.
        const float d = Across(t->GetTransform().position(), kGiver);
        EXPECT_GE(d, 25.0f);
        EXPECT_LE(d, 70.0f);
    }
}

TEST(QuestTemplate, ItemsStayOutOfTheWater) {
    TemplateWorld w;
    QuestPlacement wet = FlatWorld();
    wet.waterDepthAt = [](float x, float) { return x > kGiver.x ? 2.0f : 0.0f; };  // a lake east of the giver
    // Registered again under the same names, so the template built next must use the lake and not
    // the dry placement from the constructor. The giver at x = 40 is just on the dry side, while
    // the deer at x = 43 is in the water.
    RegisterQuestTemplates(w.eng, wet);
    engine::GameObject* content = w.eng.Instantiate(QuestTemplateNames::BERRIES);
    w.eng.Step(kFrame);
    for (IArrowTarget* t : content->GetComponentsInChildren<IArrowTarget>())
        EXPECT_LE(t->GetTransform().position().x, kGiver.x);
}

TEST(QuestTemplate, TheDestroyerRidesOnTheDeerAndGoesWithTheContent) {
    TemplateWorld w;
    engine::GameObject* destroyer = w.eng.Instantiate(QuestTemplateNames::HIVES_DESTROYER);
    w.eng.Step(kFrame);
    ASSERT_TRUE(destroyer->transform().IsChildOf(w.player->transform()));
    // Destroying takes effect by the next step, so the weak reference is what can still be asked
    // afterwards. The rider hangs under the deer, and removing it must leave the deer alive.
    engine::WeakRef<engine::GameObject> ref(destroyer);
    engine::Destroy(destroyer);
    w.eng.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(w.player->IsDestroyed());
}

TEST(QuestTemplate, TheBucketRidesUprightOnTheDeersBackFacingItsWayAndGoesWithTheContent) {
    TemplateWorld w;
    // The constructor makes just the head and tongue bones, so the back has to be added before the
    // bucket looks for it.
    w.MakeBonePath(Art::DeerBones::kSpine2);
    engine::Transform* back = w.player->transform().Find(Art::DeerBones::kSpine2);
    back->SetLocalRotation(engine::math::Euler(25, 0, 10));  // a bent back mid-stride
    engine::GameObject* bucket = w.eng.Instantiate(QuestTemplateNames::BUCKET);
    w.eng.Step(kFrame);
    ASSERT_EQ(bucket->transform().parent(), back);
    w.player->transform().SetRotation(engine::math::Euler(0, 70, 0));
    w.eng.Step(kFrame);
    // The bucket is a child of the bent bone, so it has to counter that bend itself. If it merely
    // inherited the rotation, up.y would be about 0.89, the cosine of 25 degrees times that of 10.
    const Vec3 up = bucket->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-3f) << "upright however the back bends";
    EXPECT_NEAR(engine::math::EulerAngles(bucket->transform().rotation()).y, 70, 0.1f);
    engine::WeakRef<engine::GameObject> ref(bucket);
    engine::Destroy(bucket);
    w.eng.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(w.complaints.empty()) << w.complaints.front();
}

TEST(QuestTemplate, RidersFindTheirBonesOnTheModelAsTheWorldGivesItToTheDeer) {
    // The plain World is used because TemplateWorld's bare bones hang directly under the deer and
    // could be found in place of the model's.
    QuestTest::World w(nullptr, false);
    engine::GameObject* model =
        Art::CreatureBuilder::Build(w.eng, Art::CreatureKind::Deer, "DeerModel", &w.player->transform());
    RegisterQuestTemplates(w.eng, FlatWorld());
    const struct {
        const char* templateName;
        const char* bone;
    } riders[] = {{QuestTemplateNames::HIVES_DESTROYER, Art::DeerBones::kHead},
                  {QuestTemplateNames::BUCKET, Art::DeerBones::kSpine2}};
    for (const auto& r : riders) {
        engine::GameObject* rider = w.eng.Instantiate(r.templateName);
        w.eng.Step(kFrame);
        // The bone paths start at the model's root here, one level below the deer.
        EXPECT_EQ(rider->transform().parent(), model->transform().Find(r.bone)) << r.templateName;
    }
}

struct GaitCase {
    const char* templateName;
    // Points to the gait the template changes, so one test body serves both running and swimming.
    Game::Gait Game::Animal::*gait;
    float during;
};
class GaitTemplates : public ::testing::TestWithParam<GaitCase> {};

TEST_P(GaitTemplates, ChangeTheDeersGaitUntilTheContentGoes) {
    TemplateWorld w;
    auto* animal = w.player->GetComponent<Game::Animal>();
    (animal->*GetParam().gait).animator = 0.8f;
    // The 0.8 set just before differs from both expected values, so the last check shows that the
    // earlier value is put back, whatever it was.
    engine::GameObject* content = w.eng.Instantiate(GetParam().templateName);
    w.eng.Step(kFrame);
    EXPECT_FLOAT_EQ((animal->*GetParam().gait).animator, GetParam().during);
    engine::Destroy(content);
    w.eng.Step(kFrame);
    EXPECT_FLOAT_EQ((animal->*GetParam().gait).animator, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, GaitTemplates,
                         ::testing::Values(GaitCase{QuestTemplateNames::APPLES, &Game::Animal::runSpeed, 2.2f},
                                           GaitCase{QuestTemplateNames::SWIM, &Game::Animal::swimSpeed, 3.3f}));

TEST(QuestTemplate, EveryTemplateAlsoBuildsWithItsModels) {
    TemplateWorld w;
    QuestPlacement shown = FlatWorld();
    shown.visuals = true;
    RegisterQuestTemplates(w.eng, shown);
    // The templates share one world and take turns, so anything one leaves behind is still there
    // when the next is built. Complaints are gathered over the whole run and checked once at the
    // end.
    for (const std::string& name : QuestTemplateList()) {
        engine::GameObject* content = w.eng.Instantiate(name);
        ASSERT_NE(content, nullptr) << name;
        w.eng.StepFrames(2, kFrame);
        engine::Destroy(content);
        w.eng.Step(kFrame);
    }
    EXPECT_TRUE(w.complaints.empty()) << w.complaints.front();
}

TEST(QuestTemplate, InTheWorldItemsStandOnTheGroundAsBuiltAndNotOnItsSmoothHeight) {
    TemplateWorld w;
    auto layout = std::make_shared<const Game::WorldLayout>(7);
    const Vec3 at = layout->QuestGiverSpots().front();
    const float smooth = layout->HeightAt(at.x, at.z);
    // Built ground a little under the smooth height, as terrain triangles lie on a rise.
    auto* ground = w.eng.CreateGameObject("BuiltGround");
    ground->SetLayer(Game::Layers::Ground);
    // The box is 1 m high, so a centre 0.8 m under the smooth height puts its top 0.3 m under it.
    ground->transform().SetPosition({at.x, smooth - 0.3f - 0.5f, at.z});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    w.eng.Step(kFrame);
    const QuestPlacement where = QuestPlacement::ForWorld(layout, false);
    // Asked 3 m to the side, where the smooth height may differ but the flat box top does not.
    EXPECT_NEAR(where.OnGround(at.x + 3, at.z).y, smooth - 0.3f, 1e-3f);
    engine::Destroy(ground);
    w.eng.Step(kFrame);
    // The same placement is asked again, so the ground has to be looked up per call and not
    // remembered. The point is back at the giver's own x because that is where smooth was taken.
    EXPECT_NEAR(where.OnGround(at.x, at.z).y, smooth, 1e-3f) << "without built ground, the smooth height";
}
