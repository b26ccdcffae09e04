// The save writer's thread: the newest bytes of each file land, files do not replace each
// other's writes, and a failed write leaves the old file and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/SaveFile.h"
#include "game/data/SaveWriter.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick::Data;
using Fernwick::Data::test::FilesIn;
using Fernwick::Data::test::ReadBytes;

// A newer submission may replace one of the same file still waiting, so how many writes happen
// depends on timing. What is fixed is the last content of each file and that b's single write is
// not lost among a's.
TEST(SaveWriter, TheNewestBytesOfEachFileLandAndEveryWriteIsReported) {
    test::TempDataDir dir;
    const std::string a = (dir.path() / "a.dat").string(), b = (dir.path() / "b.dat").string();
    SaveWriter writer;
    for (uint8_t i = 1; i <= 20; ++i) {
        writer.Submit(a, std::vector<uint8_t>(100, i));
        if (i == 10) writer.Submit(b, {10});
    }
    writer.Wait();
    EXPECT_EQ(ReadBytes(a), std::vector<uint8_t>(100, 20));
    EXPECT_EQ(ReadBytes(b), std::vector<uint8_t>{10});
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.dat", "b.dat"}));
    auto finished = writer.TakeFinished();
    // At least one write for each file; at most all 20 of a plus the one of b.
    ASSERT_GE(finished.size(), 2u);
    ASSERT_LE(finished.size(), 21u);
    for (auto& done : finished) EXPECT_TRUE(done.status) << done.status.Error();
    // a's last bytes are submitted after b's only ones, so a finishes last.
    EXPECT_EQ(finished.back().path, a);
    EXPECT_TRUE(writer.TakeFinished().empty());
}

TEST(SaveWriter, AFailedWriteKeepsTheOldFileAndGivesTheReason) {
    test::TempDataDir dir;
    SaveWriter writer;
    writer.Submit(dir.SaveFile(), {1, 2, 3});
    // Without this wait the second submission could replace the first before it was written,
    // leaving no old file to keep and one result instead of two.
    writer.Wait();
    SaveFile::InjectFaultForTesting(SaveFile::Fault::Sync);
    writer.Submit(dir.SaveFile(), {4, 5, 6});
    // The write runs on the writer's thread, so the fault must stay set until it is done.
    writer.Wait();
    SaveFile::InjectFaultForTesting(SaveFile::Fault::None);
    auto finished = writer.TakeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[0].status);
    EXPECT_FALSE(finished[1].status);
    EXPECT_NE(finished[1].status.Error().find("Input/output error"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.SaveFile()), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"deer.dat"});
}
