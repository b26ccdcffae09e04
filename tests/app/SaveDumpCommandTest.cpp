/*
 * Checks that the save dump command answers with exit code 1 when the file is damaged, the file is
 * missing or the data folder does not exist.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/SaveDumpCommand.h"
#include "engine/platform/Platform.h"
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

TEST(SaveDumpCommand, ReadingFromAMissingDataFolderCreatesNothing) {
    fs::path dir = fs::temp_directory_path() / ("fw_dump_none_" + std::to_string(::getpid())) / "data";
    Fernwick::App::Options o;
    o.dumpSave = true;
    o.dataDir = dir.string();
    EXPECT_EQ(Fernwick::App::DumpSaveCommand(o), 1);
    // The parent is checked because creating the data folder would have created it too.
    EXPECT_FALSE(fs::exists(dir.parent_path()));
    // The override is static state that outlives the test, so it is reset for the tests that
    // follow.
    engine::Platform::SetDataDirOverride("");
}
