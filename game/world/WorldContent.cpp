/*
 * Builds the species, plant and spawner definitions from three JSON texts and logs whatever it has
 * to replace. Parse works in a fixed order, since species names are closed to plants and both
 * together limit what spawners may draw. The damage from bad input stays local: a bad field falls
 * back to a default, an entry without a usable or unique key is skipped, and a document without
 * its list gives way to the data from Defaults. WithQuotasScaled and WithoutAnimals return changed
 * copies and leave their source as it was.
 */
#include "game/world/WorldContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/Resources.h"

namespace Fernwick::Game {

namespace {

using nlohmann::json;

// Mask fields must match these names exactly, including case. MaskText prints them in this order.
const std::pair<const char*, int> kLayerNames[] = {
    {"Default", Layers::Default}, {"IgnoreRaycast", Layers::IgnoreRaycast}, {"Water", Layers::Water},
    {"UI", Layers::UI},           {"Ground", Layers::Ground},               {"Player", Layers::Player},
    {"Animal", Layers::Animal},   {"Obstacle", Layers::Obstacle},           {"Pickup", Layers::Pickup}};

// Stream output drops trailing zeros, so 12.0 is logged as 12, where std::to_string would give
// 12.000000.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Turns a mask back into the form the files use: the Water and Ground bits give [Water, Ground].
// Bits without a name in the table are left out.
std::string MaskText(uint32_t mask) {
    std::string out;
    for (auto& [n, l] : kLayerNames)
        if (mask & Layers::Bit(l)) out += (out.empty() ? "" : ", ") + std::string(n);
    return "[" + out + "]";
}

// Reads fields of one JSON object, logging "<file>: <where>.<field>: <why>; using <default>".
class FieldReader {
public:
    // The object and the file name are held by reference and view, so both must outlive the
    // reader; only the location text is owned.
    FieldReader(const json& object, std::string_view file, std::string where)
        : o_(object), file_(file), where_(std::move(where)) {}

    void Report(std::string_view field, const std::string& why, const std::string& fallback) const {
        engine::Log::Error(std::string(file_) + ": " + where_ + "." + std::string(field) + ": " + why + "; using " +
                           fallback);
    }
    bool Has(const char* field) const { return o_.contains(field); }

