/*
 * Checks how text tables are parsed, how the service picks and switches languages, and how labels
 * show the result. The parser tests feed strings straight to ParseTable, while the others write
 * small tables into a content folder, start a service inside an engine and look texts up through
 * static calls. The stored language and the table files must be in place before the service is
 * added, because it reads them when it starts. Label tests go one step further and follow a key
 * through UILocalization into a Text or TextMesh, including the refresh that a language change
 * triggers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/UILocalization.h"
#include "tests/game/ui/UiTestSupport.h"

using Fernwick::Localization::LocalizationService;

namespace {

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // The old value is copied, since the pointer from getenv may not survive setenv. The name is
    // kept as a pointer and must outlive the object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value, 1);
    }
    // Nested objects for one variable unwind in reverse order: a test's own LC_ALL goes back to
    // the fixture's value first, and the fixture's then goes back to the value before the test.
    ~ScopedEnv() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string, as old_ is empty in both
    // cases. Without it the destructor would leave an unset variable defined.
    bool had_ = false;
};

// Gives each test two small tables and a fixed system language. English has three keys and Russian
// just "hello", so the Russian table is incomplete on purpose for the lookups that fall back to
// English.
class Localization : public Fernwick::Test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UseOwnContent();
        // The file receives a backslash followed by n, and doubled quotes, not a real line break
        // or single quotes. Tests below rely on the parser undoubling the quotes and leaving the
        // backslash pair alone.
        content.Write("Localization/English.txt",
                      "Key,English\nhello,Hello\nmultiline,One\\nTwo\nquoted,Say \"\"hi\"\"\n");
        content.Write("Localization/Russian.txt", "Key,Russian\nhello,Привет\n");
    }
    // Runs one frame, so the service is fully started when the test goes on. The engine owns the
    // returned component.
    LocalizationService* StartService() {
        auto* go = eng.CreateGameObject("Localization");
        auto* service = go->AddComponent<LocalizationService>();
        eng.Step(1 / 60.f);
        return service;
    }
    engine::Engine eng;
    // Set while the fixture is constructed, before SetUp and before any service starts, so the
    // outcome does not depend on the locale of the machine.
    ScopedEnv lcAll{"LC_ALL", "en_GB.UTF-8"};
};

TEST(LocalizationTable, ParsesLinesAtTheFirstCommaOrBlank) {
    // Whichever separator comes first ends the key and the rest is text, later commas included.
    // "feed,Yum, thank you!" is cut after "feed"; "word Two words" at its first blank; and the
    // blank after the comma in "taken, That name is taken." stays in the text.
    struct Case {
        const char* line;
        const char* key;
        const char* text;
    } cases[] = {
        {"coins,Coins", "coins", "Coins"},
        {"feed,Yum, thank you!", "feed", "Yum, thank you!"},
        {"taken, That name is taken.", "taken", " That name is taken."},
        {"word Two words", "word", "Two words"},
        {"quote,Say \"\"hi\"\"", "quote", "Say \"hi\""},
        {"crlf,Text\r", "crlf", "Text"},
    };
    for (const auto& c : cases) {
        auto table = LocalizationService::ParseTable(std::string("Key,English\n") + c.line + "\n", "test");
        // Asserted, not merely expected, because the next lines index the first entry.
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table[0].first, c.key) << c.line;
        EXPECT_EQ(table[0].second, c.text) << c.line;
    }
}

TEST(LocalizationTable, SkipsTheHeaderAndLogsMalformedLinesWithTheirLineNumber) {
    engine::LogCapture log;
    auto table = LocalizationService::ParseTable("greeting,Hello\nonlykey\n,no key\ntrailing,\n\nok,Fine\n",
                                                 "Localization/Test.txt");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].first, "ok");
    EXPECT_TRUE(log.Contains("Localization/Test.txt:2"));
    EXPECT_TRUE(log.Contains("Localization/Test.txt:3"));
    EXPECT_TRUE(log.Contains("Localization/Test.txt:4"));
    EXPECT_FALSE(log.Contains("Localization/Test.txt:5"));  // a blank line is not an error
    EXPECT_FALSE(log.Contains("greeting"));
}

TEST(LocalizationTable, LinesThatAreNotUtf8AreCountedInOneLogLineAndStillRead) {
    engine::LogCapture log;
    auto table = LocalizationService::ParseTable(
        "Key,Russian\nhello,\xd0\x9f\xd1\x80\xd0\xb8\n" "bad,Caf\xe9\n" "cut,\xd0\n" "ok,Fine\n", "Localization/Test.txt");
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localization/Test.txt: 2 lines are not valid UTF-8 (the first is line 3)"));
}

TEST_F(Localization, DuplicateKeyIsReportedAndTheFirstTextWins) {
    content.Write("Localization/English.txt", "Key,English\ndup,First\ndup,Second\n");
    // Created before the service starts, because duplicates are reported while the table loads.
    engine::LogCapture log;
    StartService();
    EXPECT_EQ(LocalizationService::GetTextByKey("dup"), "First");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key dup already exist"));
}

TEST_F(Localization, LookupsGiveTheTextOrAVisibleErrorTextThatIsLoggedOncePerKey) {
    StartService();
    // Created after the start, so messages from loading do not enter the counts below.
    engine::LogCapture log;
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Hello");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // Three lookups of one absent key must leave a single warning, so a text asked for in every
    // frame does not flood the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LocalizationService::GetTextByKey("nope"), "[ERROR KEY nope]");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Text key \"nope\" is missing from Localization/English.txt"));
    EXPECT_EQ(LocalizationService::GetTextByKey(""), "[EMPTY]");
    // An empty second argument gives the same marker even though the first is a known key.
    EXPECT_EQ(LocalizationService::GetTextByKeyWithLocalize("hello", ""), "[EMPTY]");
    // Line breaks are a widget's business: the lookup returns the two characters.
    EXPECT_EQ(LocalizationService::GetTextByKey("multiline"), "One\\nTwo");
    EXPECT_EQ(LocalizationService::GetTextByKey("quoted"), "Say \"hi\"");
}

TEST_F(Localization, LookupBeforeTheFirstFrameAlreadyHasTheTable) {
    auto* go = eng.CreateGameObject("Localization");
    go->AddComponent<LocalizationService>();
    // No frame has run yet. Code that asks for texts while a scene is being built depends on this.
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Hello");
}

TEST_F(Localization, StoredLanguageWinsOverTheSystemLanguage) {
    // Has to be stored before the service starts; otherwise the system language set by the fixture
    // would decide.
    engine::PlayerPrefs::SetString("localization", "Russian");
    auto* service = StartService();
    EXPECT_EQ(LocalizationService::Localization(), "Russian");
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Привет");
    EXPECT_EQ(service->GetFontByLocalization(), service->russianFont.font);
}

TEST_F(Localization, SystemLanguageWithoutATableRunsInEnglishAndKeepsTheName) {
    // Overrides the fixture's LC_ALL for this test and is destroyed before it, which restores the
    // right value.
    ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    engine::LogCapture log;
    auto* service = StartService();
    EXPECT_EQ(LocalizationService::Localization(), "English");
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Hello");
    // The stored name stays German although the game runs in English. The fallback must not
    // overwrite the player's language.
    EXPECT_EQ(engine::PlayerPrefs::GetString("localization"), "German");
    EXPECT_TRUE(log.Contains("German"));
    EXPECT_EQ(service->GetFontByLocalization(), service->defaultFont.font);
}

TEST_F(Localization, ChangingTheLanguageAtRunTimeStoresItAndTellsListeners) {
    auto* service = StartService();
    int changes = 0;
    service->OnChangeLocalization.AddCallback([&] { ++changes; });
    service->SetLocalization("Russian");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Привет");
    EXPECT_EQ(engine::PlayerPrefs::GetString("localization"), "Russian");

    // A language without a table: both the fallback and the asked-for change are announced,
    // and the game stays readable.
    service->SetLocalization("Klingon");
    // One change from the switch to Russian plus two from this call.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Hello");
    EXPECT_EQ(engine::PlayerPrefs::GetString("localization"), "Klingon");
}

TEST_F(Localization, LanguageNameCannotReachFilesOutsideTheTables) {
    // A readable table one folder above the tables and one outside the content folder.
    content.Write("secret.txt", "Key,English\nsecret,leaked\n");
    // This one lies in a subfolder of the tables. The key "secret" exists in these two files alone
    // and "hello" in the proper tables alone, so the lookups below show which file was read.
    content.Write("Localization/Sub/English.txt", "Key,English\nsecret,leaked\n");
    // Joined to the table folder with ".txt", "../secret" would point at secret.txt and
    // "Sub/English" at the subfolder's table. The empty name and ".." cover names without any file
    // part.
    for (const char* name : {"../secret", "../../etc/passwd", "/etc/passwd", "Sub/English", "English/../../secret",
                             "..", "", "English\\..\\..\\secret"}) {
        engine::PlayerPrefs::SetString("localization", name);
        // A new engine for each name, gone at the end of the pass. A service left alive would make
        // the next one destroy itself instead of reading the stored name.
        engine::Engine local;
        auto* go = local.CreateGameObject("Localization");
        go->AddComponent<LocalizationService>();
        local.Step(1 / 60.f);
        EXPECT_EQ(LocalizationService::GetTextByKey("secret"), "[ERROR KEY secret]") << name;
        EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "Hello") << name;
        EXPECT_EQ(LocalizationService::Localization(), "English") << name;
    }
}

TEST_F(Localization, MissingEnglishTableLeavesErrorTextsAndNoCrash) {
    UseOwnContent();
    // French has no table either, so neither the chosen language nor the fallback can supply a
    // text and the lookup must still return its error marker.
    std::filesystem::remove(content.path() / "Localization/English.txt");
    engine::PlayerPrefs::SetString("localization", "French");
    engine::LogCapture log;
    StartService();
    EXPECT_EQ(LocalizationService::GetTextByKey("hello"), "[ERROR KEY hello]");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "English"));
}

TEST_F(Localization, ATableThatLostKeysIsReportedOnceAndShowsTheEnglishTextForEach) {
    struct Case {
        const char* what;
        const char* russian;  // null: a folder where the file should be
        const char* hello;
        // Counted against the fixture's three English keys. In the table cut in half, "multi" has
        // no separator and is dropped, which leaves "hello" and makes two texts absent.
        int missing;
    } cases[] = {
        {"empty", "", "Hello", 3},
        {"cut in half", "Key,Russian\nhello,Привет\nmulti", "Привет", 2},
        {"a folder", nullptr, "Hello", 3},
    };
    for (const Case& c : cases) {
        const auto file = content.path() / "Localization/Russian.txt";
        // remove_all clears a file as well as a folder, so either kind can be put in its place
        // next.
        std::filesystem::remove_all(file);
        if (c.russian) content.Write("Localization/Russian.txt", c.russian);
        else std::filesystem::create_directories(file);
        engine::PlayerPrefs::SetString("localization", "Russian");
        engine::LogCapture log;
        {
            engine::Engine local;
            // Asks for Russian a second time, right after the stored language has already
            // requested it. The report must still appear once.
            local.CreateGameObject("Localization")->AddComponent<LocalizationService>()->SetLocalization("Russian");
            local.Step(1 / 60.f);
            EXPECT_EQ(LocalizationService::GetTextByKey("hello"), c.hello) << c.what;
            EXPECT_EQ(LocalizationService::GetTextByKey("quoted"), "Say \"hi\"") << c.what;
            EXPECT_EQ(LocalizationService::GetTextByKey("nope"), "[ERROR KEY nope]") << c.what;
        }
        int reports = 0;
        // Adds 1 for each line that contains the word and 0 for the others.
        for (const auto& line : log.Lines()) reports += line.text.find("lacks") != std::string::npos;
        EXPECT_EQ(reports, 1) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "Localization/Russian.txt lacks " + std::to_string(c.missing) + " of 3 texts"))
            << c.what;
    }
}

TEST_F(Localization, SecondServiceDestroysItself) {
    auto* first = StartService();
    auto* second = eng.CreateGameObject("Localization")->AddComponent<LocalizationService>();
    // The second service is destroyed during the next Step, so its raw pointer must not be used
    // after that; the weak reference can still be asked.
    engine::WeakRef<LocalizationService> weakSecond(second);
    eng.Step(1 / 60.f);
    EXPECT_EQ(LocalizationService::Instance(), first);
    EXPECT_FALSE(weakSecond);
}

TEST_F(Localization, FilePathIsTheFolderFollowedByTheLanguage) {
    auto* service = StartService();
    service->SetLocalization("Russian");
    EXPECT_EQ(LocalizationService::LocalizationFilePath(), "Localization/Russian");
    service->SetLocalization("");
    // An empty name turns into English instead of leaving a bare folder path.
    EXPECT_EQ(LocalizationService::LocalizationFilePath(), "Localization/English");
}

} // namespace

namespace {

using Fernwick::Localization::UILocalization;

TEST_F(Localization, LabelShowsLineBreaksAndFollowsLanguageChanges) {
    auto* service = StartService();
    auto* label = eng.CreateGameObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* ui = label->AddComponent<UILocalization>();
    ui->SetKey("multiline");
    eng.Step(1 / 60.f);
    // The widget turns the backslash and n into a real line break, which the plain lookup leaves
    // alone.
    EXPECT_EQ(text->text, "One\nTwo");
    EXPECT_EQ(text->color(), engine::Color::White());

    ui->SetKey("hello");
    // No Step follows: the label is refreshed from within the language change itself.
    service->SetLocalization("Russian");
    EXPECT_EQ(text->text, "Привет");
}

TEST_F(Localization, WorldTextFollowsLanguageChangesAndAMissingKeyTurnsRed) {
    auto* service = StartService();
    auto* sign = eng.CreateGameObject("Sign");
    auto* mesh = sign->AddComponent<engine::TextMesh>();
    auto* ui = sign->AddComponent<UILocalization>();
    ui->SetKey("multiline");
    eng.Step(1 / 60.f);
    EXPECT_EQ(mesh->text, "One\nTwo");
    EXPECT_EQ(mesh->color, engine::Color::White());

    ui->SetKey("hello");
    service->SetLocalization("Russian");
    EXPECT_EQ(mesh->text, "Привет");
    ui->SetKey("nope");
    // Applies text and colour at once, without waiting for a frame.
    ui->Refresh();
    EXPECT_EQ(mesh->text, "[ERROR KEY nope]");
    EXPECT_EQ(mesh->color, engine::Color::Red());
}

TEST_F(Localization, OnAnObjectWithBothTextsTheUiTextIsDriven) {
    StartService();
    auto* label = eng.CreateGameObject("Label");
    // Added before the Text, so the preference for Text cannot come from the order of the
    // components.
    auto* mesh = label->AddComponent<engine::TextMesh>();
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<UILocalization>()->SetKey("hello");
    eng.Step(1 / 60.f);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_TRUE(mesh->text.empty());
}

TEST_F(Localization, LabelWithAMissingOrEmptyKeyTurnsRed) {
    StartService();
    for (const char* key : {"nope", ""}) {
        auto* label = eng.CreateGameObject("Label");
        auto* text = label->AddComponent<engine::Text>();
        label->AddComponent<UILocalization>()->SetKey(key);
        eng.Step(1 / 60.f);
        EXPECT_EQ(text->color(), engine::Color::Red()) << key;
        // For the empty key the first character is the terminating zero, which selects the other
        // marker.
        EXPECT_EQ(text->text, *key ? "[ERROR KEY nope]" : "[EMPTY]");
    }
}

TEST_F(Localization, DestroyedLabelIsNoLongerRefreshed) {
    auto* service = StartService();
    auto* label = eng.CreateGameObject("Label");
    label->AddComponent<engine::Text>();
    label->AddComponent<UILocalization>()->SetKey("hello");
    eng.Step(1 / 60.f);
    engine::Destroy(label);
    // Lets the engine finish the destruction, so the label has dropped its subscription before the
    // language changes.
    eng.Step(1 / 60.f);
    service->SetLocalization("Russian");  // must not reach the destroyed label
    EXPECT_EQ(service->OnChangeLocalization.Count(), 0u);
}

} // namespace
