/*
 * Follows the command line from its text to its effect on a run. Parsing gives either options or
 * an error text, an oversized window is shrunk, and the data folder and output files are checked
 * before play. The file tests call the check directly first, then run a whole GameApp to see its
 * exit code: 1 for a data folder that cannot be made, 2 for an output that would replace the save.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/render/WindowSettings.h"

using Fernwick::App::ParseOptions;

TEST(Options, ReadsEveryOptionWithItsValue) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "d", "--trace", "t.jsonl",
                           "--autoplay", "--size", "640x480", "--quota-scale", "10", "--dump-save"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.traceFile, "t.jsonl");
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.quotaScale, 10);
    EXPECT_TRUE(r.options.dumpSave);
    // The option stood last with nothing after it: that sets the flag and leaves the file name
    // empty, without an error.
    EXPECT_EQ(r.options.dumpSaveFile, "");
}

// Only a fragment of each message is compared, so the wording around it may change. For the quota
// scale, 0 and 101 lie just outside the range on either side.
TEST(Options, RejectsBadInputWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--seed", "1.5"}, "--seed"},
                                           {{"--size", "big"}, "WIDTHxHEIGHT"},
                                           {{"--data-dir", ""}, "folder"},
                                           {{"--quota-scale", "0"}, "1 to 100"},
                                           {{"--quota-scale", "101"}, "1 to 100"},
                                           {{"--quota-scale", "x"}, "1 to 100"}}) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(Options, ShrinksAnOversizedWindowToTheMostPixelsKeepingItsShape) {
    auto r = ParseOptions({"--size", "16384x16384"});
    ASSERT_EQ(r.error, "");
    // The cast widens the product before it is compared, since two large int sides could overflow.
    EXPECT_LE((long long)r.options.width * r.options.height, engine::kMaxWindowPixels);
    EXPECT_EQ(r.options.width, r.options.height);
    EXPECT_GT(r.options.width, 4000);  // shrunk to fit, not to some small default

    // A size within the limit, here 2,073,600 pixels, must come through unchanged.
    r = ParseOptions({"--size", "1920x1080"});
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
}

TEST(Options, DataFolderIsCreatedAtStartOrRefusedWithTheReason) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("fw_datadir_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A plain file where a folder is needed: no folder can be created beneath it, whatever the
    // user's rights.
    std::ofstream(dir / "a-file") << "x";

    // Missing parents are created as well, and an empty string means success.
    EXPECT_EQ(Fernwick::App::PrepareDataDir((dir / "new/nested").string()), "");
    EXPECT_TRUE(fs::is_directory(dir / "new/nested"));
    std::string error = Fernwick::App::PrepareDataDir((dir / "a-file/save").string());
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;

    // The game stops before it plays a single frame.
    Fernwick::App::Options o;
    o.headless = true;
    // So many frames that a refusal coming only after play would show as a very long run.
    o.frames = 1000000;
    o.dataDir = (dir / "a-file/save").string();
    EXPECT_EQ(Fernwick::App::GameApp(o).Run(), 1);
    fs::remove_all(dir);
}

TEST(Options, ATraceOrScreenshotNeverWritesOverTheSaveOrThePreferences) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fw_outputs_" + std::to_string(::getpid()));
    const fs::path data = dir / "data";
    fs::create_directories(data / "sub");
    // The known text lets the end of the test prove that neither refused run touched the save.
    std::ofstream(data / "deer.dat") << "progress";
    std::ofstream(data / "prefs.txt") << "settings";
    // Two links that hide the target: one to the save under a harmless name, one to the whole data
    // folder. Comparing path texts would miss both.
    fs::create_symlink(data / "deer.dat", dir / "innocent.jsonl");
    fs::create_directory_symlink(data, dir / "linked");
    // Refusal depends on the file a path leads to, not on its name: deer.dat inside sub is
    // allowed, while sub/../deer.dat is the save itself.
    const struct {
        fs::path output;
        bool refused;
    } cases[] = {
        {data / "deer.dat", true},
        {data / "deer.dat.previous", true},  // not there yet: the next save would need it
        {data / "prefs.txt", true},
        {data / "sub/../deer.dat", true},
        {dir / "linked/prefs.txt", true},
        {dir / "innocent.jsonl", true},
        {data / "trace.jsonl", false},
        {data / "sub/deer.dat", false},
        {dir / "shot.png", false},
    };
    for (const auto& c : cases) {
        const std::string error = Fernwick::App::GuardOutputFile("--trace", c.output.string(), data.string());
        EXPECT_EQ(!error.empty(), c.refused) << c.output << ": " << error;
        if (c.refused) {
            EXPECT_NE(error.find("choose another file"), std::string::npos) << error;
        }
    }

    // The game stops with a command-line error and the save is as it was.
    Fernwick::App::Options o;
    o.headless = true;
    o.frames = 5;
    o.dataDir = data.string();
    o.traceFile = (data / "deer.dat").string();
    EXPECT_EQ(Fernwick::App::GameApp(o).Run(), 2);
    // Cleared so that only the screenshot path can cause the second refusal.
    o.traceFile.clear();
    o.screenshotFile = (dir / "linked/deer.dat").string();
    EXPECT_EQ(Fernwick::App::GameApp(o).Run(), 2);
    std::ifstream in(data / "deer.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "progress");
    fs::remove_all(dir);
}