    // A finite number with min < v (strict) or min <= v; absent keeps the default silently.
    void Float(const char* field, float& out, float min, bool strict) const {
        // On entry out must already hold the default: it stays in place for an absent or rejected
        // field and is the value quoted in the log.
        if (!o_.contains(field)) return;
        const json& v = o_[field];
        const char* rule = strict ? "must be a number greater than " : "must be a number not less than ";
        // Beyond float range a finite value would become infinite.
        const bool fits = v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
        // The fits test comes first so that get<double> is not called on a text or a list, which
        // would throw. A strict minimum of 0 rejects 0 itself, while a plain one accepts it.
        if (!fits || (strict ? v.get<double>() <= min : v.get<double>() < min)) {
            Report(field, rule + Num(min) + " (found " + v.dump() + ")", Num(out));
            return;
        }
        out = v.get<float>();
    }
    void Int(const char* field, int& out, int min, int max) const {
        if (!o_.contains(field)) return;
        const json& v = o_[field];
        // JSON written as 5.0 is parsed as a floating-point number and is refused although it is
        // whole. The range is tested in 64 bits before narrowing, so 3000000000 is reported and
        // not wrapped into an int.
        if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max) {
            Report(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                              " (found " + v.dump() + ")",
                   std::to_string(out));
            return;
        }
        out = int(v.get<int64_t>());
    }
    void String(const char* field, std::string& out) const {
        if (!o_.contains(field)) return;
        const json& v = o_[field];
        if (!v.is_string() || v.get<std::string>().empty()) {
            Report(field, "must be a non-empty text (found " + v.dump() + ")", "\"" + out + "\"");
            return;
        }
        out = v.get<std::string>();
    }
    // A list of layer names.
    void Mask(const char* field, uint32_t& out) const {
        if (!o_.contains(field)) return;
        const json& v = o_[field];
        // Bits are gathered in a local, so an unknown name halfway through the list leaves out
        // unchanged. A good list replaces the default mask and is not added to it.
        uint32_t mask = 0;
        bool ok = v.is_array() && !v.empty();
        if (ok) {
            for (const json& e : v) {
                bool found = false;
                // An element that is not text leaves found false and is reported like an unknown
                // layer.
                if (e.is_string())
                    for (auto& [n, l] : kLayerNames)
                        if (e.get<std::string>() == n) {
                            mask |= Layers::Bit(l);
                            found = true;
                        }
                if (!found) {
                    Report(field, "unknown layer " + e.dump(), MaskText(out));
                    return;
                }
            }
        }
        if (!ok) {
            Report(field, "must be a non-empty list of layer names (found " + v.dump() + ")", MaskText(out));
            return;
        }
        out = mask;
    }
    // Non-empty list of non-empty texts; each must be known when `known` is not empty.
    void Names(const char* field, std::vector<std::string>& out, const std::unordered_set<std::string>& known,
               const char* what) const {
        if (!o_.contains(field)) return;
        const json& v = o_[field];
        // Called only on a failure path, while out still holds the list that remains in force.
        auto fallback = [&] {
            std::string s;
            for (auto& n : out) s += (s.empty() ? "" : ", ") + n;
            return "[" + s + "]";
        };
        if (!v.is_array() || v.empty()) {
            Report(field, "must be a non-empty list of " + std::string(what) + " names (found " + v.dump() + ")",
                   fallback());
            return;
        }
        // Names are collected aside so that one bad element rejects the whole list. Repeats are
        // kept, because a name listed twice takes two places in the spawner's draw.
        std::vector<std::string> names;
        for (const json& e : v) {
            // An empty known set switches the membership test off, and then any non-empty text
            // passes.
            if (!e.is_string() || e.get<std::string>().empty() || (!known.empty() && !known.count(e.get<std::string>()))) {
                Report(field, "unknown " + std::string(what) + " " + e.dump(), fallback());
                return;
            }
            names.push_back(e.get<std::string>());
        }
        out = std::move(names);
    }

private:
    const json& o_;
    std::string_view file_;
    std::string where_;
};

// Parses a document and returns its list under `key`; null (logged) when unusable.
engine::Result<const json*> ListIn(const json& doc, std::string_view file, const char* key) {
    using R = engine::Result<const json*>;
    // The callers parse with exceptions turned off, so a syntax error arrives here as a discarded
    // value.
    if (doc.is_discarded()) return R::Fail(std::string(file) + ": not valid JSON");
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array())
        return R::Fail(std::string(file) + ": " + key + ": must be a list");
    // The pointer leads into doc, so the caller must keep the document alive for as long as it
    // reads the list.
    return R::Ok(&doc[key]);
}

// A file's list, or false with the reason logged: the caller puts the built-in values in.
template <class T>
bool Use(engine::Result<std::vector<T>> read, std::vector<T>& out) {
    // On failure out is left alone, and the caller fills it after seeing false.
    if (!read) {
        engine::Log::Error(read.Error() + "; using the built-in values");
        return false;
    }
    out = read.Take();
    return true;
}

// Builds the location shown in log lines, such as species[2] "Bear", counting from zero. It runs
// before the entry is validated, hence the type checks before each read; a name is preferred to an
// id.
std::string Where(const char* list, size_t i, const json& e) {
    std::string w = std::string(list) + "[" + std::to_string(i) + "]";
    if (e.is_object() && e.contains("name") && e["name"].is_string()) w += " \"" + e["name"].get<std::string>() + "\"";
    else if (e.is_object() && e.contains("id") && e["id"].is_string()) w += " \"" + e["id"].get<std::string>() + "\"";
    return w;
}

