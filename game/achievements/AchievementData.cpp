/*
 * Builds the achievement list from JSON content and switches its listening on and off. FromContent
 * loads the text and hands it to Parse, which runs each array element through ParseEntry; that
 * picks the class with MakeKind and fills in its fields. Callers get a list in every case: an
 * unusable file gives an empty one, and an unusable entry becomes a placeholder at the same index.
 * StartListen and StopListen then work on the finished list.
 */
#include "game/achievements/AchievementData.h"

#include <cstdint>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/utils/JsonInt.h"
#include "game/achievements/AchievementBabyGrowsUp.h"
#include "game/achievements/AchievementBabyMake.h"
#include "game/achievements/AchievementFoodCount.h"
#include "game/achievements/AchievementGoldCount.h"
#include "game/achievements/AchievementHatBought.h"
#include "game/achievements/AchievementHomeImprovement.h"
#include "game/achievements/AchievementKilled.h"
#include "game/achievements/AchievementPlayerDeath.h"
#include "game/achievements/AchievementPlayerGetLevel.h"
#include "game/achievements/AchievementSkinBought.h"

namespace Fernwick::Data::Achievement {
namespace {

// Holds a broken content entry's place: it never counts and pays nothing.
class PlaceHolder : public Achievement {
public:
    void Listen(Game::GameState&) override {}
    void Unlisten() override {}
};

// Content limits: a target or reward must fit the row and the coin counter.
constexpr int32_t kMaxNeed = 1'000'000'000;
constexpr int32_t kMaxReward = 1'000'000;

// Accepts only a non-empty string. On false, out keeps its old value, so a caller can treat a
// field as optional by ignoring the result.
bool ReadString(const nlohmann::json& entry, const char* field, std::string& out) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

std::unique_ptr<Achievement> Broken(const std::string& at, const std::string& why) {
    engine::Log::Error(at + ": " + why + "; kept in place, it never counts");
    auto p = std::make_unique<PlaceHolder>();
    // A value of 0 stays below this target of 2147483647, which is also above kMaxNeed, so no
    // valid entry can have it. StartListen still calls the placeholder's Listen, which does
    // nothing.
    p->needAchievementVal = std::numeric_limits<int32_t>::max();
    return p;
}

std::unique_ptr<Achievement> ParseEntry(const nlohmann::json& entry, const std::string& at) {
    auto broken = [&](const std::string& why) { return Broken(at, why); };
    if (!entry.is_object()) return broken("not an object");
    std::string kind;
    if (!ReadString(entry, "kind", kind)) return broken("\"kind\" missing");
    auto a = AchievementData::MakeKind(kind);
    if (!a) return broken("unknown kind \"" + kind + "\"");
    if (!ReadString(entry, "name", a->achievementName)) return broken("\"name\" missing");
    // The description key is optional and derived from the title key: "FirstHat" without one gets
    // "FirstHatDesc".
    if (!ReadString(entry, "description", a->description)) a->description = a->achievementName + "Desc";
    ReadString(entry, "sprite", a->sprite.name);
    if (!Utils::ReadBoundedInt(entry, "need", 0, kMaxNeed, a->needAchievementVal))
        return broken("\"need\" missing or outside 0.." + std::to_string(kMaxNeed));
    // A bad reward is milder than a bad need: the entry stays a real achievement that counts, it
    // just pays nothing.
    if (!Utils::ReadBoundedInt(entry, "reward", 0, kMaxReward, a->reward)) {
        engine::Log::Warning(at + ": \"reward\" missing or outside 0.." + std::to_string(kMaxReward) + "; it pays 0");
        a->reward = 0;
    }
    // needSpecialName becomes true only if the entry has a non-empty specialName; a "Killed" entry
    // without one is still valid.
    if (auto* killed = dynamic_cast<AchievementKilled*>(a.get())) {
        killed->needSpecialName = ReadString(entry, "specialName", killed->specialName);
    } else if (entry.contains("specialName")) {
        engine::Log::Warning(at + ": \"specialName\" only applies to kind \"Killed\"; ignored");
    }
    return a;
}

} // namespace

void AchievementData::StartListen(Game::GameState& state) {
    // With a target of 10, a stored value of 9 listens again and a value of 10 does not, whether
    // or not its reward was claimed. The stored values must therefore be in place before this
    // call.
    for (auto& a : achievements)
        if (a && !a->acquired && a->achievementVal < a->needAchievementVal) a->Listen(state);
}

void AchievementData::StopListen() {
    for (auto& a : achievements)
        if (a) a->Unlisten();
}

const std::vector<std::string_view>& AchievementData::KindNames() {
    static const std::vector<std::string_view> names = {"BabyGrowsUp",     "BabyMake", "FoodCount",   "GoldCount",
                                                        "HatBought",       "HomeImprovement", "Killed",
                                                        "PlayerDeath",     "PlayerGetLevel",  "SkinBought"};
    return names;
}

// Names match exactly, including case. A new kind needs a branch here and an entry in KindNames,
// since neither is derived from the other.
std::unique_ptr<Achievement> AchievementData::MakeKind(std::string_view kind) {
    if (kind == "BabyGrowsUp") return std::make_unique<AchievementBabyGrowsUp>();
    if (kind == "BabyMake") return std::make_unique<AchievementBabyMake>();
    if (kind == "FoodCount") return std::make_unique<AchievementFoodCount>();
    if (kind == "GoldCount") return std::make_unique<AchievementGoldCount>();
    if (kind == "HatBought") return std::make_unique<AchievementHatBought>();
    if (kind == "HomeImprovement") return std::make_unique<AchievementHomeImprovement>();
    if (kind == "Killed") return std::make_unique<AchievementKilled>();
    if (kind == "PlayerDeath") return std::make_unique<AchievementPlayerDeath>();
    if (kind == "PlayerGetLevel") return std::make_unique<AchievementPlayerGetLevel>();
    if (kind == "SkinBought") return std::make_unique<AchievementSkinBought>();
    return nullptr;
}

std::unique_ptr<AchievementData> AchievementData::Parse(std::string_view json, std::string_view file) {
    const std::string where(file);
    auto data = std::make_unique<AchievementData>();
    // With exceptions turned off, malformed text yields a discarded value, which the check below
    // catches together with a wrong top-level shape.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    auto list = doc.is_object() ? doc.find("achievements") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Log::Error(where + ": expected {\"achievements\": [...]}; the game has no achievements this run");
        return data;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = where + ": achievements[" + std::to_string(i) + "]";
        // Never null, so the name can be read directly. A placeholder's name is empty and stays
        // out of the set, so several broken entries do not count as duplicates of each other. If
        // entries 0 and 2 share a name, 0 keeps it, 2 becomes a placeholder and entry 3 stays at
        // index 3.
        auto a = ParseEntry((*list)[i], at);
        // A second entry of a name would pay the same goal twice.
        if (!a->achievementName.empty() && !names.insert(a->achievementName).second)
            a = Broken(at, "\"" + a->achievementName + "\" is listed before");
        data->achievements.push_back(std::move(a));
    }
    if (data->achievements.empty()) engine::Log::Warning(where + ": the list is empty; the game has no achievements this run");
    return data;
}

std::unique_ptr<AchievementData> AchievementData::FromContent() {
    auto text = engine::Resources::LoadText(CONTENT_PATH, true);
    if (!text) {
        engine::Log::Error(std::string(CONTENT_PATH) + ": cannot be read; the game has no achievements this run");
        return std::make_unique<AchievementData>();
    }
    return Parse(*text, CONTENT_PATH);
}

} // namespace Fernwick::Data::Achievement
