#include "game/quests/LevelData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelKill.h"
#include "game/quests/LevelMiniGame.h"
#include "game/quests/LevelRace.h"
#include "game/quests/LevelReachPoint.h"
#include "game/quests/LevelScores.h"
#include "game/quests/LevelScoresTime.h"
#include "game/quests/LevelTutorial.h"

namespace Fernwick::Data::Levels {

namespace {

using nlohmann::json;

// Reads one entry's fields, noting every problem and every field nobody asked for.
class EntryReader {
public:
    explicit EntryReader(const json& entry) : e_(entry) {}

    void Int(const char* name, int32_t& out) {
        const json* v = Take(name);
        if (!v) return;
        if (!v->is_number_integer()) return Problem(std::string(name) + " must be a whole number");
        auto n = v->get<int64_t>();
        if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
            return Problem(std::string(name) + " is too large");
        if (n < 0) return Problem(std::string(name) + " must be 0 or more");
        if (n > std::numeric_limits<int32_t>::max()) return Problem(std::string(name) + " is too large");
        out = int32_t(n);
    }
    void Seconds(const char* name, float& out) {
        const json* v = Take(name);
        if (!v) return;
        if (!v->is_number()) return Problem(std::string(name) + " must be a number of seconds");
        double s = v->get<double>();
        if (!std::isfinite(s) || s <= 0 || s > 86400) return Problem(std::string(name) + " must be more than 0 seconds and at most one day");
        out = float(s);
    }
    void Text(const char* name, std::string& out) {
        const json* v = Take(name);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().empty()) return Problem(std::string(name) + " must be a non-empty text");
        out = v->get<std::string>();
    }
    void Bool(const char* name, bool& out) {
        const json* v = Take(name);
        if (!v) return;
        if (!v->is_boolean()) return Problem(std::string(name) + " must be true or false");
        out = v->get<bool>();
    }
    // May be absent: no world content.
    void Templates(const char* name, std::vector<std::string>& out) {
        seen_.insert(name);
        auto it = e_.find(name);
        if (it == e_.end() || it->is_null()) return;
        if (!it->is_array()) return Problem(std::string(name) + " must be a list of template names");
        for (const auto& t : *it) {
            if (!t.is_string() || t.get<std::string>().empty())
                return Problem(std::string(name) + " holds an entry that is not a template name");
            out.push_back(t.get<std::string>());
        }
    }
    void Optional(const char* name) { seen_.insert(name); }
    void Problem(std::string text) {
        if (!problems_.empty()) problems_ += "; ";
        problems_ += text;
    }

    const std::string& Problems() const { return problems_; }
    std::vector<std::string> Unknown() const {
        std::vector<std::string> out;
        for (auto it = e_.begin(); it != e_.end(); ++it)
            if (!seen_.count(it.key())) out.push_back(it.key());
        return out;
    }

private:
    const json* Take(const char* name) {
        seen_.insert(name);
        auto it = e_.find(name);
        if (it == e_.end()) {
            Problem(std::string(name) + " is missing");
            return nullptr;
        }
        return &*it;
    }

