// libFuzzer target: the game's content JSON loaders (experience table, upgrades, quests,
// customization items, house ads and links, world species/plants/spawners, family) on arbitrary text. Whatever a file says, what a loader hands the
// game must keep the rules the game relies on.
//
// The input is split at NUL bytes (never part of JSON) into up to three texts: every
// single-file loader reads each of them, and the world content reads them as its species,
// plants and spawners files (a missing part repeats the first).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "game/customization/CustomizationContent.h"
#include "game/family/FamilyContent.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/StoreLinks.h"
#include "game/quests/LevelData.h"
#include "game/skills/ExperienceTable.h"
#include "game/skills/UpgradeData.h"
#include "game/world/WorldContent.h"

namespace {

// Names the broken rule before stopping, so a crash report says which one.
#define Require(ok)                                                                   \
    do {                                                                              \
        if (!(ok)) {                                                                  \
            std::fprintf(stderr, "content_loaders.cpp:%d: %s\n", __LINE__, #ok);      \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

bool Finite(float v) { return std::isfinite(v); }

// A key must be non-empty and hold no comma, space, tab or line break.
bool UsableKey(const std::string& key) {
    return !key.empty() && key.find_first_of(", \t\r\n") == std::string::npos;
}

// The rules here hold for broken text too, so Parse has to return a usable table of at least two
// entries whatever it is given.
void CheckExperience(std::string_view text) {
    using Fernwick::Skills::ExperienceTable;
    const auto t = ExperienceTable::Parse(text, "experience.json");
    Require(t.levelXpTable.size() >= 2);
    const int32_t n = int32_t(t.levelXpTable.size());
    // Probes both sides of the table's ends and the extremes of int32_t, where index arithmetic
    // could overflow. Even negative levels and levels past the table must cost at least 1.
    for (int32_t level : {std::numeric_limits<int32_t>::min(), -1, 0, 1, n - 1, n, n + 1, 1000, 1 << 20,
                          std::numeric_limits<int32_t>::max()})
        Require(t.NeedXpForLevelUp(level) >= 1);
}

void CheckUpgrades(std::string_view text) {
    using Fernwick::Menu::Upgrades::UpgradeData;
    const auto d = UpgradeData::Parse(text, "upgrades.json");
    // Text without usable entries must still yield a list with something in it.
    Require(!d.elements.empty());
    for (auto& u : d.elements) {
        Require(UsableKey(u.Name()) && UsableKey(u.Description()));
        Require(u.MaxUpgradeLevel() >= 1 && u.MaxUpgradeLevel() <= UpgradeData::MAX_LEVEL_LIMIT);
        Require(u.startPrice >= 1 && u.startPrice <= UpgradeData::MAX_START_PRICE);
        // Content describes upgrades but carries no progress, so each one starts at level 0.
        Require(u.CurrentUpgradeLevel() == 0);
        // Includes the maximum level itself. A price that wrapped round to a negative number would
        // fall below startPrice and be caught here.
        for (int32_t level = 0; level <= u.MaxUpgradeLevel(); ++level)
            Require(UpgradeData::UpgradeInfo::PriceOf(u.startPrice, level) >= u.startPrice);
    }
}

// Gives the same text to two loaders, the house ads and the links, each of which must cope with
// input meant for the other.
void CheckAds(std::string_view text) {
    using Fernwick::Ad::HouseAdNetwork;
    using Fernwick::Utils::StoreLinks;
    const auto ads = HouseAdNetwork::ReadContent(text, "house_ads.json");
    Require(!ads.promos.empty());
    for (auto& p : ads.promos) Require(!p.title.empty() && !p.text.empty());
    Require(ads.rewardedSeconds >= HouseAdNetwork::MIN_REWARDED_SECONDS &&
            ads.rewardedSeconds <= HouseAdNetwork::MAX_REWARDED_SECONDS);
    const auto links = StoreLinks::Read(text, "links.json");
    // A link may be missing, but one that is present must be https.
    for (const std::string* url : {&links.storePagePrefix, &links.makersPage, &links.facebookSharer, &links.vkShare})
        Require(url->empty() || StoreLinks::IsHttps(*url));
    // The page address is built from the bundle as well as the prefix, so the finished string is
    // checked again, including for whitespace the bundle could bring in.
    const std::string page = links.StorePage(links.crossPromoBundle);
    Require(page.empty() || StoreLinks::IsHttps(page));
    Require(page.find_first_of(" \t\r\n") == std::string::npos);
}

void CheckQuests(std::string_view text) {
    using Fernwick::Data::Levels::LevelData;
    const auto d = LevelData::FromJson(text, "quests.json");
    Require(d != nullptr);
    for (auto& l : d->levels) {
        Require(l != nullptr);
        Require(l->startedTimes == 0);
        // Invalid levels may stay in the list, since IsValid marks them. They must still be
        // non-null with startedTimes at 0, but their rewards and prefabs are not checked.
        if (!l->IsValid()) continue;
        Require(l->reward >= 0 && l->xpReward >= 0);
        for (auto& t : l->levelPrefabs) Require(!t.empty());
    }
}

void CheckCustomization(std::string_view text) {
    using Fernwick::Menu::Customization::CustomizationContent;
    const auto d = CustomizationContent::Parse(text, "customization.json");
    Require(d != nullptr);
    // The shops and a new game index these: none may be empty, and nothing is owned yet.
    Require(!d->skins.empty() && !d->hats.empty() && !d->magic.empty() && !d->spots.empty() && !d->antlers.empty());
    // Generic because skins and the other lists hold different item types; it needs only price and
    // bought.
    auto priced = [](const auto& item) {
        return item.price >= 0 && item.price <= CustomizationContent::UNBUYABLE_PRICE && !item.bought;
    };
    for (auto& s : d->skins) Require(priced(s) && s.playerSkin && s.playerSkin->width() > 32);
    for (auto* list : {&d->hats, &d->magic, &d->spots, &d->antlers})
        for (auto& x : *list) Require(priced(x));
}

// Finite and above zero; also used for speeds, health, times and scales. NaN and infinity both
// fail.
bool Radius(float r) { return Finite(r) && r > 0; }

void CheckFamily(std::string_view text) {
    using Fernwick::Family::FamilyContent;
    const auto c = FamilyContent::Parse(text, "family.json");
    for (auto* body : {&c.consort, &c.baby}) {
        Require(Radius(body->speed) && Radius(body->bodyRadius));
        Require(body->poolMaximum >= 1 && body->poolMaximum <= 16);
    }
    Require(Radius(c.consort.zoneRadius));
    // The radii must rise strictly from minimum to maximum to destroy. A NaN among them fails,
    // because comparisons with NaN are false.
    Require(Radius(c.spawnTime) && c.spawnMinRadius >= 0 && c.spawnMinRadius < c.spawnMaxRadius &&
            c.spawnMaxRadius < c.spawnDestroyRadius);
    Require(Radius(c.babyBaseScale) && Finite(c.babyGrowthSpeed) && c.babyGrowthSpeed >= 0);
    Require(Radius(c.maleMaxScale) && Radius(c.femaleMaxScale));
}

// Checks each list by itself and then the links between them: spawners must refer to species or
// plants that were kept, and, with checkSounds, species must refer to known sounds.
void CheckWorld(std::string_view species, std::string_view plants, std::string_view spawners, bool checkSounds) {
    using namespace Fernwick::Game;
    static const std::unordered_set<std::string> sounds = {"hurtSmall", "dieSmall", "hurtMedium1", "hurtMedium2",
                                                           "dieMedium", "hurtLarge", "dieLarge"};
    // Without checkSounds the loader gets an empty set, and the species' sound names are then not
    // compared with the list below.
    const auto c = WorldContent::Parse(species, plants, spawners, checkSounds ? sounds : decltype(sounds){});
    // Shared by species and plants, so a plant may not reuse a species' name. It must be filled
    // before the spawners are checked against it.
    std::unordered_set<std::string> names;
    for (auto& s : c.species) {
        // The insert is a needed side effect inside the condition. That works because Require
        // evaluates its argument exactly once and, unlike assert, is not removed by NDEBUG.
        Require(!s.name.empty() && names.insert(s.name).second);
        Require(s.kind == "aggressive" || s.kind == "coward" || s.kind == "peaceful");
        Require(Radius(s.speed) && Radius(s.health) && Finite(s.damage) && s.damage >= 0);
        Require(s.xp >= 0 && s.xp <= 1'000'000);
        // The pursue range must be strictly larger than the attack range; equal values fail.
        Require(Radius(s.attackRangeDist) && Finite(s.pursueRangeDist) && s.attackRangeDist < s.pursueRangeDist);
        Require(s.groundMask != 0 && s.waterMask != 0);
        Require(!s.soundOnGetHit.empty() && !s.soundOnDie.empty());
        if (checkSounds)
            for (auto* list : {&s.soundOnGetHit, &s.soundOnDie})
                for (auto& n : *list) Require(sounds.count(n) == 1);
        Require(Radius(s.bodyRadius) && Radius(s.carcassRadius));
        Require(s.poolMaximum >= 1 && s.poolMaximum <= 256);
    }
    for (auto& p : c.plants) {
        Require(!p.name.empty() && names.insert(p.name).second);
        Require(Radius(p.triggerRadius));
        Require(p.poolMaximum >= 1 && p.poolMaximum <= 256);
    }
    // Spawner ids have a set of their own, so an id may match a species or plant name but not
    // another id.
    std::unordered_set<std::string> ids;
    for (auto& s : c.spawners) {
        Require(!s.id.empty() && ids.insert(s.id).second);
        Require(s.maxObjectCount >= 0 && s.maxObjectCount <= 1000);
        // Only a spawner with a limit of 0 may have no names to choose from.
        Require(s.maxObjectCount == 0 || !s.botNames.empty());
        for (auto& n : s.botNames) Require(names.count(n) == 1);
        Require(Radius(s.spawnTime));
        // spawnMaxRadius needs no Finite test of its own, as it must lie strictly between two
        // finite values.
        Require(Finite(s.spawnMinRadius) && Finite(s.spawnDestroyRadius) && s.spawnMinRadius >= 0 &&
                s.spawnMinRadius < s.spawnMaxRadius && s.spawnMaxRadius < s.spawnDestroyRadius);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Turns off the log's console output for the whole run. Require writes to stderr directly, so
    // a broken rule is still reported.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    // Stops after three parts, dropping whatever follows a third NUL. Empty input still gives one
    // empty part, so parts[0] exists.
    for (size_t at = 0; parts.size() < 3;) {
        size_t nul = input.find('\0', at);
        // After a trailing NUL, at equals the input's size, which substr accepts, giving an empty
        // last part.
        parts.push_back(input.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
        if (nul == std::string_view::npos) break;
        at = nul + 1;
    }
    for (auto text : parts) {
        CheckExperience(text);
        CheckUpgrades(text);
        CheckQuests(text);
        CheckCustomization(text);
        CheckFamily(text);
        CheckAds(text);
    }
    // An odd input size turns the sound check on, so the choice needs no byte of the input. With
    // two parts, the first serves as both species and spawners.
    CheckWorld(parts[0], parts.size() > 1 ? parts[1] : parts[0], parts.size() > 2 ? parts[2] : parts[0], size % 2);
    return 0;
}
