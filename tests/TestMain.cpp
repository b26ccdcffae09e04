#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; keep the console for warnings and errors.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
