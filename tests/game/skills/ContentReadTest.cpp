/*
 * Checks that both skill content readers report a bad or missing file as an error naming it, and
 * that the shipped files read. Read and Load hand the error to the caller, while Parse logs that
 * same error and returns the built-in data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/skills/ExperienceTable.h"
#include "game/skills/UpgradeData.h"

using Fernwick::Menu::Upgrades::UpgradeData;
using Fernwick::Skills::ExperienceTable;

namespace {
struct BadFile {
    const char* text;
    const char* reason;
};
} // namespace

TEST(SkillContentRead, AnUnusableFileFailsNamingItAndTheFallbackSaysSoOnce) {
    for (const BadFile& c : std::vector<BadFile>{{"{ not json", "not valid JSON"}, {"[1, 2]", "expected an object"}}) {
        auto upgrades = UpgradeData::Read(c.text, "u.json");
        ASSERT_FALSE(upgrades) << c.text;
        EXPECT_EQ(upgrades.Error(), std::string("u.json: ") + c.reason);
        auto xp = ExperienceTable::Read(c.text, "x.json");
        ASSERT_FALSE(xp) << c.text;
        // Only the prefix is compared here, while the upgrade error above must match in full.
        EXPECT_NE(xp.Error().find("x.json: (file): "), std::string::npos) << xp.Error();

        engine::LogCapture log;
        EXPECT_EQ(UpgradeData::Parse(c.text, "u.json").Count(), UpgradeData::Default().Count());
        // Parse's message is Read's error plus a suffix, so the two must stay in step.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, upgrades.Error() + "; using the built-in upgrade list"));
        EXPECT_EQ(ExperienceTable::Parse(c.text, "x.json").levelXpTable, ExperienceTable::Default().levelXpTable);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, xp.Error() + "; using the built-in experience table"));
        // One error from each Parse call; the Read calls above ran before the capture began.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    }
}

TEST(SkillContentRead, AMissingFileFailsAndTheShippedFilesRead) {
    EXPECT_EQ(UpgradeData::Load("skills/none.json").Error(), "skills/none.json: cannot be read");
    EXPECT_EQ(ExperienceTable::Load("skills/none.json").Error(), "skills/none.json: cannot be read");
    auto upgrades = UpgradeData::Load();
    ASSERT_TRUE(upgrades) << upgrades.Error();
    EXPECT_NE(upgrades.Get().GetUpgradeByName(UpgradeData::LIFE_UPGRADE_NAME), nullptr);
    auto xp = ExperienceTable::Load();
    ASSERT_TRUE(xp) << xp.Error();
    // A table with a single entry is rejected as malformed, so two is the smallest valid size.
    EXPECT_GE(xp.Get().levelXpTable.size(), 2u);
}
