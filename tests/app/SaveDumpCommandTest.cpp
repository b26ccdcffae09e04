#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/SaveDumpCommand.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(SaveDumpCommand, RefusesADamagedFileWithExitCodeOne) {
    test_support::TempDir dir("fernwick-dump");
    fs::path bad = dir / "deer.dat";
    std::ofstream(bad, std::ios::binary) << "this is not an object stream";
    Fernwick::App::Options o;
    o.dumpSave = true;
    o.dumpSaveFile = bad.string();
    EXPECT_EQ(Fernwick::App::DumpSaveCommand(o), 1);
    o.dumpSaveFile = (dir / "missing.dat").string();
    EXPECT_EQ(Fernwick::App::DumpSaveCommand(o), 1);
}
