/*
 * Checks the platform layer: data folder, language, opening addresses, date arithmetic and the
 * clock. Platform is used through static calls, so an injected spawner or clock would carry over
 * into later tests; each test that sets one passes nullptr at its end. Environment variables are
 * changed through ScopedEnv, which restores them when its scope closes. Recording and log-only
 * spawners let the address tests inspect the command without starting a program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/LogOnlySpawner.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes. A null value means that the variable is
        // removed for the scope.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // The optional keeps "was not set" apart from "was set but empty", so an unset variable is
        // removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class RecordingSpawner : public ProcessSpawner {
public:
    bool Spawn(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        // Reports success, so OpenURL returns true as if the program had started.
        return true;
    }
    std::vector<std::vector<std::string>> calls;
};

TEST(Platform, DataDirOverrideIsUsedAndCreated) {
    test_support::TempDir dir;
    auto wanted = dir.path() / "nested" / "data";
    // Two folder levels are missing and the path ends in a slash. Both levels must be created, and
    // the slash must be gone from the path returned.
    Platform::SetDataDirOverride(wanted.string() + "/");
    EXPECT_EQ(Platform::PersistentDataPath(), wanted.string());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));

    // The preference store follows the folder.
    PlayerPrefs::SetString("localization", "Chinese");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(wanted / PlayerPrefs::kFileName));
    Platform::SetDataDirOverride("");
}

TEST(Platform, DataPathFollowsXdgDataHomeAndIgnoresARelativeOne) {
    test_support::TempDir dir;
    Platform::SetDataDirOverride("");
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
        EXPECT_EQ(Platform::PersistentDataPath(), (dir.path() / "fernwick").string());
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "fernwick"));
    }
    {
        ScopedEnv home("HOME", dir.path().c_str());
        // A relative path is not accepted here, so the result falls back to .local/share under
        // HOME. HOME is redirected too, which keeps the test out of the real home folder.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(Platform::PersistentDataPath(), (dir.path() / ".local/share/fernwick").string());
    }
}

TEST(Platform, LocaleNamesMapToEnglishLanguageNames) {
    // The rows cover a territory, an encoding, an @ suffix, a bare language code and upper case.
    // Both Chinese territories give one name, and unknown or neutral locales give English.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"}, {"ru_RU.UTF-8", "Russian"}, {"zh_CN.UTF-8", "Chinese"},
        {"zh_TW", "Chinese"},       {"de_DE@euro", "German"},   {"pt_BR", "Portuguese"},
        {"uk", "Ukrainian"},        {"JA_JP", "Japanese"},      {"nb_NO.UTF-8", "Norwegian"},
        {"C", "English"},           {"POSIX", "English"},       {"C.UTF-8", "English"},
        {"xx_YY", "English"},       {"", "English"},
    };
    for (auto& [locale, name] : cases) EXPECT_EQ(Platform::LanguageForLocale(locale), name) << locale;
}

TEST(Platform, SystemLanguageReadsLcAllBeforeLcMessagesBeforeLang) {
    ScopedEnv lang("LANG", "ru_RU.UTF-8");
    // The two stronger variables are removed first, or values from the machine running the test
    // would hide LANG.
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    EXPECT_EQ(Platform::SystemLanguage(), "Russian");
    {
        ScopedEnv m("LC_MESSAGES", "fr_FR.UTF-8");
        EXPECT_EQ(Platform::SystemLanguage(), "French");
        ScopedEnv a("LC_ALL", "zh_CN.UTF-8");
        EXPECT_EQ(Platform::SystemLanguage(), "Chinese");
    }
    // The inner scope has already removed LC_ALL and LC_MESSAGES again, so with LANG gone too only
    // the default is left. This object is destroyed before the first LANG one, so the original
    // value is restored last.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(Platform::SystemLanguage(), "English");
}

TEST(Platform, OpenUrlStartsTheOpenerWithTheAddressAsOneArgument) {
    auto spawner = std::make_shared<RecordingSpawner>();
    Platform::SetSpawner(spawner);
    // Holds characters that a shell would act on. They must reach the opener unchanged as one
    // element of the argument list.
    const std::string url = "https://play.google.com/store/apps/details?id=com.fernwick.deer&x=$(rm)`;|";
    EXPECT_TRUE(Platform::OpenURL(url));
    EXPECT_TRUE(Platform::OpenURL("mailto:team@example.org"));
    ASSERT_EQ(spawner->calls.size(), 2u);
    EXPECT_EQ(spawner->calls[0], (std::vector<std::string>{"xdg-open", url}));
    Platform::SetSpawner(nullptr);
}

TEST(Platform, OpenUrlRefusesOtherSchemesAndLogs) {
    auto spawner = std::make_shared<RecordingSpawner>();
    Platform::SetSpawner(spawner);
    // Besides other schemes, the list has plain paths, texts starting with a dash that a program
    // could read as options, an https address with no host, and addresses containing a space or a
    // line break.
    const char* refused[] = {
        "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "-e evil",
        "--help",             "ftp://host/x",   "https:",              "http://a b",
        "https://x\n-y",      "",               "smb://host/share",    "ssh://host",
    };
    for (const char* url : refused) {
        // A new capture for each address, so a warning from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(Platform::OpenURL(url)) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << url;
    }
    EXPECT_TRUE(spawner->calls.empty());
    Platform::SetSpawner(nullptr);
}

TEST(Platform, TheLogOnlyOpenerStartsNothingAndWritesTheCommandToTheLog) {
    Platform::SetSpawner(std::make_shared<LogOnlySpawner>());
    LogCapture log;
    // True means that the spawner accepted the command, even though this one only writes it to the
    // log.
    EXPECT_TRUE(Platform::OpenURL("https://store.example/details?id=com.fernwick.deer"));
    EXPECT_TRUE(log.Contains("Not started (log-only opener): xdg-open https://store.example/details?id=com.fernwick.deer"));
    Platform::SetSpawner(nullptr);
}

TEST(DateTime, TextRoundTripsAndBadTextIsRejected) {
    DateTime t{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(t.ToString(), "2024-02-29 23:59:58");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    // The rows fail on days that do not exist, including 29 February in the non-leap year 2023,
    // month 13, hour 24, a T as separator and a month without its leading zero.
    for (const char* bad : {"", "2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                            "2024-01-01 24:00:00", "2024-01-01T00:00:00", "2024-1-01 00:00:00", "yesterday"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, SecondsDifferenceCrossesDaysMonthsAndYears) {
    const DateTime newYearsEve{2023, 12, 31, 23, 30, 0};
    EXPECT_EQ((DateTime{2024, 1, 1, 0, 30, 0}).SecondsSince(newYearsEve), 3600);
    EXPECT_EQ(newYearsEve.SecondsSince(DateTime{2024, 1, 1, 0, 30, 0}), -3600);
    // 2024 is a leap year, so 29 February lies between the two dates and the difference is two
    // days, not one.
    EXPECT_EQ((DateTime{2024, 3, 1, 0, 0, 0}).SecondsSince(DateTime{2024, 2, 28, 0, 0, 0}), 2 * 86400);
    EXPECT_EQ(newYearsEve.AddSeconds(-3600).ToString(), "2023-12-31 22:30:00");
    // Starts one second before the Unix epoch, so times before 1970 must work as well.
    EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}).AddSeconds(1).ToString(), "1970-01-01 00:00:00");
}

TEST(Platform, InjectedClockIsWhatTheGameReads) {
    auto clock = std::make_shared<FakeClock>(DateTime{2024, 6, 1, 12, 0, 0});
    Platform::SetClock(clock);
    DateTime before = Platform::GetClock().Now();
    // The test keeps its own shared pointer, so advancing the clock here changes what the platform
    // reads next.
    clock->Advance(3600);
    EXPECT_EQ(Platform::GetClock().Now().SecondsSince(before), 3600);
    Platform::SetClock(nullptr);
    // With the injected clock removed, a usable one must still be there. Only the year is checked
    // because the actual time is not known.
    EXPECT_GT(Platform::GetClock().Now().year, 2000);
}

} // namespace
} // namespace engine