// Limits poolMaximum as read from the files only; WithQuotasScaled can go beyond it, as 256 with a
// factor of 10 becomes 2560.
constexpr int kMaxPool = 256;

// An entry's identifying text (its name or id); false, logged, when it has none to use.
bool EntryKey(const json& e, const char* key, std::string_view file, const std::string& where, std::string& out) {
    // The order of these tests matters: indexing a const json object with a missing key is
    // undefined, so contains has to come before e[key].
    if (!e.is_object() || !e.contains(key) || !e[key].is_string() || e[key].get<std::string>().empty()) {
        engine::Log::Error(std::string(file) + ": " + where + "." + key + ": must be a non-empty text; entry skipped");
        return false;
    }
    out = e[key].get<std::string>();
    return true;
}

engine::Result<std::vector<SpeciesDef>> ParseSpecies(std::string_view text, std::string_view file,
                                     const std::unordered_set<std::string>& sounds) {
    json doc = json::parse(text, nullptr, false);
    auto found = ListIn(doc, file, "species");
    if (!found) return engine::Result<std::vector<SpeciesDef>>::Fail(found.Error());
    const json* list = found.Get();
    std::vector<SpeciesDef> out;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string where = Where("species", i, e);
        SpeciesDef d;
        if (!EntryKey(e, "name", file, where, d.name)) continue;
        // insert reports false in second when the name is already there, so the first entry of a
        // name wins.
        if (!seen.insert(d.name).second) {
            engine::Log::Error(std::string(file) + ": " + where + ".name: \"" + d.name + "\" is listed twice; entry skipped");
            continue;
        }
        FieldReader r(e, file, where);
        r.String("kind", d.kind);
        // String accepts any non-empty text, so the permitted words have to be checked separately.
        if (d.kind != "aggressive" && d.kind != "coward" && d.kind != "peaceful") {
            r.Report("kind", "\"" + d.kind + "\" is not a temperament (aggressive, coward, peaceful)", "\"aggressive\"");
            d.kind = "aggressive";
        }
        // The last argument decides about zero: a speed or health of 0 is refused, while a damage
        // of 0 is a valid harmless animal.
        r.Float("speed", d.speed, 0, true);
        r.Int("xp", d.xp, 0, 1'000'000);
        r.Float("damage", d.damage, 0, false);
        r.Float("health", d.health, 0, true);
        r.Float("attackRangeDist", d.attackRangeDist, 0, true);
        r.Float("pursueRangeDist", d.pursueRangeDist, 0, true);
        // Compared only after both fields are read, since a default for one may clash with a value
        // given for the other. An attack range of 5 with a pursue range of 4 gives max(12, 20) =
        // 20; an attack range of 2 with 1.5 gives 12.
        if (!(d.attackRangeDist < d.pursueRangeDist)) {
            const float fallback = std::max(12.0f, d.attackRangeDist * 4);
            r.Report("pursueRangeDist",
                     "must be greater than attackRangeDist (" + Num(d.attackRangeDist) + ", found " +
                         Num(d.pursueRangeDist) + ")",
                     Num(fallback));
            d.pursueRangeDist = fallback;
        }
        r.Mask("groundMask", d.groundMask);
        r.Mask("waterMask", d.waterMask);
        r.Names("soundOnGetHit", d.soundOnGetHit, sounds, "sound");
        r.Names("soundOnDie", d.soundOnDie, sounds, "sound");
        r.Float("bodyRadius", d.bodyRadius, 0, true);
        r.Float("carcassRadius", d.carcassRadius, 0, true);
        r.Int("poolMaximum", d.poolMaximum, 1, kMaxPool);
        r.Float("destroyerForce", d.destroyerForce, 0, false);
        out.push_back(std::move(d));
    }
    return engine::Result<std::vector<SpeciesDef>>::Ok(std::move(out));
}

