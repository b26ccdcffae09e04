/*
 * Runs a short play against a GameState hub with a trace attached, then checks the file the trace
 * leaves behind. The helper builds engine, hub and trace, hands them to the test's lambda and
 * parses the file once all three are gone, so a test only compares fields. The remaining case
 * opens a path whose folder does not exist and expects a reason instead of a file.
 */
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/EventTrace.h"
#include "engine/core/Engine.h"
#include "game/core/GameState.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs `play` on a hub with a trace attached and returns the file's lines, each parsed.
template <class Play>
std::vector<nlohmann::json> TracedLines(Play play) {
    // The process id keeps test programs running at the same time out of each other's file.
    fs::path file = fs::temp_directory_path() / ("fernwick_trace_" + std::to_string(::getpid()) + ".jsonl");
    {
        engine::Engine eng;
        auto* hub = eng.CreateGameObject("GameState")->AddComponent<Fernwick::Game::GameState>();
        Fernwick::App::EventTrace trace;
        std::string error;
        EXPECT_TRUE(trace.Open(file.string(), error)) << error;
        trace.Attach();
        play(eng, *hub, trace);
        trace.Detach();
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // parse throws on a malformed line, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    fs::remove(file);
    return lines;
}
} // namespace

TEST(EventTrace, WritesEveryHubEventAsOneJsonObjectPerLine) {
    auto lines = TracedLines([](engine::Engine& eng, Fernwick::Game::GameState& hub, Fernwick::App::EventTrace& trace) {
        // Three steps of 0.5 s come first, so the first event must carry frame 3 and time 1.5.
        eng.StepFrames(3, 0.5f);
        // The newline must be escaped in the output; written raw it would split the object over
        // two lines.
        hub.AddBotKilled("Wolf \"alpha\"\n");
        hub.AddScores(15);
        hub.LevelFinished();
        EXPECT_EQ(trace.Count("BotKill"), 1);
        EXPECT_EQ(trace.Count("Win"), 1);
    });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "BotKill");
    EXPECT_EQ(lines[0]["arg"], "Wolf \"alpha\"\n");
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_NEAR(lines[0]["time"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(lines[1]["event"], "ScoresChanged");
    EXPECT_EQ(lines[1]["arg"], 15);
    EXPECT_TRUE(lines[2]["arg"].is_null());
}

TEST(EventTrace, AnUnwritableFileIsRefusedWithTheReason) {
    Fernwick::App::EventTrace trace;
    std::string error;
    EXPECT_FALSE(trace.Open("/nonexistent-folder/trace.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/trace.jsonl"), std::string::npos);
}

TEST(EventTrace, NamesWithInvalidUtf8StillGiveValidJsonLines) {
    auto lines = TracedLines([](engine::Engine&, Fernwick::Game::GameState& hub, Fernwick::App::EventTrace&) {
        hub.AddBotKilled("Wolf\xff");
        hub.GotItem("\xe8\x8f");        // cut off inside a character
        hub.GotItem("\xe8\x98\x91茸");  // well-formed text passes as it is
    });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["arg"], "Wolf\xEF\xBF\xBD");
    // Both bytes of the cut-off character are replaced, one U+FFFD for each.
    EXPECT_EQ(lines[1]["arg"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(lines[2]["arg"], "\xe8\x98\x91茸");
}
