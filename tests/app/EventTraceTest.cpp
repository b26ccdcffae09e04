#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/EventTrace.h"
#include "engine/core/Engine.h"
#include "game/core/GameState.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(EventTrace, WritesEveryHubEventAsOneJsonObjectPerLine) {
    test_support::TempDir dir("fernwick-trace");
    fs::path file = dir / "trace.jsonl";
    {
        engine::Engine eng;
        auto* hub = eng.CreateGameObject("GameState")->AddComponent<Fernwick::Game::GameState>();
        Fernwick::App::EventTrace trace;
        std::string error;
        ASSERT_TRUE(trace.Open(file.string(), error)) << error;
        trace.Attach();
        eng.StepFrames(3, 0.5f);
        hub->AddBotKilled("Wolf \"alpha\"\n");
        hub->AddScores(15);
        hub->LevelFinished();
        trace.Detach();
        EXPECT_EQ(trace.Count("BotKill"), 1);
        EXPECT_EQ(trace.Count("Win"), 1);
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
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