engine::Result<std::vector<PlantDef>> ParsePlants(std::string_view text, std::string_view file,
                                                  const std::vector<SpeciesDef>& species) {
    json doc = json::parse(text, nullptr, false);
    auto found = ListIn(doc, file, "plants");
    if (!found) return engine::Result<std::vector<PlantDef>>::Fail(found.Error());
    const json* list = found.Get();
    std::vector<PlantDef> out;
    std::unordered_set<std::string> seen;
    // Starting with the species names makes a plant that shares one count as a duplicate. Spawners
    // refer to both kinds by bare name, so a name must stand for one thing only.
    for (auto& s : species) seen.insert(s.name);
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string where = Where("plants", i, e);
        PlantDef d;
        if (!EntryKey(e, "name", file, where, d.name)) continue;
        if (!seen.insert(d.name).second) {
            engine::Log::Error(std::string(file) + ": " + where + ".name: \"" + d.name +
                               "\" is already the name of a species or plant; entry skipped");
            continue;
        }
        FieldReader r(e, file, where);
        r.Float("triggerRadius", d.triggerRadius, 0, true);
        r.Int("poolMaximum", d.poolMaximum, 1, kMaxPool);
        out.push_back(std::move(d));
    }
    return engine::Result<std::vector<PlantDef>>::Ok(std::move(out));
}

engine::Result<std::vector<SpawnerSettings>> ParseSpawners(std::string_view text, std::string_view file,
                                           const std::unordered_set<std::string>& placeable) {
    json doc = json::parse(text, nullptr, false);
    auto found = ListIn(doc, file, "spawners");
    if (!found) return engine::Result<std::vector<SpawnerSettings>>::Fail(found.Error());
    const json* list = found.Get();
    std::vector<SpawnerSettings> out;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string where = Where("spawners", i, e);
        SpawnerSettings d;
        if (!EntryKey(e, "id", file, where, d.id)) continue;
        if (!seen.insert(d.id).second) {
            engine::Log::Error(std::string(file) + ": " + where + ".id: \"" + d.id + "\" is listed twice; entry skipped");
            continue;
        }
        FieldReader r(e, file, where);
        r.Int("maxObjectCount", d.maxObjectCount, 0, 1000);
        r.Float("spawnTime", d.spawnTime, 0, true);
        // The radii are read into locals and accepted or refused as a set, because each can be
        // valid alone and still break the order. With 30, 60 and 50, the test 60 < 50 fails and
        // all three defaults stay, including the one for the valid 30.
        SpawnerSettings radii;
        float mn = radii.spawnMinRadius, mx = radii.spawnMaxRadius, ds = radii.spawnDestroyRadius;
        r.Float("spawnMinRadius", mn, 0, false);
        r.Float("spawnMaxRadius", mx, 0, true);
        r.Float("spawnDestroyRadius", ds, 0, true);
        if (mn < mx && mx < ds) {
            d.spawnMinRadius = mn;
            d.spawnMaxRadius = mx;
            d.spawnDestroyRadius = ds;
        } else {
            r.Report("spawnMinRadius, spawnMaxRadius, spawnDestroyRadius",
                     "must grow strictly (found " + Num(mn) + ", " + Num(mx) + ", " + Num(ds) + ")",
                     Num(d.spawnMinRadius) + ", " + Num(d.spawnMaxRadius) + ", " + Num(d.spawnDestroyRadius));
        }
        r.Mask("raycastMask", d.raycastMask);
        r.Mask("allowToSpawnMask", d.allowToSpawnMask);
        // Cleared first so that a missing or rejected list ends up empty and does not fall back to
        // default names that this content may lack.
        d.botNames.clear();
        r.Names("botNames", d.botNames, placeable, "species or plant");
        // The entry is kept with a quota of 0, not skipped, so FindSpawner still finds its id.
        if (d.botNames.empty() && d.maxObjectCount > 0) {
            r.Report("maxObjectCount", "a spawner with no usable botNames cannot place anything", "0");
            d.maxObjectCount = 0;
        }
        out.push_back(std::move(d));
    }
    return engine::Result<std::vector<SpawnerSettings>>::Ok(std::move(out));
}

} // namespace

