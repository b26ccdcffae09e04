// The shipped tables against the keys the game uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/ui/UiTestSupport.h"

using Fernwick::Localization::LocalizationService;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that carriage returns reach the parser unchanged. A file that cannot be
// opened gives an empty string, not an error, so a caller has to notice an empty result itself.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The set folds repeated keys into one, so a duplicate line cannot be seen through this function;
// the test for repeats walks the parsed table itself.
std::set<std::string> KeysOf(const std::string& language) {
    auto path = Fernwick::Test::SourceContentDir() / "Localization" / (language + ".txt");
    std::set<std::string> keys;
    for (auto& [key, text] : LocalizationService::ParseTable(ReadFile(path), path.string())) keys.insert(key);
    return keys;
}

// The arguments of a call whose opening parenthesis is at text[open], split at top-level
// commas; string literals and nested brackets are kept whole.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
    // Starts with one empty argument, so a call with empty parentheses yields a single empty
    // string, which Literal later turns down.
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // A backslash moves the scan two characters on, so an escaped quote does not end the
            // literal. Commas and brackets inside the literal are thus never counted.
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            // If the literal is not closed, end may lie past the text; substr then takes what is
            // left and the loop stops.
            args.back() += text.substr(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            // A closing bracket met at depth 0 belongs to the call itself. Otherwise the depth
            // drops by one and the bracket stays in the argument: "(a, f(b, c))" gives "a" and "
            // f(b, c)".
            if (depth-- == 0) return args;
        }
        if (c == ',' && depth == 0) args.emplace_back();
        else args.back() += c;
    }
    // Reached when the text ends before the call is closed; the arguments gathered so far are
    // returned.
    return args;
}

