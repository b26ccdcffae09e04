// A graph shaped like the game's save file survives write -> read unchanged.

#include <gtest/gtest.h>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/SampleSave.h"

namespace engine::nrbf {
namespace {

// Checks the round trip in three ways: the graphs compare equal, picked values sit at their known
// positions, and a second write repeats the first one's bytes.
TEST(NrbfSaveGraph, FullSaveRoundTripsWithSectionsInOrder) {
    const Value save = test::SampleSave();
    auto bytes = Write(save);
    ASSERT_TRUE(bytes.IsOk()) << bytes.Error();
    auto back = Read(bytes.Get());
    ASSERT_TRUE(back.IsOk()) << back.Error();
    EXPECT_TRUE(Equal(back.Get(), save));

    auto sections = ListItems(back.Get());
    ASSERT_TRUE(sections.IsOk()) << sections.Error();
    // Fatal on purpose, since the lines below index up to section 6.
    ASSERT_EQ(sections.Get().size(), 7u);
    // A .NET List starts at capacity 4 and doubles when full, so the fifth Add makes it 8; the
    // backing array therefore has one slot more than ListItems returns.
    EXPECT_EQ(back.Get()["_items"].AsArray()->Size(), 8u);  // capacity after seven Adds
    const char* names[] = {"Fernwick.Data.UpgradeSaveData", "Fernwick.Data.CustomizationSaveData",
                           "Fernwick.Data.Levels.LevelSaveData", "Fernwick.Data.MoneySaveData",
                           "Fernwick.Skills.SkillSaveData", "Fernwick.Data.HomeSaveData",
                           "Fernwick.Data.AchievementSaveData"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sections.Get()[i].AsObject()->TypeName(), names[i]);
    EXPECT_EQ(sections.Get()[3]["gold"].GetInt32(), 12345);
    auto characters = ListItems(sections.Get()[4]["characters"]);
    ASSERT_TRUE(characters.IsOk());
    ASSERT_EQ(characters.Get().size(), 4u);
    EXPECT_EQ(characters.Get()[0]["name"].Text(), "Player");
    EXPECT_EQ(characters.Get()[3]["name"].Text(), "Ronno");
    EXPECT_TRUE(characters.Get()[1]["LevelChanged"].IsNull());
    EXPECT_EQ(sections.Get()[6]["achieveSavings"].AsArray()->Size(), 50u);
    EXPECT_EQ(sections.Get()[6]["achieveSavings"].AsArray()->elements[49]["value"].GetInt32(), 490);
    // Writing what was read gives the same bytes.
    auto again = Write(back.Get());
    ASSERT_TRUE(again.IsOk());
    // Stricter than Equal on the values: record order and object ids must also come out the same
    // from a graph that was read as from one that was built.
    EXPECT_EQ(again.Get(), bytes.Get());
}

}  // namespace
}  // namespace engine::nrbf