    const json& e_;
    std::set<std::string> seen_;
    std::string problems_;
};

std::unique_ptr<Level> MakeKind(const std::string& kind, EntryReader& r) {
    if (kind == "LevelCollectCoins") {
        auto l = std::make_unique<LevelCollectCoins>();
        r.Int("needCoins", l->needCoins);
        return l;
    }
    if (kind == "LevelCollectItems" || kind == "LevelCollectItemsTime") {
        std::unique_ptr<LevelCollectItems> l;
        if (kind == "LevelCollectItemsTime") {
            auto t = std::make_unique<LevelCollectItemsTime>();
            r.Seconds("time", t->time);
            r.Text("loseMessage", t->loseMessage);
            l = std::move(t);
        } else {
            l = std::make_unique<LevelCollectItems>();
        }
        r.Text("itemName", l->itemName);
        r.Int("needItems", l->needItems);
        r.Text("itemLocalizationName", l->itemLocalizationName);
        return l;
    }
    if (kind == "LevelKill") {
        auto l = std::make_unique<LevelKill>();
        r.Int("needKills", l->needKills);
        r.Bool("needToKillSpecialName", l->needToKillSpecialName);
        if (l->needToKillSpecialName) {
            // An empty name would count every kill: surely not what the entry meant.
            r.Text("specialName", l->specialName);
        } else {
            r.Optional("specialName");
        }
        r.Text("specialNameLocalizationName", l->specialNameLocalizationName);
        return l;
    }
    if (kind == "LevelMiniGame" || kind == "LevelRace") {
        // The two kinds store the same fields.
        auto read = [&](auto m) -> std::unique_ptr<Level> {
            r.Text("shortDescriptionLocalizationKey", m->shortDescriptionLocalizationKey);
            r.Text("loseMessage", m->loseMessage);
            return m;
        };
        if (kind == "LevelMiniGame") return read(std::make_unique<LevelMiniGame>());
        return read(std::make_unique<LevelRace>());
    }
    if (kind == "LevelReachPoint") {
        auto l = std::make_unique<LevelReachPoint>();
        r.Text("shortDescriptionLocalizationKey", l->shortDescriptionLocalizationKey);
        return l;
    }
    if (kind == "LevelScores") {
        auto l = std::make_unique<LevelScores>();
        r.Int("needScores", l->needScores);
        return l;
    }
    if (kind == "LevelScoresTime") {
        auto l = std::make_unique<LevelScoresTime>();
        r.Seconds("time", l->time);
        r.Int("needScores", l->needScores);
        return l;
    }
    if (kind == "LevelTutorial") return std::make_unique<LevelTutorial>();
    return nullptr;
}

// One entry; never null. An entry that cannot be read at all becomes an inert tutorial-kind
// placeholder, so the entries after it keep their positions.
std::unique_ptr<Level> ReadEntry(const json& entry, int index, std::string_view source) {
    auto where = std::string(source) + ": quest " + std::to_string(index);
    auto unusable = [&](std::unique_ptr<Level> level, const std::string& kindName, const std::string& why) {
        level->invalidReason = why;
        engine::Log::Error(where + " (" + kindName + "): " + why + "; the quest is never offered");
        return level;
    };
    if (!entry.is_object()) return unusable(std::make_unique<LevelTutorial>(), "no kind", "the entry is not an object");

    EntryReader r(entry);
    std::string kind;
    r.Text("kind", kind);
    std::unique_ptr<Level> level = MakeKind(kind, r);
    if (!level) {
        level = std::make_unique<LevelTutorial>();
        return unusable(std::move(level), kind.empty() ? "no kind" : kind,
                        kind.empty() ? "the entry has no kind" : "'" + kind + "' is not a quest kind");
    }
    r.Text("description", level->description);
    r.Int("reward", level->reward);
    r.Int("xpReward", level->xpReward);
    r.Templates("levelPrefabs", level->levelPrefabs);
    // Offer counts come from the save file; an asset may still state its starting 0.
    int32_t started = 0;
    if (entry.contains("startedTimes")) r.Int("startedTimes", started);
    level->startedTimes = started;
    if (kind == "LevelTutorial" && level->levelPrefabs.empty())
        r.Problem("a tutorial quest never finishes by itself and needs world content that ends it");

    for (const auto& name : r.Unknown())
        engine::Log::Warning(where + " (" + kind + "): unknown field '" + name + "' is ignored");
    if (!r.Problems().empty()) return unusable(std::move(level), kind, r.Problems());
    return level;
}

// "line L, column C" of a byte offset, as an editor shows it.
std::string Where(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The document, or where its syntax breaks.
std::optional<json> Parse(std::string_view text, size_t& errorAt) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        errorAt = e.byte > 0 ? size_t(e.byte) - 1 : 0;
    } catch (const json::exception&) {
        errorAt = 0;
    }
    return std::nullopt;
}

struct Span {
    size_t begin, end;
};