// The returned pointer leads into the species vector and is good only while that vector is neither
// changed nor destroyed. The two lookups below work the same way.
const SpeciesDef* WorldContent::FindSpecies(std::string_view name) const {
    for (auto& s : species)
        if (s.name == name) return &s;
    return nullptr;
}
const PlantDef* WorldContent::FindPlant(std::string_view name) const {
    for (auto& p : plants)
        if (p.name == name) return &p;
    return nullptr;
}
const SpawnerSettings* WorldContent::FindSpawner(std::string_view id) const {
    for (auto& s : spawners)
        if (s.id == id) return &s;
    return nullptr;
}

WorldContent WorldContent::Defaults() {
    WorldContent c;
    // Appends one species; fields that are not passed keep the defaults of SpeciesDef.
    auto species = [&](std::string name, float speed, int xp, float damage, float health, float attack, float pursue,
                       std::string hurt, std::string die, float body) {
        SpeciesDef d;
        d.name = std::move(name);
        d.speed = speed;
        d.xp = xp;
        d.damage = damage;
        d.health = health;
        d.attackRangeDist = attack;
        d.pursueRangeDist = pursue;
        d.soundOnGetHit = {std::move(hurt)};
        d.soundOnDie = {std::move(die)};
        d.bodyRadius = body;
        c.species.push_back(std::move(d));
    };
    species("Fox", 2.5f, 10, 1, 4, 2.0f, 12, "hurtSmall", "dieSmall", 0.4f);
    species("Wolf", 3.0f, 20, 2, 8, 2.5f, 18, "hurtMedium1", "dieMedium", 0.5f);
    species("Bear", 2.5f, 60, 5, 30, 3.0f, 14, "hurtLarge", "dieLarge", 0.8f);
    species("Hare", 3.0f, 8, 0, 3, 9.0f, 12, "hurtSmall", "dieSmall", 0.3f);
    // Changes the entry just appended, so this line must directly follow its species call. The
    // same goes for Elk.
    c.species.back().kind = "coward";
    species("Elk", 2.2f, 45, 4, 22, 2.8f, 16, "hurtLarge", "dieLarge", 0.75f);
    c.species.back().kind = "peaceful";
    for (const char* p : {"PlantFern", "PlantBerryBush", "PlantClover"}) c.plants.push_back({p, 1.2f, 10});
    // Fox and Wolf are listed twice and so fill four of the seven places that a draw by index can
    // land on.
    SpawnerSettings forest{"forest", {"Fox", "Fox", "Wolf", "Wolf", "Bear", "Hare", "Elk"}, 7, 4, 30, 60, 90};
    SpawnerSettings village{"village", {"Fox", "Hare"}, 6, 5, 20, 50, 80};
    SpawnerSettings plants{"plants", {"PlantFern", "PlantBerryBush", "PlantClover"}, 10, 3, 6, 40, 60};
    c.spawners = {forest, village, plants};
    return c;
}

namespace {
// Counts stay well inside int whatever the factor.
int ScaledCount(int count, int factor) { return int(std::min<int64_t>(int64_t(count) * factor, 1'000'000)); }
} // namespace

// Quotas and pool sizes scale by different factors. Factor 3 turns a quota of 6 into 18 and a pool
// of 10 into 30; factor 0 gives a quota of 0 but leaves the pool at 10.
WorldContent WorldContent::WithQuotasScaled(int factor) const {
    if (factor < 0) {
        engine::Log::Error("World quota scale must not be negative (found " + std::to_string(factor) + "); using 1");
        factor = 1;
    }
    WorldContent c = *this;
    // A pool never shrinks below what ships: a zero quota still leaves the entries usable.
    const int poolFactor = std::max(1, factor);
    for (auto& s : c.species) s.poolMaximum = ScaledCount(s.poolMaximum, poolFactor);
    for (auto& p : c.plants) p.poolMaximum = ScaledCount(p.poolMaximum, poolFactor);
    for (auto& s : c.spawners) s.maxObjectCount = ScaledCount(s.maxObjectCount, factor);
    return c;
}

