/*
 * Reads the upgrade list from JSON, prices each level and finds upgrades by name. FromContent goes
 * through Load and Read, Parse through Read alone, and both replace a failed result with the
 * built-in list. Read fails only when the file as a whole is unusable; a bad entry is mended,
 * logged and kept in place. Names matter for effects and positions for saves, so neither can be
 * changed freely.
 */
#include "game/skills/UpgradeData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/utils/JsonInt.h"

namespace Fernwick::Menu::Upgrades {
namespace {

using Info = UpgradeData::UpgradeInfo;

// The description is a text key derived from the name, formed the same way as the default in Read.
Info Make(const char* name, int32_t maxLevel, int32_t startPrice, const char* sprite) {
    Info i;
    i.name = name;
    i.description = std::string(name) + "Desc";
    i.maxUpgradeLevel = maxLevel;
    i.startPrice = startPrice;
    i.elementSprite.name = sprite;
    return i;
}

// A key goes into a "key,text" table line: no blank, no comma.
bool IsUsableKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return false;
    return true;
}


} // namespace

// The price is s + s × level + the rounded-up 0.6 × s × level². For a start price of 100, level 0
// costs 100 and level 1 costs 100 + 100 + 61 = 261, because the single-precision product lies just
// above 60.
int32_t Info::PriceOf(int32_t s, int32_t level) {
    // Single precision on purpose: 0.6f is a hair above 0.6, so whole products round up.
    const float term = std::ceil(static_cast<float>(s) * 0.6f * static_cast<float>(level) * static_cast<float>(level));
    const double total = static_cast<double>(s) + static_cast<double>(level) * s + static_cast<double>(term);
    // Checked while still a double, since converting an out-of-range value to int32_t is
    // undefined. A price too large to hold stays at the int32_t maximum instead of wrapping to a
    // small one.
    if (!(total < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    if (total < 0) return 0;
    return static_cast<int32_t>(total);
}

int32_t Info::Price() const { return PriceOf(startPrice, currentUpgradeLevel); }

// The first match wins, so of two upgrades with the same name the later one is never found. The
// pointer refers into elements and is no longer valid once that vector reallocates.
UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view upgradeName) {
    for (auto& e : elements)
        if (e.name == upgradeName) return &e;
    return nullptr;
}

const UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view upgradeName) const {
    for (auto& e : elements)
        if (e.name == upgradeName) return &e;
    return nullptr;
}

// An unknown name gives 0, the same as an upgrade not yet bought, so callers need no null check.
int32_t UpgradeData::LevelOf(std::string_view upgradeName) const {
    const UpgradeInfo* u = GetUpgradeByName(upgradeName);
    return u ? u->CurrentUpgradeLevel() : 0;
}

UpgradeData UpgradeData::Default() {
    UpgradeData d;
    // The order counts, because an upgrade's position identifies it in a save: a new one belongs
    // at the end.
    d.elements = {Make(LIFE_UPGRADE_NAME, 10, 80, "upgradeLife"), Make(POWER_UPGRADE_NAME, 10, 100, "upgradePower"),
                  Make(RUNNER_UPGRADE_NAME, 8, 100, "upgradeRunner"), Make(HUNTER_UPGRADE_NAME, 5, 120, "upgradeHunter"),
                  Make(ECONOMY_UPGRADE_NAME, 10, 150, "upgradeEconomy")};
    return d;
}

namespace {
// Shared by Parse and FromContent so that both end with a usable list. Load and Read return the
// failure itself, for callers that want to handle it.
UpgradeData OrDefault(engine::Result<UpgradeData> r) {
    return engine::ValueOrLogged(std::move(r), "; using the built-in upgrade list", UpgradeData::Default);
}
} // namespace

UpgradeData UpgradeData::Parse(std::string_view json, std::string_view file) { return OrDefault(Read(json, file)); }

UpgradeData UpgradeData::FromContent() { return OrDefault(Load()); }

engine::Result<UpgradeData> UpgradeData::Load(std::string_view relativePath) {
    auto text = engine::Resources::LoadText(relativePath, true);
    if (!text) return engine::Result<UpgradeData>::Fail(std::string(relativePath) + ": cannot be read");
    return Read(*text, relativePath);
}