// The entries of the quest list of a file whose syntax is broken, found without trusting the
// syntax: strings end at their line's end, a comma at the list's own depth ends an entry, and
// since a quest is a flat object (only its template list nests) a '{' inside an entry or right
// after one starts the next entry, so an entry that lost its comma or closing brace costs only
// itself. None when there is no "quests" list to be found.
std::optional<std::vector<Span>> SplitQuestList(std::string_view text) {
    size_t i = 0, depth = 0;
    // The list: the key "quests" at the top object's own level, a colon, a bracket.
    std::optional<size_t> list;
    while (i < text.size() && !list) {
        const char c = text[i];
        if (c == '"') {
            const size_t start = ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
            const bool key = depth == 1 && text.substr(start, std::min(i, text.size()) - start) == "quests";
            ++i;
            if (!key) continue;
            size_t j = text.find_first_not_of(" \t\r\n", i);
            if (j == std::string_view::npos || text[j] != ':') continue;
            j = text.find_first_not_of(" \t\r\n", j + 1);
            if (j != std::string_view::npos && text[j] == '[') list = j + 1;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && depth > 0) --depth;
        ++i;
    }
    if (!list) return std::nullopt;

    std::vector<Span> entries;
    std::optional<size_t> open;
    auto close = [&](size_t at) {
        if (open) entries.push_back({*open, at});
        open.reset();
    };
    depth = 0;
    bool whole = false;  // the open entry's outer brackets have closed
    bool bare = false;   // it began without a bracket: an object that lost its opening brace
    for (i = *list; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // The end of the list, or the end of the file's object after a whole entry (the list
        // lost its closing bracket).
        if (depth == 0 && (c == ']' || (c == '}' && whole))) {
            close(i);
            return entries;
        }
        // The members of an object that lost its opening brace run on to its closing one.
        if (c == ',' && depth == 0 && (!bare || whole)) {
            close(i);
            continue;
        }
        if (c == '{' && (depth > 0 || open)) {
            close(i);
            depth = 0;
        }
        if (!open) {
            open = i;
            whole = false;
            bare = c != '{' && c != '[';
        }
        if (c == '"') {
            ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            whole = --depth == 0;
        } else if (c == '}') {
            whole = true;
        }
    }
    close(text.size());
    return entries;
}

} // namespace

namespace {
using LevelDataResult = engine::Result<std::unique_ptr<LevelData>>;

std::unique_ptr<LevelData> OrEmpty(LevelDataResult r) {
    return engine::ValueOrLogged(std::move(r), "; no quest is offered", [] { return std::make_unique<LevelData>(); });
}
} // namespace

std::unique_ptr<LevelData> LevelData::Load(std::string_view relativePath) { return OrEmpty(Read(relativePath)); }

std::unique_ptr<LevelData> LevelData::FromJson(std::string_view text, std::string_view sourceName) {
    return OrEmpty(ReadJson(text, sourceName));
}

LevelDataResult LevelData::Read(std::string_view relativePath) {
    auto text = engine::Resources::LoadText(relativePath);
    if (!text) return LevelDataResult::Fail(std::string(relativePath) + ": no quest list could be read");
    return ReadJson(*text, relativePath);
}

LevelDataResult LevelData::ReadJson(std::string_view text, std::string_view sourceName) {
    size_t errorAt = 0;
    std::optional<json> parsed = Parse(text, errorAt);
    if (!parsed) {
        const std::string broken = std::string(sourceName) + ": not valid JSON at " + Where(text, errorAt);
        auto spans = SplitQuestList(text);
        if (!spans) return LevelDataResult::Fail(broken);
        // One slip of the pen must not cost every quest: each entry is read on its own, and
        // one the damage reaches keeps its place, unusable.
        engine::Log::Error(broken + "; the quests are read one by one and the damaged ones are never offered");
        auto data = std::make_unique<LevelData>();
        int index = 0;
        for (const Span& span : *spans) {
            const std::string_view entryText = text.substr(span.begin, span.end - span.begin);
            size_t entryErrorAt = 0;
            std::optional<json> entry = Parse(entryText, entryErrorAt);
            if (entry) {
                data->levels.push_back(ReadEntry(*entry, index++, sourceName));
                continue;
            }
            auto level = std::make_unique<LevelTutorial>();
            level->invalidReason = "not valid JSON at " + Where(text, span.begin + entryErrorAt);
            engine::Log::Error(std::string(sourceName) + ": quest " + std::to_string(index++) + " (damaged): " +
                               level->invalidReason + "; the quest is never offered");
            data->levels.push_back(std::move(level));
        }
        return LevelDataResult::Ok(std::move(data));
    }
    json doc = std::move(*parsed);
    const json* list = doc.is_object() && doc.contains("quests") ? &doc["quests"] : nullptr;
    if (!list || !list->is_array())
        return LevelDataResult::Fail(std::string(sourceName) + ": expected an object with a \"quests\" list");
    auto data = std::make_unique<LevelData>();
    int index = 0;
    for (const auto& entry : *list) data->levels.push_back(ReadEntry(entry, index++, sourceName));
    return LevelDataResult::Ok(std::move(data));
}

} // namespace Fernwick::Data::Levels
