#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/data/SaveDump.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Fernwick::App::GameApp;
using Fernwick::App::Options;

namespace {
// The final state of the run below; a change of it means the game no longer replays the same
// way from a seed (or the game changed: then update it on purpose).
constexpr uint64_t kGoldenDigest = 0x048f75a7c3758eeeull;
} // namespace

TEST(EndToEnd, TenMinutesOfAutoplayWinAQuestKillEatLevelUpAndSave) {
    test_support::TempDir dir("fernwick-e2e");
    // The navigation cache goes with the run, not into the user's cache folder.
    setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
    engine::LogCapture log;
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.frames = 10 * 60 * 60;
    o.seed = 5;
    o.dataDir = (dir.path() / "data").string();
    GameApp app(o);
    ASSERT_EQ(app.Run(), 0);
    const auto& r = app.report();
    EXPECT_GE(r.questsWon, 1);
    EXPECT_GE(r.kills, 1);
    EXPECT_GE(r.foodEaten, 1);
    EXPECT_GE(r.level, 2);
    ASSERT_TRUE(r.saveWritten);
    auto dump = Fernwick::Data::DumpSaveAsJson(r.savePath);
    EXPECT_TRUE(dump) << dump.Error();
    // A first launch: the scripted player names the deer and goes through the tutorial.
    if (dump) EXPECT_NE(dump.Get().find("\"showTutorial\": false"), std::string::npos) << "the tutorial was not finished";
    // ... as its own quest, then takes the hourly prize in the menu and looks at the world map.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Quest started: qTutorialDesc (LevelTutorial)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Autoplay: a look at the world map"));
    std::ifstream prefs(dir.path() / "data" / "prefs.txt");
    std::string prefsText((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(prefsText.find("freePrize"), std::string::npos) << "the hourly prize was not taken";
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && errors++ < 5) ADD_FAILURE() << "error line: " << line.text;
    EXPECT_EQ(errors, 0);
#ifndef __clang__
    // Pinned for gcc, which builds the game; clang (the sanitizer build) orders some evaluations
    // differently, so the same seed plays another, equally valid game there.
    EXPECT_EQ(r.stateHash, kGoldenDigest) << std::hex << "digest " << r.stateHash;
#endif
}
