#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // Tests never need a sound card or a display; a caller may still choose others.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#ifdef FERNWICK_TEST_SOURCE_DIR
    setenv("FERNWICK_SOURCE_DIR", FERNWICK_TEST_SOURCE_DIR, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the console for warnings and errors.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
