// The save under a hostile environment: whatever the disk, the folder or a second copy of the
// game does, the progress already on disk survives and the log says what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/CustomizationSaveData.h"
#include "game/data/DataFolderLock.h"
#include "game/data/LevelSaveData.h"
#include "game/data/SaveData.h"
#include "game/data/SaveFile.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick::Data;
namespace fs = std::filesystem;
using Fernwick::Skills::SkillData;

namespace {

// Neither the 0 of a new game nor the 5 the second session sets, so reading 777 back proves the
// first session's save is what was loaded.
constexpr int kOldCoins = 777;

// The engine lives only inside this function, so the next Engine a test makes has to take its
// progress from the disk. ASSERT_TRUE returns from this helper only: on failure the calling test
// is marked failed but runs on.
void SaveOldProgress() {
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    root->moneyData->SetMoney(kOldCoins);
    ASSERT_TRUE(test::SaveNow(*root->saveData));
}

// Reads through a whole new session instead of parsing the file, so the old save must still load
// and not merely exist. Call it with no fault injected and the folder free.
int CoinsOnDisk() {
    engine::Engine eng;
    return test::CreateDataRoot(eng)->moneyData->Money();
}

// One row of the table below. An explicit {} in a row value-initialises that member and does not
// take the default written here, so such rows get the Fault whose value is zero; that enumerator
// has to stay None.
struct Environment {
    const char* name;
    // Changes what the first session left before the second one starts.
    std::function<void(const test::TempDataDir&)> arrange;
    SaveFile::Fault fault = SaveFile::Fault::None;
    bool otherSessionHoldsTheFolder = false;
    // What an error line of the second session says.
    const char* message;
};

} // namespace

// Each row runs two sessions on one folder: the first saves 777 coins, the second meets the
// trouble, sets 5 coins and fails both its direct save and its quit save. Afterwards the entry at
// the save's path must have the same type and, if it is a regular file, the same bytes.
TEST(DamagedEnvironment, TheOldProgressIsKeptAndTheLogSaysWhy) {
    auto nothing = [](const test::TempDataDir&) {};
    // The old save goes first because mkfifo and create_symlink fail on a name that is taken.
    // `make` is captured by value since the returned lambda outlives the parameter.
    auto replaceWith = [](std::function<void(const std::string&)> make) {
        return [make](const test::TempDataDir& dir) {
            fs::remove(dir.SaveFile());
            make(dir.SaveFile());
        };
    };
    // The FIFO and /dev/zero rows need the load to look at the file's type before reading: opening
    // a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so a plain read
    // would hang the test.
    const Environment cases[] = {
        {"a read error", nothing, SaveFile::Fault::Read, false, "Input/output error"},
        {"a folder", replaceWith([](const std::string& p) { fs::create_directory(p); }), {}, false, "is a folder"},
        {"a FIFO", replaceWith([](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }), {}, false,
         "is a FIFO"},
        {"a link to a device", replaceWith([](const std::string& p) { fs::create_symlink("/dev/zero", p); }), {}, false,
         "is a device"},
        {"a second session", nothing, {}, true, "the game is already running in the data folder"},
        {"a full disk", nothing, SaveFile::Fault::Write, false, "No space left on device"},
        {"a read-only folder", nothing, SaveFile::Fault::Create, false, "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataDir dir;
        SaveOldProgress();
        c.arrange(dir);
        // symlink_status looks at the link itself, so the /dev/zero row counts as a symlink and
        // not as a character device. It is taken after `arrange`, to compare with what the second
        // session found.
        const auto kind = fs::symlink_status(dir.SaveFile()).type();
        // Only a regular file is read here; the FIFO would block and the device would never end.
        const auto bytes = kind == fs::file_type::regular ? test::ReadBytes(dir.SaveFile()) : std::vector<uint8_t>{};
        // Starts after the first session, whose successful save must not count against the "File
        // saved at" check below.
        engine::LogCapture log;
        {
            // Declared before the engine and so destroyed after it: the folder stays held through
            // the second session's load, its save and its quit save, and the holder is gone before
            // CoinsOnDisk starts another session.
            DataFolderLock other;
            if (c.otherSessionHoldsTheFolder) {
                ASSERT_TRUE(other.Acquire(dir.path().string()));
            }
            // The fault is global, not tied to an engine. It has to be set before the data root is
            // made for the load to meet it, and is cleared only after Shutdown so that the quit
            // save meets it too.
            SaveFile::InjectFaultForTesting(c.fault);
            engine::Engine eng;
            auto* root = test::CreateDataRoot(eng);
            // A value other than 777, so a write that slipped through would change the file's
            // bytes.
            root->moneyData->SetMoney(5);
            EXPECT_FALSE(test::SaveNow(*root->saveData));
            eng.Shutdown();  // the quit save
            SaveFile::InjectFaultForTesting(SaveFile::Fault::None);
        }
        // A static query, so it still answers after the engine is gone.
        EXPECT_FALSE(SaveData::LastSaveOutcome());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_FALSE(log.Contains("File saved at"));
        EXPECT_EQ(fs::symlink_status(dir.SaveFile()).type(), kind);
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(test::ReadBytes(dir.SaveFile()), bytes);
            EXPECT_EQ(CoinsOnDisk(), kOldCoins);
        }
        for (const auto& name : test::FilesIn(dir.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        // Of the rows above, only the folder and the FIFO get here.
        if (kind != fs::file_type::regular && kind != fs::file_type::symlink) {
            // Not even the player's "clear data" removes what is not a save.
            engine::Engine eng;
            test::CreateDataRoot(eng)->saveData->ClearData();
            EXPECT_EQ(fs::symlink_status(dir.SaveFile()).type(), kind);
        }
    }
}

// Looks at the load alone: what the player gets, what the log says and the copy beside the save.
// That saving really is refused is tried in the read error row of the test above.
TEST(DamagedEnvironment, AReadErrorKeepsACopyAndPlaysWithoutSaving) {
    test::TempDataDir dir;
    SaveOldProgress();
    engine::LogCapture log;
    SaveFile::InjectFaultForTesting(SaveFile::Fault::Read);
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    // The load has already run inside CreateDataRoot, so the fault hit that and nothing later.
    SaveFile::InjectFaultForTesting(SaveFile::Fault::None);
    EXPECT_EQ(root->moneyData->Money(), 0);  // a new game for this session only
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "left untouched and this session will not save"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "A copy of the save file was kept as"));
    EXPECT_EQ(test::ReadBytes(dir.SaveFile() + ".unreadable"), test::ReadBytes(dir.SaveFile()));
}