// The text of a plain string literal argument ("key", blanks around allowed), or nothing.
std::optional<std::string> Literal(const std::string& arg) {
    // regex_match needs the whole argument to fit, so a variable, a conditional expression, two
    // joined literals or a literal with a backslash gives nothing. Keys built at run time are
    // therefore not found by this scan.
    static const std::regex literal(R"re(\s*"([^"\\]*)"\s*)re");
    std::smatch m;
    if (!std::regex_match(arg, m, literal) || m[1].str().empty()) return std::nullopt;
    return m[1].str();
}

// Keys named in the game's code: literal keys given to the lookups, to the helpers that
// show a key's text, and to the fields that hold a key.
std::set<std::string> KeysInSources() {
    // Callee name and the positions of its key arguments.
    const std::map<std::string, std::vector<size_t>> sinks = {
        {"GetTextByKey", {0}}, {"GetTextByKeyWithLocalize", {0}}, {"Localized", {1}}, {"LocalizedButton", {2}},
        {"SetKey", {0}},       {"ShowWithPause", {0, 1}},         {"Localize", {1}},  {"Title", {2}},
    };
    // The match ends on the opening parenthesis. Declarations of the same names match too, but
    // their parameters are not plain literals and drop out in Literal.
    std::regex call(R"re(\b(\w+)\s*\()re");
    std::regex field(
        R"re(\b(?:_?key|messageKey|shortKey|shortDescriptionLocalizationKey|itemLocalizationName|specialNameLocalizationName|localizationText|loseMessage|TEXT_KEY)\s*=\s*"([^"\\]+)")re");
    std::set<std::string> keys;
    for (auto& entry : fs::recursive_directory_iterator(Fernwick::Test::SourceDir() / "game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            auto sink = sinks.find((*it)[1].str());
            if (sink == sinks.end()) continue;
            // Index of the opening parenthesis, as CallArguments expects: "SetKey(" found at 10
            // has length 7, so the index is 16.
            auto args = CallArguments(text, size_t(it->position(0) + it->length(0) - 1));
            for (size_t i : sink->second)
                if (i < args.size())
                    if (auto key = Literal(args[i])) keys.insert(*key);
        }
        // Fields are found by name and an assigned literal, whatever type they belong to. A new
        // field that holds a key must be added to the pattern, or its keys go unchecked.
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) keys.insert((*it)[1].str());
    }
    return keys;
}

// Keys the content files name: the fields of quests and upgrades that the game looks up.
std::set<std::string> KeysInContent() {
    const std::map<std::string, std::set<std::string>> keyFields = {
        {"quests/quests.json",
         {"description", "shortDescriptionLocalizationKey", "specialNameLocalizationName", "itemLocalizationName",
          "loseMessage"}},
        {"upgrades/upgrades.json", {"name", "description"}},
    };
    std::set<std::string> keys;
    for (auto& entry : keyFields) {
        // Named copies: clang 14 cannot capture structured bindings in the walker.
        const auto& file = entry.first;
        const auto& fields = entry.second;
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which the next line reports by file name.
        auto doc = nlohmann::json::parse(ReadFile(Fernwick::Test::SourceContentDir() / file), nullptr, false);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a set. The walk below ends at once on a discarded value, since it is neither array nor
        // object.
        EXPECT_FALSE(doc.is_discarded()) << file;
        // A std::function, so that the lambda can call itself by name through the reference
        // capture.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_array())
                for (auto& e : j) walk(e);
            if (!j.is_object()) return;
            for (auto& [name, value] : j.items()) {
                // The field name counts at any depth of the document. Empty strings are dropped
                // because they name no text.
                if (value.is_string() && fields.count(name) && !value.get<std::string>().empty())
                    keys.insert(value.get<std::string>());
                walk(value);
            }
        };
        walk(doc);
    }
    return keys;
}

// Keys the content data carries (quests, achievements, tutorial steps, labels).
std::set<std::string> KeysInIndex() {
    // An unreadable index gives an empty set here; the test that uses it asserts that it is not
    // empty.
    std::set<std::string> keys;
    std::istringstream in(ReadFile(Fernwick::Test::SourceContentDir() / "Localization/KeyIndex.lst"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.insert(line);
    return keys;
}

const char* kLanguages[] = {"English", "Russian", "Chinese"};

TEST(LocalizationContent, EveryKeyTheGameUsesIsInEveryTable) {
    std::set<std::string> used = KeysInSources();
    // One known key per scan guards against a scan that finds nothing, which would otherwise let
    // the comparison pass with no keys to check.
    ASSERT_TRUE(used.count("upgradeBuy")) << "the scan reads the helpers' key arguments";
    auto content = KeysInContent();
    ASSERT_TRUE(content.count("lifeUpgradeName")) << "the scan reads the content's key fields";
    used.insert(content.begin(), content.end());
    auto index = KeysInIndex();
    ASSERT_FALSE(index.empty());
    used.insert(index.begin(), index.end());
    used.insert({"On", "Off"});
    // Quality setting names serve as text keys themselves, so a new one needs a text in each of
    // the three tables.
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
        // Both directions are checked, so a key added to one table alone fails whichever table it
        // is. English is also compared with itself, which is harmless.
        for (auto& key : english) EXPECT_TRUE(keys.count(key)) << language << " lacks " << key;
        for (auto& key : keys) EXPECT_TRUE(english.count(key)) << language << " has extra " << key;
    }
}

TEST(LocalizationContent, TablesReadWithoutWarningsAndSeparateEveryKeyWithAComma) {
    for (const char* language : kLanguages) {
        auto path = Fernwick::Test::SourceContentDir() / "Localization" / (std::string(language) + ".txt");
        std::string text = ReadFile(path);
        // Must exist before ParseTable runs, since it has to catch what the parser logs.
        engine::LogCapture log;
        auto table = LocalizationService::ParseTable(text, path.string());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << language;
        std::set<std::string> seen;
        for (auto& [key, value] : table) EXPECT_TRUE(seen.insert(key).second) << language << " repeats " << key;
        // A blank before the comma would silently cut the key short.
        std::istringstream in(text);
        std::string line;
        // Drops the header, so counting starts at 2 and the reported number is the line's place in
        // the file.
        std::getline(in, line);
        for (int n = 2; std::getline(in, line); ++n) {
            // The parser also splits at a blank, so "my key,Text" would become key "my" with text
            // "key,Text". A line with neither separator fails as well, blank lines included.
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
        // Indexing the map creates an empty text for an absent key; erasing it makes the absence
        // show up in the size.
        names.erase("");
        EXPECT_EQ(names.size(), 40u) << language;
    }
}

} // namespace