engine::Result<UpgradeData> UpgradeData::Read(std::string_view json, std::string_view file) {
    const std::string where(file);
    auto wholeFileFails = [&](const std::string& why) { return engine::Result<UpgradeData>::Fail(where + ": " + why); };
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested on the next line.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return wholeFileFails("not valid JSON");
    if (!doc.is_object()) return wholeFileFails("expected an object");
    auto list = doc.find("upgrades");
    if (list == doc.end() || !list->is_array()) return wholeFileFails("\"upgrades\" missing or not an array");
    // An empty list counts as a failure, so the built-in upgrades are used rather than a panel
    // without rows.
    if (list->empty()) return wholeFileFails("\"upgrades\" is empty");

    UpgradeData d;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string at = where + ": upgrades[" + std::to_string(i) + "]";
        // The entry stays at its position whatever is wrong: positions are save identities.
        Info info;
        info.name = "upgrade" + std::to_string(i);
        if (!entry.is_object()) {
            engine::Log::Error(at + ": not an object; kept as \"" + info.name + "\" with no effect");
            info.description = info.name;
            // Pushed even though it is unusable: dropping it would move each later upgrade down
            // one position and give it another one's saved level.
            d.elements.push_back(std::move(info));
            continue;
        }
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string() && IsUsableKey(name->get<std::string>())) {
            info.name = name->get<std::string>();
        } else {
            engine::Log::Error(at + ": \"name\" missing or not a key (no blanks or commas); kept as \"" + info.name +
                               "\" with no effect");
        }
        // A repeated name is only warned about and the entry stays, since removing it would shift
        // the positions after it.
        if (!seen.insert(info.name).second)
            engine::Log::Warning(at + ": name \"" + info.name + "\" used before; only the first one takes effect");

        // Set before the optional field is read, so a missing or unusable description leaves this
        // default in place.
        info.description = info.name + "Desc";
        if (auto desc = entry.find("description"); desc != entry.end()) {
            if (desc->is_string() && IsUsableKey(desc->get<std::string>()))
                info.description = desc->get<std::string>();
            else
                engine::Log::Error(at + ": \"description\" is not a key; using \"" + info.description + "\"");
        }
        if (auto sprite = entry.find("sprite"); sprite != entry.end()) {
            if (sprite->is_string())
                info.elementSprite.name = sprite->get<std::string>();
            else
                engine::Log::Error(at + ": \"sprite\" is not a string; no picture");
        }
        if (!Utils::ReadBoundedInt(entry, "maxUpgradeLevel", 1, MAX_LEVEL_LIMIT, info.maxUpgradeLevel)) {
            // One level is the smallest allowed maximum, so a broken entry can be bought once at
            // most.
            info.maxUpgradeLevel = 1;
            engine::Log::Error(at + ": \"maxUpgradeLevel\" missing or not an integer from 1 to " +
                               std::to_string(MAX_LEVEL_LIMIT) + "; using 1");
        }
        if (!Utils::ReadBoundedInt(entry, "startPrice", 1, MAX_START_PRICE, info.startPrice)) {
            info.startPrice = MAX_START_PRICE;
            // Too dear rather than free: a broken price must not hand out upgrades.
            engine::Log::Error(at + ": \"startPrice\" missing or not an integer from 1 to " +
                               std::to_string(MAX_START_PRICE) + "; using " + std::to_string(MAX_START_PRICE));
        }
        // info is moved from here, so anything that needs its fields has to come before this line.
        d.elements.push_back(std::move(info));
    }
    // A missing upgrade doesn't fail the file: LevelOf returns 0 for it and the rest of the list
    // still works. The check runs after the loop because the entries may come in any order.
    for (const char* needed :
         {LIFE_UPGRADE_NAME, HUNTER_UPGRADE_NAME, POWER_UPGRADE_NAME, RUNNER_UPGRADE_NAME, ECONOMY_UPGRADE_NAME})
        if (!d.GetUpgradeByName(needed))
            engine::Log::Warning(where + ": no upgrade named \"" + needed + "\"; its effect is 0");
    return engine::Result<UpgradeData>::Ok(std::move(d));
}


} // namespace Fernwick::Menu::Upgrades