TEST(DamagedEnvironment, AFileLargerThanAnySaveIsSetAsideUnreadAndTheNextSaveWorks) {
    test::TempDataDir dir;
    // Seeking to offset MaxBytes and writing one byte gives a file of MaxBytes + 1 bytes, the
    // smallest size over the limit.
    std::ofstream(dir.SaveFile(), std::ios::binary).seekp(SaveFile::MaxBytes()).put('x');  // sparse
    engine::LogCapture log;
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds more than the"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.SaveFile() + ".unreadable")));
    // Unlike a read error, which stops saving for the session, an oversized file leaves this
    // session able to save.
    EXPECT_TRUE(test::SaveNow(*root->saveData));
}

// A temporary is known by its whole name: ".tmp" at the end, or ".tmp-" and six letters or digits,
// as in "a1B2c3". "notes.txt" and "mine.bak" do not fit that pattern, so those files stay.
TEST(DamagedEnvironment, StaleTemporariesOfKilledWritesAreRemovedAtStartAndNothingElse) {
    test::TempDataDir dir;
    for (const char* name : {"deer.dat.tmp", "deer.dat.tmp-a1B2c3", "prefs.txt.tmp-Zz9Yy8", "deer.dat.tmp-notes.txt",
                             "prefs.txt.tmp-mine.bak"})
        std::ofstream(dir.path() / name) << "x";
    // No save exists here, and the exact list below also demands that starting a session leaves no
    // file of its own behind.
    engine::Engine eng;
    test::CreateDataRoot(eng);
    EXPECT_EQ(test::FilesIn(dir.path()), (std::vector<std::string>{"deer.dat.tmp-notes.txt", "prefs.txt.tmp-mine.bak"}));
}

