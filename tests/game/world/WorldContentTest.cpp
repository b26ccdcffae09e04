/*
 * Checks how the world's JSON content is read, repaired and turned into engine templates. Species,
 * plants and spawners are parsed together, because spawners refer to the others by name and plants
 * must not clash with species. A bad value is logged with its file, entry and field and replaced,
 * so parsing still yields a usable world. The later tests pass such content to
 * RegisterWorldTemplates and instantiate it, or derive copies with scaled or emptied quotas.
 */
#include <gtest/gtest.h>

#include <set>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/world/AnimalBot.h"
#include "game/world/AnimalBotCoward.h"
#include "game/world/AnimalBotPeasful.h"
#include "game/world/EatableBot.h"
#include "game/world/WorldContent.h"
#include "game/world/WorldTemplates.h"

using namespace Fernwick::Game;

namespace {

// The smallest valid companions for a species text under test, so that an error in the log can be
// traced to the part being broken.
const char* kPlants = R"({"plants": [{"name": "PlantFern"}]})";
const char* kSpawners = R"({"spawners": [{"id": "forest", "botNames": ["Wolf"], "maxObjectCount": 3,
  "spawnTime": 4, "spawnMinRadius": 30, "spawnMaxRadius": 60, "spawnDestroyRadius": 90}]})";

// Builds a one-species file whose own values are all acceptable. The extra field goes last in the
// object, so it can override any field before it; an empty string leaves the species as it is.
std::string WolfWith(const std::string& extraField) {
    return R"({"species": [{"name": "Wolf", "speed": 3, "xp": 20, "damage": 2, "health": 8,
      "attackRangeDist": 2.5, "pursueRangeDist": 18, "soundOnGetHit": ["hurtMedium1"], "soundOnDie": ["dieMedium"])" +
           (extraField.empty() ? "" : ", " + extraField) + "}]}";
}

} // namespace

TEST(WorldContent, ShippedContentLoadsWithoutComplaint) {
    engine::LogCapture log;
    auto sounds = WorldContent::SoundNamesFromContent();
    ASSERT_FALSE(sounds.empty());
    WorldContent c = WorldContent::Load(sounds);
    // The first captured line is added to the failure message; the empty check is needed because
    // front() on an empty list is undefined.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_GE(c.species.size(), 3u);
    EXPECT_GE(c.plants.size(), 3u);
    for (const char* id : {"forest", "village"}) {
        const SpawnerSettings* s = c.FindSpawner(id);
        ASSERT_NE(s, nullptr) << id;
        // The order min < max < destroy matters: objects are placed between the first two, and if
        // the destroy radius lay inside that ring, fresh ones would already be far enough away to
        // be handed back.
        EXPECT_LT(s->spawnMinRadius, s->spawnMaxRadius);
        EXPECT_LT(s->spawnMaxRadius, s->spawnDestroyRadius);
        EXPECT_FALSE(s->botNames.empty());
    }
    // The pursue range has to be the larger, so that an animal notices its target before it stands
    // within striking distance.
    for (auto& s : c.species) EXPECT_LT(s.attackRangeDist, s.pursueRangeDist) << s.name;
    // The wild spawners bring every temperament into the world.
    std::set<std::string> spawned;
    // Goes from spawner to bot name to species, so a temperament that is defined but listed by
    // neither spawner is missing from the set. Names that are not species are skipped.
    for (const char* id : {"forest", "village"})
        for (const std::string& name : c.FindSpawner(id)->botNames)
            if (const SpeciesDef* s = c.FindSpecies(name)) spawned.insert(s->kind);
    EXPECT_EQ(spawned, (std::set<std::string>{"aggressive", "coward", "peaceful"}));
}

TEST(WorldContent, EachTemperamentBuildsItsOwnAnimalWhoseBodyLeadsBackToIt) {
    engine::Engine eng;
    WorldContent c;
    for (const char* kind : {"aggressive", "coward", "peaceful"}) {
        SpeciesDef s;
        s.name = std::string("Test_") + kind;
        s.kind = kind;
        c.species.push_back(s);
    }
    RegisterWorldTemplates(eng, c);
    for (const SpeciesDef& s : c.species) {
        auto* o = eng.Instantiate(s.name);
        auto* bot = o->GetComponent<AnimalBot>();
        ASSERT_NE(bot, nullptr) << s.kind;
        // Each cast must succeed for its own kind and fail for the other two. An aggressive animal
        // therefore has to be neither a coward nor a peaceful one, which a check for AnimalBot
        // alone would not show.
        EXPECT_EQ(dynamic_cast<AnimalBotCoward*>(bot) != nullptr, s.kind == "coward");
        EXPECT_EQ(dynamic_cast<AnimalBotPeasful*>(bot) != nullptr, s.kind == "peaceful");
        auto* body = o->GetComponentInChildren<EatableBot>(true);
        ASSERT_NE(body, nullptr) << s.kind;
        // The body has a separate pointer for each kind of animal. The first one set is taken and
        // compared as the common base, so a link to the wrong animal fails, and so does a body
        // with no link at all.
        const AnimalBotBase* linked = body->anBot ? body->anBot : body->cowBot ? body->cowBot : body->peBot;
        EXPECT_EQ(linked, bot) << s.kind;
    }
}

