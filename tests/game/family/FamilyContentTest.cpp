// The family's content file: the shipped one reads cleanly; a damaged one keeps the built-in
// values with a log line naming the file and field.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/family/FamilyContent.h"

using Fernwick::Family::FamilyContent;

// The path is passed to Parse as the name to log, which is what ties a warning or error to this
// file.
TEST(FamilyContent, TheShippedFileReadsWithoutComplaint) {
    engine::LogCapture log;
    auto text = engine::Resources::LoadText(FamilyContent::CONTENT_PATH, true);
    ASSERT_TRUE(text);
    const FamilyContent c = FamilyContent::Parse(*text, FamilyContent::CONTENT_PATH);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, FamilyContent::CONTENT_PATH));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, FamilyContent::CONTENT_PATH));
    EXPECT_GE(c.baby.poolMaximum, 4) << "room for every baby";
    EXPECT_FLOAT_EQ(c.babyBaseScale, 0.5f);
}

// Each row spoils one thing and then compares the same four fields with a default-constructed
// FamilyContent, so a bad field must not disturb the others either.
TEST(FamilyContent, BadValuesKeepTheBuiltInOnesAndSayWhich) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // -3 lies below the 0.1 minimum, and "four" is a string where a number is due. In the last row
    // each radius is a valid number but 50 < 40 fails, so the radii are refused together and not
    // one by one.
    const Case cases[] = {
        {"not json", "family.json: not a JSON object"},
        {R"({"consort": {"speed": -3}})", "family.json: consort.speed: must be from 0.1 to 20"},
        {R"({"baby": {"poolMaximum": "four"}})", "family.json: baby.poolMaximum: missing or not a number"},
        {R"({"candidateSpawner": {"spawnMinRadius": 50, "spawnMaxRadius": 40, "spawnDestroyRadius": 90}})",
         "family.json: candidateSpawner: needs spawnMinRadius < spawnMaxRadius < spawnDestroyRadius"},
    };
    const FamilyContent defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        const FamilyContent read = FamilyContent::Parse(c.json, "family.json");
        // Either level will do; the text naming file and field is what counts.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged) || log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_FLOAT_EQ(read.consort.speed, defaults.consort.speed);
        EXPECT_EQ(read.baby.poolMaximum, defaults.baby.poolMaximum);
        EXPECT_FLOAT_EQ(read.spawnMinRadius, defaults.spawnMinRadius);
        EXPECT_FLOAT_EQ(read.spawnMaxRadius, defaults.spawnMaxRadius);
    }
}
