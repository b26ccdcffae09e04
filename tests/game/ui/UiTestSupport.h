#pragma once
// Shared set-up of the interface tests: preferences in a fresh folder, and optionally a
// content folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

#include "tests/support/TempDir.h"

namespace Fernwick::Test {

using TempFolder = test_support::TempDir;

// The repository's content folder, whatever the build configured.
inline std::filesystem::path SourceContentDir() {
    if (const char* src = std::getenv("FERNWICK_SOURCE_DIR"); src && *src) return std::filesystem::path(src) / "content";
    return engine::Resources::ContentRoot();
}

inline std::filesystem::path SourceDir() { return SourceContentDir().parent_path(); }

// Every test starts with empty preferences in a folder of its own.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::SetDataDirOverride(data.path().string());
        engine::PlayerPrefs::DeleteAll();
        savedContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(SourceContentDir().string());
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetContentRoot(savedContentRoot);
        engine::Platform::SetDataDirOverride("");
    }
    void UseOwnContent() { engine::Resources::SetContentRoot(content.path().string()); }

    TempFolder data;
    TempFolder content;
    std::string savedContentRoot;
};

} // namespace Fernwick::Test