TEST(WorldContent, ABrokenSpeciesValueIsReportedWithFileAndFieldAndReplaced) {
    // One broken field: the JSON text to append, the field name expected in the log, and a test
    // that the loaded species holds an acceptable value instead.
    struct Case {
        std::string field;
        std::string logField;
        std::function<bool(const SpeciesDef&)> fellBack;
    };
    // A default-constructed species supplies the expected fallbacks, so the cases stay right when
    // a default changes.
    const SpeciesDef d;
    // Some values are wrong only in context. A pursue range of 2 is positive but below the attack
    // range of 2.5 in the base text, 2.5 is a number but not a whole one for xp, and 1e39 is valid
    // JSON but beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {R"("speed": -1)", "speed", [&](const SpeciesDef& s) { return s.speed == d.speed; }},
        {R"("health": 0)", "health", [&](const SpeciesDef& s) { return s.health == d.health; }},
        {R"("xp": 2.5)", "xp", [&](const SpeciesDef& s) { return s.xp == d.xp; }},
        {R"("pursueRangeDist": 2)", "pursueRangeDist",
         [](const SpeciesDef& s) { return s.pursueRangeDist > s.attackRangeDist; }},
        {R"("groundMask": ["Lava"])", "groundMask", [&](const SpeciesDef& s) { return s.groundMask == d.groundMask; }},
        {R"("soundOnDie": [])", "soundOnDie", [](const SpeciesDef& s) { return !s.soundOnDie.empty(); }},
        {R"("soundOnGetHit": ["noSuchSound"])", "soundOnGetHit",
         [](const SpeciesDef& s) { return s.soundOnGetHit == std::vector<std::string>{"hurtMedium1"}; }},
        {R"("kind": "dragon")", "kind", [](const SpeciesDef& s) { return s.kind == "aggressive"; }},
        {R"("health": 1e39)", "health", [&](const SpeciesDef& s) { return s.health == d.health; }},
    };
    // Holds just the two sounds the base text uses, which is what makes noSuchSound unknown.
    const std::unordered_set<std::string> sounds{"hurtMedium1", "dieMedium"};
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        // The field is given twice: JSON keeps the later value, the broken one.
        WorldContent content = WorldContent::Parse(WolfWith(c.field), kPlants, kSpawners, sounds, "test/species.json");
        ASSERT_EQ(content.species.size(), 1u) << c.field;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test/species.json: species[0] \"Wolf\"." + c.logField))
            << c.field;
        EXPECT_TRUE(c.fellBack(content.species[0])) << c.field;
    }
}

TEST(WorldContent, SpawnerRadiiOutOfOrderAndUnknownNamesAreReported) {
    engine::LogCapture log;
    const char* spawners = R"({"spawners": [
        {"id": "forest", "botNames": ["Wolf"], "spawnMinRadius": 60, "spawnMaxRadius": 30, "spawnDestroyRadius": 90},
        {"id": "village", "botNames": ["Unicorn"], "maxObjectCount": 4}]})";
    WorldContent c = WorldContent::Parse(WolfWith(""), kPlants, spawners, {}, "s.json", "p.json", "test/spawners.json");
    const SpawnerSettings* forest = c.FindSpawner("forest");
    ASSERT_NE(forest, nullptr);
    // The index and the id both appear in the message, so an entry can be found even when its id
    // is wrong or repeated.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test/spawners.json: spawners[0] \"forest\".spawnMinRadius"));
    EXPECT_LT(forest->spawnMinRadius, forest->spawnMaxRadius);
    EXPECT_LT(forest->spawnMaxRadius, forest->spawnDestroyRadius);
    const SpawnerSettings* village = c.FindSpawner("village");
    ASSERT_NE(village, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test/spawners.json: spawners[1] \"village\".botNames: unknown"));
    EXPECT_EQ(village->maxObjectCount, 0) << "nothing to draw from, nothing placed";
}

// Three ways to fail: text that is not JSON, valid JSON without the expected list, and a list
// field of the wrong type. Each is reported under its own file, and one failure does not hide the
// others.
TEST(WorldContent, UnreadableFilesFallBackToTheBuiltInWorld) {
    engine::LogCapture log;
    WorldContent c = WorldContent::Parse("{not json", "[]", "{\"spawners\": 3}", {}, "a/species.json", "a/plants.json",
                                         "a/spawners.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a/species.json: not valid JSON"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a/plants.json: plants: must be a list"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a/spawners.json: spawners: must be a list"));
    const WorldContent d = WorldContent::Defaults();
    EXPECT_EQ(c.species.size(), d.species.size());
    EXPECT_EQ(c.plants.size(), d.plants.size());
    EXPECT_NE(c.FindSpawner("forest"), nullptr);
}

