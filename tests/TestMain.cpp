#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
    // Tests never need a sound card or a display; a caller may still choose others.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No test opens a browser: the address opener only logs.
    setenv("FERNWICK_URL_OPENER", "log", 1);
#ifdef FERNWICK_TEST_SOURCE_DIR
    setenv("FERNWICK_SOURCE_DIR", FERNWICK_TEST_SOURCE_DIR, 0);
#endif
    // Saves, preferences and caches of a test run stay out of the user's folders.
    namespace fs = std::filesystem;
    test_support::TempDir temp("fernwick-tests");
    const fs::path& home = temp.path();
    fs::create_directories(home / "data");
    fs::create_directories(home / "cache");
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the console for warnings and errors.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