TEST(DamagedEnvironment, ASecondSessionOnTheFolderNeitherClearsTheSaveNorWritesThePreferences) {
    test::TempDataDir dir;
    SaveOldProgress();
    // Taken after the first session has saved and before the second one starts. Being declared
    // before `eng`, it is still held when that engine is destroyed.
    DataFolderLock other;
    ASSERT_TRUE(other.Acquire(dir.path().string()));
    engine::LogCapture log;
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    EXPECT_EQ(root->moneyData->Money(), kOldCoins);  // it may still play with the progress
    root->saveData->ClearData();
    EXPECT_TRUE(fs::exists(dir.SaveFile()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not clearing"));
    engine::PlayerPrefs::SetInt("MAX_LEVEL", 3);  // nor its preferences
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    // Nothing earlier in the test saves preferences, so the file must not exist at all.
    EXPECT_FALSE(fs::exists(dir.path() / engine::PlayerPrefs::kFileName));
}

// Damages the list by turning the player's record into a baby. Loading must put a new player in
// front and keep the stored records, not overwrite one of them.
TEST(LoadedProgress, ACharacterListWithoutThePlayerGetsANewPlayerRecordAndAWarning) {
    test::TempDataDir dir;
    {
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        root->skillData->characters.Add(
            std::make_shared<SkillData::CharacterSkills>("Faline", SkillData::CharType::Consort, SkillData::Gender::Female));
        root->skillData->characters[0]->charType = SkillData::CharType::Baby;  // the player's record is lost
        ASSERT_TRUE(test::SaveNow(*root->saveData));
    }
    engine::LogCapture log;
    engine::Engine eng;
    auto* root = test::CreateDataRoot(eng);
    auto& list = root->skillData->characters;
    // Two records were stored, the former player and Faline. The new player takes index 0 and
    // moves them to 1 and 2.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->charType, SkillData::CharType::Player);
    EXPECT_EQ(list[0]->Name(), "Player");
    EXPECT_EQ(list[0]->Level(), 1);
    EXPECT_EQ(list[2]->Name(), "Faline");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no player record"));
}

TEST(LoadedProgress, AStoredNameKeepsWhatTheGameCanShowWithAWarning) {
    std::string longName;
    for (int i = 0; i < 300; ++i) longName += "\u00e9";
    // The limit counts characters, not bytes: 300 two-byte letters are cut to 25, which is 50
    // bytes. In "Fa\xffli\xc3ne" the byte \xc3 opens a two-byte sequence that "n" cannot finish,
    // so \xc3 is dropped and "n" stays. In the last row only the escape and newline characters go;
    // "[31m" is printable and remains.
    const struct {
        std::string stored, loaded;
    } cases[] = {
        {"Heath", "Heath"},
        {"\u5c0f\u9e7f Bambi", "\u5c0f\u9e7f Bambi"},
        {longName, longName.substr(0, 2 * 25)},
        {"Fa\xffli\xc3ne", "Faline"},  // a stray byte and a sequence cut short
        {"Go\x1b[31mbo\n", "Go[31mbo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        test::TempDataDir dir;
        {
            engine::Engine eng;
            auto* root = test::CreateDataRoot(eng);
            // The name has to reach the file unchanged, since the cleaning and its warning are
            // expected from the load.
            root->skillData->characters[0]->SetName(c.stored);
            ASSERT_TRUE(test::SaveNow(*root->saveData));
        }
        engine::LogCapture log;
        engine::Engine eng;
        EXPECT_EQ(test::CreateDataRoot(eng)->skillData->characters[0]->Name(), c.loaded);
        // Checks both ways: a changed name must be warned about, and an unchanged one must not be.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Save file: characters[0].name"), c.stored != c.loaded);
    }
}

// The bad values are put in memory and saved as they are; the load of the second session brings
// them into range. Too large goes to the field's maximum, as 1 << 24 becomes 7 for avatarNum, and
// negative goes to 0, as with -50 gold.
TEST(LoadedProgress, StoredValuesOutsideWhatTheirFieldHoldsAreClampedWithAWarning) {
    struct Case {
        // Also the text expected right after "Save file: " in the warning, so it must match the
        // name the loader logs.
        const char* field;
        std::function<void(GameData&)> spoil;
        std::function<int(const GameData&)> read;
        int expected;
    };
    const Case cases[] = {
        {"startedLevels[3]", [](GameData& d) { d.levelData->levels[3]->startedTimes = 318767104; },
         [](const GameData& d) { return d.levelData->levels[3]->startedTimes; }, Levels::LevelSaveData::MAX_STARTED_TIMES},
        {"phenotype.belly", [](GameData& d) { d.customiztionData->phenotype.belly = 65536; },
         [](const GameData& d) { return d.customiztionData->phenotype.belly; }, CustomizationSaveData::MAX_BLEND_WEIGHT},
        {"phenotype.tail", [](GameData& d) { d.customiztionData->phenotype.tail = -4; },
         [](const GameData& d) { return d.customiztionData->phenotype.tail; }, 0},
        {"gold", [](GameData& d) { d.moneyData->SetMoney(-50); }, [](const GameData& d) { return d.moneyData->Money(); },
         0},
        {"currentUpgradeLevel[1]", [](GameData& d) { (*d.upgradeData)[1].SetCurrentUpgradeLevel(-1); },
         [](const GameData& d) { return (*d.upgradeData)[1].CurrentUpgradeLevel(); }, 0},
        {"achieveSavings[0].value", [](GameData& d) { d.achievementData->achievements[0]->achievementVal = -9; },
         [](const GameData& d) { return d.achievementData->achievements[0]->achievementVal; }, 0},
        {"characters[0].avatarNum", [](GameData& d) { d.skillData->characters[0]->avatarNum = 1 << 24; },
         [](const GameData& d) { return d.skillData->characters[0]->avatarNum; }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        test::TempDataDir dir;
        {
            engine::Engine eng;
            auto* root = test::CreateDataRoot(eng);
            c.spoil(*root);
            ASSERT_TRUE(test::SaveNow(*root->saveData));
        }
        engine::LogCapture log;
        engine::Engine eng;
        auto* root = test::CreateDataRoot(eng);
        EXPECT_EQ(c.read(*root), c.expected);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Save file: ") + c.field));
    }
}
