/*
 * Checks the preferences store through real files: what is set, saved and loaded again must match,
 * and damaged or unreadable files must not cost the user more than they have to. Each test makes
 * its own temporary folder, so none sees another's files. The usual path is to set values, call
 * Save, then build a second Preferences on the same path, which can only know what reached the
 * disk. Loading happens on first use rather than in the constructor, so a test has to call
 * something like HasKey before it can look for log lines or files kept aside.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RegularFile.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Binary mode keeps every byte as stored, so a test can compare a file with the exact text it
// wrote.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends, and the next
// line can already read the file. Old content is replaced.
void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Directory iteration has no fixed order, so the names are sorted to make comparison with a
// literal list reliable.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Preferences, KeysAndStringsWithAnyBytesComeBackAfterSave) {
    test_support::TempDir dir;
    // Entries that would break a naive line format: separators, quotes, newlines, empty strings
    // and the format's own "end" and header text. "percent%41" would come back as "percentA" if
    // the percent sign were not escaped itself. The NUL strings need explicit lengths, 8 and 5,
    // because a plain literal would stop at the first zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sndState", "On"},
        {"with space", "two  spaces "},
        {"quote\"key'", "\"quoted\" and 'single'"},
        {"new\nline", "line one\nline two\r\n"},
        {"percent%41", "100%25 %"},
        {"", "empty key"},
        {"empty value", ""},
        {"unicode ключ 鹿", "Олень — 鹿 🦌"},
        {std::string("nul\0byte", 8), std::string("a\0b\x01\xff", 5)},
        {"end", "fernwick-prefs 1"},
    };
    auto file = dir.path() / "prefs.txt";
    {
        Preferences prefs(file);
        for (auto& [k, v] : cases) prefs.SetString(k, v);
        prefs.SetInt("MAX_LEVEL", INT_MIN);
        prefs.SetInt("big", INT_MAX);
        prefs.SetFloat("COLOR_R", 0.1f);
        // The smallest normal float. Together with 0.1f, which has no exact binary form, it shows
        // that the saved text carries enough digits, since both are compared for exact equality
        // below.
        prefs.SetFloat("tiny", 1.17549435e-38f);
        ASSERT_TRUE(prefs.Save());
    }
    LogCapture log;
    Preferences again(file);
    for (auto& [k, v] : cases) {
        EXPECT_TRUE(again.HasKey(k)) << k;
        EXPECT_EQ(again.GetString(k, "missing"), v) << k;
    }
    EXPECT_EQ(again.GetInt("MAX_LEVEL"), INT_MIN);
    EXPECT_EQ(again.GetInt("big"), INT_MAX);
    EXPECT_EQ(again.GetFloat("COLOR_R"), 0.1f);
    EXPECT_EQ(again.GetFloat("tiny"), 1.17549435e-38f);
    // Loading a well-formed file must be silent, so even a warning fails the test.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// The file does not exist here, which counts as an empty store.
TEST(Preferences, MissingKeysGiveTheCallersDefault) {
    test_support::TempDir dir;
    Preferences prefs(dir.path() / "prefs.txt");
    EXPECT_FALSE(prefs.HasKey("MAX_LEVEL"));
    EXPECT_EQ(prefs.GetInt("MAX_LEVEL", 1), 1);
    EXPECT_EQ(prefs.GetString("sndState", "On"), "On");
    EXPECT_EQ(prefs.GetFloat("COLOR_G", 0.5f), 0.5f);
}

// Types are not converted, even where it looks possible: the string "3" read as an int gives -7,
// not 3. Each default differs from the stored value, so a conversion would show.
TEST(Preferences, ValueReadAsAnotherTypeGivesTheDefaultAndALogLine) {
    test_support::TempDir dir;
    Preferences prefs(dir.path() / "prefs.txt");
    prefs.SetString("indQual", "3");
    prefs.SetInt("MAX_LEVEL", 4);
    prefs.SetFloat("COLOR_R", 0.25f);
    struct Case {
        const char* what;
        // The read is wrapped in a function so that it runs inside the loop, while that case's
        // LogCapture is alive.
        std::function<bool()> readsDefault;
    };
    const Case cases[] = {
        {"string as int", [&] { return prefs.GetInt("indQual", -7) == -7; }},
        {"int as float", [&] { return prefs.GetFloat("MAX_LEVEL", -1.f) == -1.f; }},
        {"int as string", [&] { return prefs.GetString("MAX_LEVEL", "dflt") == "dflt"; }},
        {"float as int", [&] { return prefs.GetInt("COLOR_R", 9) == 9; }},
    };
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "using the default")) << c.what;
    }
    // The stored value is not touched by a wrong read.
    EXPECT_EQ(prefs.GetInt("MAX_LEVEL"), 4);
}

TEST(Preferences, ADamagedFileIsKeptAsideAndOnlyWhatIsDamagedIsLost) {
    // Files with damage, most of them with MAX_LEVEL 4 whole beside one line that is not.
    struct Case {
        const char* what;
        std::string content;
        // True where the line "i MAX_LEVEL 4" is complete in the content. It then has to survive,
        // even when the closing "end" is missing.
        bool keepsMaxLevel;
    } cases[] = {
        {"random bytes", std::string("\x93\x01\xffZZ\n\0\0garbage", 14), false},
        {"empty file", "", false},
        {"header alone, cut short", "fernwick-prefs 1\n", false},
        {"its only line damaged", "fernwick-prefs 1\ns snd%ZZ Off\nend\n", false},
        {"cut short after a whole line", "fernwick-prefs 1\ni MAX_LEVEL 4\n", true},
        {"cut short inside a line", "fernwick-prefs 1\ni MAX_LEVEL 4\ns sndSt", true},
        {"bad escape", "fernwick-prefs 1\ns snd%ZZ Off\ni MAX_LEVEL 4\nend\n", true},
        {"unknown type", "fernwick-prefs 1\nq sndState Off\ni MAX_LEVEL 4\nend\n", true},
        {"bad integer", "fernwick-prefs 1\ni MAX_LEVEL 4\ni sndState 12x\nend\n", true},
        {"integer out of range", "fernwick-prefs 1\ni sndState 99999999999\ni MAX_LEVEL 4\nend\n", true},
        {"float not finite", "fernwick-prefs 1\nf sndState nan\ni MAX_LEVEL 4\nend\n", true},
        {"missing value", "fernwick-prefs 1\ns sndState\ni MAX_LEVEL 4\nend\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        auto file = dir.path() / "prefs.txt";
        WriteAll(file, c.content);
        {
            LogCapture log;
            Preferences prefs(file);
            // First use of the store, so the load, its log lines and the copy kept aside all
            // happen here. No case has a readable sndState.
            EXPECT_FALSE(prefs.HasKey("sndState"));
            // The default -1 tells a lost value apart from the stored 4.
            EXPECT_EQ(prefs.GetInt("MAX_LEVEL", -1), c.keepsMaxLevel ? 4 : -1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
            // Compares two bools, so the message must also be absent when nothing could be kept.
            EXPECT_EQ(log.Contains(LogLevel::Error, "keeping the 1 value that still reads"), c.keepsMaxLevel);
            // The copy holds the whole original content, not just the lines that failed.
            EXPECT_EQ(ReadAll(dir.path() / "prefs.txt.unreadable"), c.content);
            // The store works on: the next save writes a clean file.
            prefs.SetString("sndState", "Off");
            ASSERT_TRUE(prefs.Save());
        }
        // A fresh capture, so the errors of the first load do not count against the reload.
        LogCapture log;
        Preferences again(file);
        EXPECT_EQ(again.GetString("sndState"), "Off");
        EXPECT_EQ(again.GetInt("MAX_LEVEL", -1), c.keepsMaxLevel ? 4 : -1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // A second copy would mean that the file just saved was itself taken for damaged.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.txt.unreadable.1"));
    }
}

TEST(Preferences, SecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.txt";
    WriteAll(file, "first");
    // The HasKey call matters: constructing the object alone would not read the file or move it
    // aside.
    Preferences(file).HasKey("x");
    WriteAll(file, "second");
    Preferences(file).HasKey("x");
    EXPECT_EQ(ReadAll(dir.path() / "prefs.txt.unreadable"), "first");
    EXPECT_EQ(ReadAll(dir.path() / "prefs.txt.unreadable.1"), "second");
}

// Saves several times because a temporary left behind by any one of them would show up in the
// folder listing. The last value written is 4.
TEST(Preferences, SaveLeavesOnlyTheStoreFileInTheFolder) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.txt";
    Preferences prefs(file);
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("MAX_LEVEL", i);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"prefs.txt"});
    EXPECT_EQ(Preferences(file).GetInt("MAX_LEVEL"), 4);
}

TEST(Preferences, FailedSaveIsLoggedAndKeepsValuesForTheNextTry) {
    test_support::TempDir dir;
    // A regular file stands where the folder should be, so nothing can be created beneath it,
    // whatever rights the user running the test has.
    WriteAll(dir.path() / "not-a-folder", "x");
    Preferences prefs(dir.path() / "not-a-folder" / "prefs.txt");
    prefs.SetString("sndState", "Off");
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
    // Still dirty, so the unsaved values remain marked for a later Save.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.GetString("sndState"), "Off");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"not-a-folder"});
}

TEST(Preferences, DeleteAllThenSaveEmptiesTheStoredFile) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.txt";
    {
        Preferences prefs(file);
        prefs.SetString("sndState", "Off");
        prefs.SetInt("MAX_LEVEL", 3);
        ASSERT_TRUE(prefs.Save());
    }
    {
        // A new object, so the deletions apply to values loaded from disk and not to ones set in
        // the same session.
        Preferences prefs(file);
        prefs.DeleteKey("MAX_LEVEL");
        EXPECT_FALSE(prefs.HasKey("MAX_LEVEL"));
        EXPECT_TRUE(prefs.HasKey("sndState"));
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Save());
    }
    Preferences again(file);
    EXPECT_FALSE(again.HasKey("sndState"));
    EXPECT_FALSE(again.HasKey("MAX_LEVEL"));
}

TEST(Preferences, FileIsReadOnFirstUseNotAtConstruction) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.txt";
    Preferences prefs(file);
    // Written after the constructor ran. A constructor that read the file would have found none,
    // and the lookup below would return the default.
    WriteAll(file, "fernwick-prefs 1\ns localization Russian\nend\n");
    EXPECT_EQ(prefs.GetString("localization"), "Russian");
}

// Unlike a damaged file, a store that cannot be read at all is not moved aside, because its
// content may still be good. The load logs why, and Save then refuses to write, so the values on
// disk survive.
TEST(Preferences, AStoreThatCannotBeReadIsLeftUntouchedAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool readError;
        const char* message;
    };
    // Opening a FIFO that has no writer can block, and /dev/zero never ends, so the kind of file
    // has to be found out before reading. The lambdas return void, which ASSERT_EQ requires.
    const Case cases[] = {
        {"a read error", [](const std::filesystem::path& f) { WriteAll(f, "fernwick-prefs 1\ni MAX_LEVEL 4\nend\n"); },
         true, "Input/output error"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, false, "is a folder"},
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false, "is a FIFO"},
        {"a link to a device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         false, "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        const auto file = dir.path() / "prefs.txt";
        c.make(file);
        // symlink_status does not follow links, so replacing the link itself with a regular file
        // would be noticed.
        const auto kind = std::filesystem::symlink_status(file).type();
        LogCapture log;
        Preferences prefs(file);
        // The switch is static and not tied to one object, so it is on only around the first use
        // that loads the file and is cleared before anything else reads.
        RegularFile::InjectReadErrorForTesting(c.readError);
        EXPECT_FALSE(prefs.HasKey("MAX_LEVEL"));
        RegularFile::InjectReadErrorForTesting(false);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        prefs.SetInt("MAX_LEVEL", 9);
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
        // No copy kept aside and no temporary from the refused save.
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"prefs.txt"});
        // Only this case has real content behind the path. A new object must find the old 4 and
        // not the 9 that was set.
        if (c.readError) {
            EXPECT_EQ(Preferences(file).GetInt("MAX_LEVEL"), 4);
        }
    }
}

TEST(Preferences, StaleTemporariesOfKilledSavesGoAndNothingElse) {
    test_support::TempDir dir;
    // Two names share the "prefs.txt.tmp-" prefix but only the first may go, so matching on the
    // prefix alone would delete a user's file.
    for (const char* name : {"prefs.txt.tmp-a1B2c3", "prefs.txt.tmp-mine.bak", "prefs.txt"}) WriteAll(dir.path() / name, "x");
    Preferences::RemoveStaleTemporaries(dir.path() / "prefs.txt");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"prefs.txt", "prefs.txt.tmp-mine.bak"}));
}

} // namespace
} // namespace engine
