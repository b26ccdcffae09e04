#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/data/SaveDump.h"

namespace fs = std::filesystem;
using Fernwick::App::GameApp;
using Fernwick::App::Options;

namespace {
// The final state of the run below; a change of it means the game no longer replays the same
// way from a seed (or the game changed: then update it on purpose).
constexpr uint64_t kGoldenDigest = 0x7552be7e39e710d8ull;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("fernwick_e2e_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(EndToEnd, TenMinutesOfAutoplayWinAQuestKillEatLevelUpTakeAMateAndSave) {
    TempDir dir;
    // The navigation cache goes with the run, not into the user's cache folder.
    setenv("XDG_CACHE_HOME", (dir.path / "cache").c_str(), 1);
    engine::LogCapture log;
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.frames = 10 * 60 * 60;
    o.seed = 1;
    o.dataDir = (dir.path / "data").string();
    GameApp app(o);
    ASSERT_EQ(app.Run(), 0);
    const auto& r = app.report();
    EXPECT_GE(r.questsWon, 1);
    EXPECT_GE(r.kills, 1);
    EXPECT_GE(r.foodEaten, 1);
    EXPECT_GE(r.level, 2);
    ASSERT_TRUE(r.saveWritten);
    auto dump = Fernwick::Data::DumpSaveAsJson(r.savePath);
    EXPECT_TRUE(dump.ok) << dump.text;
    EXPECT_NE(dump.text.find("\"charType\": 1"), std::string::npos) << "the mate is saved";
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && errors++ < 5) ADD_FAILURE() << "error line: " << line.text;
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(r.stateHash, kGoldenDigest) << std::hex << "digest " << r.stateHash;
}