// One species among its names is enough to set a spawner's quota to 0, so a mixed list stops
// placing its plants as well. With the built-in data, forest and village go quiet and plants
// carries on. The species definitions themselves remain.
WorldContent WorldContent::WithoutAnimals() const {
    WorldContent c = *this;
    for (auto& s : c.spawners)
        if (std::any_of(s.botNames.begin(), s.botNames.end(), [&](const std::string& n) { return FindSpecies(n); }))
            s.maxObjectCount = 0;
    return c;
}

WorldContent WorldContent::Parse(std::string_view speciesJson, std::string_view plantsJson,
                                 std::string_view spawnersJson, const std::unordered_set<std::string>& knownSounds,
                                 std::string_view speciesFile, std::string_view plantsFile,
                                 std::string_view spawnersFile) {
    const WorldContent defaults = Defaults();
    WorldContent c;
    // An empty but well-formed list counts as read, so "species": [] gives a world without species
    // and not the built-in ones. The plants are then checked against whichever species ended up in
    // c.
    if (!Use(ParseSpecies(speciesJson, speciesFile, knownSounds), c.species)) c.species = defaults.species;
    if (!Use(ParsePlants(plantsJson, plantsFile, c.species), c.plants)) {
        // The built-in plants, under the same rule as read ones: no name of a species.
        c.plants.clear();
        for (auto& p : defaults.plants) {
            if (c.FindSpecies(p.name))
                engine::Log::Error(std::string(plantsFile) + ": built-in plant \"" + p.name +
                                   "\" is already the name of a species; left out");
            else
                c.plants.push_back(p);
        }
    }
    // Collected after both fallbacks, so it holds the names this content really ends up with, read
    // or built in.
    std::unordered_set<std::string> placeable;
    for (auto& s : c.species) placeable.insert(s.name);
    for (auto& p : c.plants) placeable.insert(p.name);
    if (!Use(ParseSpawners(spawnersJson, spawnersFile, placeable), c.spawners)) {
        c.spawners.clear();
        // The built-in spawners may only draw names this content has.
        for (auto s : defaults.spawners) {
            // s is a copy, so the defaults stay intact. If Fox is the only species read, forest
            // keeps its two Fox places and village keeps one.
            std::erase_if(s.botNames, [&](const std::string& n) { return !placeable.count(n); });
            if (s.botNames.empty()) s.maxObjectCount = 0;
            c.spawners.push_back(std::move(s));
        }
    }
    return c;
}

WorldContent WorldContent::Load(const std::unordered_set<std::string>& knownSounds) {
    // A file that cannot be loaded becomes an empty text, which does not parse as JSON, so it
    // takes the same logged route to the built-in values as a broken file.
    auto read = [](const char* file) { return engine::Resources::LoadText(file).value_or(std::string()); };
    return Parse(read(SPECIES_FILE), read(PLANTS_FILE), read(SPAWNERS_FILE), knownSounds);
}

// Returns an empty set without logging when the sound list is missing or malformed. Passed to
// Load, that set turns off the check of sound names, so species keep the sounds they ask for.
std::unordered_set<std::string> WorldContent::SoundNamesFromContent() {
    std::unordered_set<std::string> names;
    auto text = engine::Resources::LoadText("sounds/sounds.json");
    if (!text) return names;
    json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) return names;
    // Elements without a text name are passed over silently, and repeated names merge in the set.
    for (const json& s : doc["sounds"])
        if (s.is_object() && s.contains("name") && s["name"].is_string()) names.insert(s["name"].get<std::string>());
    return names;
}

} // namespace Fernwick::Game
