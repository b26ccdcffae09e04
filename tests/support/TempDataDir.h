#pragma once
// A temporary folder that is the game's data folder (saves, preferences) while it lives.
#include <string>

#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"

namespace test_support {

class TempDataDir : public TempDir {
public:
    explicit TempDataDir(const std::string& prefix = "fernwick-data") : TempDir(prefix) {
        engine::Platform::SetDataDirOverride(path().string());
    }
    ~TempDataDir() { engine::Platform::SetDataDirOverride(""); }
    std::string SaveFile() const { return (path() / "deer.dat").string(); }
};

} // namespace test_support
