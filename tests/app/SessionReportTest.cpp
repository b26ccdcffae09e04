/*
 * Makes the save at the end of a short run fail and checks that the exit code, the report's flag
 * and its text all say so.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using Fernwick::App::GameApp;
using Fernwick::App::Options;

TEST(SessionReport, AQuitSaveThatFailedIsReportedWithItsReasonAndTheExitCodeIsOne) {
    const fs::path dir = fs::temp_directory_path() / ("fernwick_report_" + std::to_string(::getpid()));
    fs::create_directories(dir / "data" / "deer.dat");  // a folder where the save belongs
    // Caches go into the test's own folder, so the final remove_all takes them along.
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    engine::LogCapture log;
    Options o;
    o.headless = true;
    o.frames = 30;
    o.dataDir = (dir / "data").string();
    GameApp app(o);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_FALSE(app.report().saveWritten);
    const std::string text = app.report().Text();
    EXPECT_NE(text.find("NOT written"), std::string::npos) << text;
    EXPECT_NE(text.find("is a folder"), std::string::npos) << text;
    // The failed save must not have removed or replaced what was in its way.
    EXPECT_TRUE(fs::is_directory(dir / "data" / "deer.dat"));
    unsetenv("XDG_CACHE_HOME");
    fs::remove_all(dir);
}