// The broken plants file brings in the built-in plants, one of which has the same name as the
// species. Templates are looked up by name, so the species keeps it and that one plant is dropped,
// while PlantFern stays.
TEST(WorldContent, BuiltInPlantsNeverTakeTheNameOfASpecies) {
    engine::LogCapture log;
    WorldContent c = WorldContent::Parse(R"({"species": [{"name": "PlantClover"}]})", "{not json", "{}", {}, "s.json",
                                         "b/plants.json");
    ASSERT_NE(c.FindSpecies("PlantClover"), nullptr);
    EXPECT_EQ(c.FindPlant("PlantClover"), nullptr);
    EXPECT_NE(c.FindPlant("PlantFern"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "b/plants.json: built-in plant \"PlantClover\""));
}

TEST(WorldContent, EverySpeciesBecomesATemplateWithTheModelHookCalledOnce) {
    engine::Engine eng;
    WorldContent c = WorldContent::Defaults();
    int hooked = 0;
    RegisterWorldTemplates(eng, c, [&](engine::GameObject& root, const SpeciesDef& s) {
        EXPECT_EQ(root.name(), s.name);
        ++hooked;
    });
    for (auto& s : c.species) {
        ASSERT_TRUE(eng.HasTemplate(s.name));
        auto* o = eng.Instantiate(s.name);
        ASSERT_NE(o, nullptr);
        auto* bot = o->GetComponent<AnimalBot>();
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->pursueRangeDist, s.pursueRangeDist);
        EXPECT_EQ(bot->xp, s.xp);
    }
    for (auto& p : c.plants) EXPECT_TRUE(eng.HasTemplate(p.name));
    // Counted after every species has also been instantiated, so a hook that ran at registration
    // and again for each copy would give too high a number.
    EXPECT_EQ(hooked, int(c.species.size()));
}

TEST(WorldContent, ScaledQuotasMultiplyEveryCountAndWithoutAnimalsOnlyPlantsArePlaced) {
    const WorldContent shipped = WorldContent::Defaults();
    const WorldContent tenfold = shipped.WithQuotasScaled(10);
    ASSERT_EQ(tenfold.spawners.size(), shipped.spawners.size());
    for (size_t i = 0; i < shipped.spawners.size(); ++i)
        EXPECT_EQ(tenfold.spawners[i].maxObjectCount, 10 * shipped.spawners[i].maxObjectCount) << shipped.spawners[i].id;
    // Pools grow with the quotas; otherwise a tenfold spawner would soon draw more copies than its
    // pool holds.
    for (size_t i = 0; i < shipped.species.size(); ++i)
        EXPECT_EQ(tenfold.species[i].poolMaximum, 10 * shipped.species[i].poolMaximum) << shipped.species[i].name;
    EXPECT_EQ(tenfold.plants[0].poolMaximum, 10 * shipped.plants[0].poolMaximum);
    // Everything else stays as it was.
    EXPECT_EQ(tenfold.spawners[0].spawnTime, shipped.spawners[0].spawnTime);
    EXPECT_EQ(tenfold.species[0].health, shipped.species[0].health);

    // No quota: the pools keep what ships, so entries stay usable.
    const WorldContent none = shipped.WithQuotasScaled(0);
    // The two counts part ways at zero: the quota becomes 0, while the pool maximum stays as
    // shipped instead of being multiplied away.
    EXPECT_EQ(none.spawners[0].maxObjectCount, 0);
    EXPECT_EQ(none.species[0].poolMaximum, shipped.species[0].poolMaximum);

    // Starts from the scaled content to show that removing the animals leaves the tenfold plant
    // quota alone.
    const WorldContent bare = tenfold.WithoutAnimals();
    EXPECT_EQ(bare.FindSpawner("forest")->maxObjectCount, 0);
    EXPECT_EQ(bare.FindSpawner("village")->maxObjectCount, 0);
    EXPECT_EQ(bare.FindSpawner("plants")->maxObjectCount, tenfold.FindSpawner("plants")->maxObjectCount);
}

TEST(WorldContent, ANegativeQuotaScaleIsReportedAndTakenAsOne) {
    engine::LogCapture log;
    const WorldContent shipped = WorldContent::Defaults();
    const WorldContent c = shipped.WithQuotasScaled(-3);
    // Exactly one error for the whole call, not one for each spawner or species that would have
    // been scaled.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(c.spawners[0].maxObjectCount, shipped.spawners[0].maxObjectCount);
}
