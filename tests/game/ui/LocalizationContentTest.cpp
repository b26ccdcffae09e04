// The shipped tables against the keys the game uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/ui/UiTestSupport.h"

using Fernwick::Localization::LocalizationService;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::set<std::string> KeysOf(const std::string& language) {
    auto path = Fernwick::Test::SourceContentDir() / "Localization" / (language + ".txt");
    std::set<std::string> keys;
    for (auto& [key, text] : LocalizationService::ParseTable(ReadFile(path), path.string())) keys.insert(key);
    return keys;
}

// Keys named in the game's code: literal arguments of the lookups.
std::set<std::string> KeysInSources() {
    std::set<std::string> keys;
    std::regex call(R"re(GetTextByKey(?:WithLocalize)?\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    for (auto& entry : fs::recursive_directory_iterator(Fernwick::Test::SourceDir() / "game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            if (!(*it)[1].str().empty()) keys.insert((*it)[1].str());
    }
    return keys;
}

// Keys the content data carries (quests, achievements, tutorial steps, labels).
std::set<std::string> KeysInIndex() {
    std::set<std::string> keys;
    std::istringstream in(ReadFile(Fernwick::Test::SourceContentDir() / "Localization/KeyIndex.lst"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.insert(line);
    return keys;
}

const char* kLanguages[] = {"English", "Russian", "Chinese"};

TEST(LocalizationContent, EveryKeyTheGameUsesIsInEveryTable) {
    std::set<std::string> used = KeysInSources();
    auto index = KeysInIndex();
    ASSERT_FALSE(index.empty());
    used.insert(index.begin(), index.end());
    used.insert({"On", "Off"});
    for (auto& name : engine::QualitySettings::names()) used.insert(name);
    for (const char* language : kLanguages) {
        auto keys = KeysOf(language);
        for (auto& key : used) EXPECT_TRUE(keys.count(key)) << language << " has no text for \"" << key << "\"";
    }
}

TEST(LocalizationContent, TablesHoldTheSameKeys) {
    auto english = KeysOf("English");
    for (const char* language : kLanguages) {
        auto keys = KeysOf(language);
        for (auto& key : english) EXPECT_TRUE(keys.count(key)) << language << " lacks " << key;
        for (auto& key : keys) EXPECT_TRUE(english.count(key)) << language << " has extra " << key;
    }
}

TEST(LocalizationContent, TablesReadWithoutWarningsAndSeparateEveryKeyWithAComma) {
    for (const char* language : kLanguages) {
        auto path = Fernwick::Test::SourceContentDir() / "Localization" / (std::string(language) + ".txt");
        std::string text = ReadFile(path);
        engine::LogCapture log;
        auto table = LocalizationService::ParseTable(text, path.string());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << language;
        std::set<std::string> seen;
        for (auto& [key, value] : table) EXPECT_TRUE(seen.insert(key).second) << language << " repeats " << key;
        // A blank before the comma would silently cut the key short.
        std::istringstream in(text);
        std::string line;
        std::getline(in, line);
        for (int n = 2; std::getline(in, line); ++n) {
            auto cut = line.find_first_of(", ");
            EXPECT_TRUE(cut != std::string::npos && line[cut] == ',') << language << ":" << n << " " << line;
        }
    }
}

TEST(LocalizationContent, FamilyNamesAreTwentyDistinctPerSexAndLanguage) {
    for (const char* language : kLanguages) {
        auto path = Fernwick::Test::SourceContentDir() / "Localization" / (std::string(language) + ".txt");
        std::map<std::string, std::string> texts;
        for (auto& [key, value] : LocalizationService::ParseTable(ReadFile(path), path.string())) texts[key] = value;
        std::set<std::string> names;
        for (const char* sex : {"female", "male"})
            for (int i = 1; i <= 20; ++i) names.insert(texts[sex + std::to_string(i)]);
        names.erase("");
        EXPECT_EQ(names.size(), 40u) << language;
    }
}

} // namespace
