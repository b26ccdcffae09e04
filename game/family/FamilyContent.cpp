/*
 * Turns JSON text into a FamilyContent that starts with the built-in values and replaces those
 * whose field passes its check. Loaded reads the content file on first use and hands the text to
 * Parse, which goes through the fields with a Reader. Since Reader judges one number at a time,
 * Parse checks the order of the spawn radii afterwards.
 */
#include "game/family/FamilyContent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Fernwick::Family {
namespace {

// Keeps a reference to the document and a view of the file name, so both must outlive it.
class Reader {
public:
    Reader(const nlohmann::json& doc, std::string_view file) : doc_(doc), file_(file) {}

    // Reads doc[group][field] into out when it is a number in [min, max]; otherwise logs.
    template <class T> void Number(const char* group, const char* field, T& out, double min, double max) {
        const std::string where = std::string(group) + "." + field;
        auto g = doc_.find(group);
        if (g == doc_.end() || !g->is_object()) return Bad(where, "missing");
        auto v = g->find(field);
        if (v == g->end() || !v->is_number()) return Bad(where, "missing or not a number");
        const double d = v->get<double>();
        if (!(d >= min && d <= max)) return Bad(where, "must be from " + Text(min) + " to " + Text(max));
        // The range test comes before the cast, so an int field cannot overflow. Fractions are cut
        // off: a poolMaximum of 2.7 becomes 2, while 0.5 is refused against the minimum of 1.
        out = static_cast<T>(d);
    }
    void Bad(const std::string& where, const std::string& why) {
        engine::Log::Warning(std::string(file_) + ": " + where + ": " + why + "; using the built-in value");
    }

private:
    // Trims a limit for the log: 0.1 prints as "0.100000" and becomes "0.1"; 20 goes through "20."
    // to "20". The decimal point keeps the zeros before it from being erased.
    static std::string Text(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const nlohmann::json& doc_;
    std::string_view file_;
};

void ReadBody(Reader& r, const char* group, FamilyBodyDef& body, bool zone) {
    r.Number(group, "speed", body.speed, 0.1, 20);
    r.Number(group, "bodyRadius", body.bodyRadius, 0.05, 3);
    if (zone) r.Number(group, "zoneRadius", body.zoneRadius, 0.5, 20);
    r.Number(group, "poolMaximum", body.poolMaximum, 1, 16);
}

} // namespace

FamilyContent FamilyContent::Parse(std::string_view json, std::string_view file) {
    FamilyContent c;
    // The false turns exceptions off; bad syntax yields a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(std::string(file) + ": not a JSON object; using the built-in family values");
        return c;
    }
    Reader r(doc, file);
    ReadBody(r, "consort", c.consort, true);
    ReadBody(r, "baby", c.baby, false);
    r.Number("candidateSpawner", "spawnTime", c.spawnTime, 0.1, 600);
    r.Number("candidateSpawner", "spawnMinRadius", c.spawnMinRadius, 0, 500);
    r.Number("candidateSpawner", "spawnMaxRadius", c.spawnMaxRadius, 0, 500);
    r.Number("candidateSpawner", "spawnDestroyRadius", c.spawnDestroyRadius, 0, 1000);
    // A spawnMaxRadius of 95 passes its own range but not the default destroy radius of 90. All
    // three then return to 15, 35 and 90, as resetting one alone could still leave them out of
    // order.
    if (!(c.spawnMinRadius < c.spawnMaxRadius && c.spawnMaxRadius < c.spawnDestroyRadius)) {
        r.Bad("candidateSpawner", "needs spawnMinRadius < spawnMaxRadius < spawnDestroyRadius");
        const FamilyContent d;
        c.spawnMinRadius = d.spawnMinRadius;
        c.spawnMaxRadius = d.spawnMaxRadius;
        c.spawnDestroyRadius = d.spawnDestroyRadius;
    }
    r.Number("growth", "babyBaseScale", c.babyBaseScale, 0.05, 5);
    r.Number("growth", "babyGrowthSpeed", c.babyGrowthSpeed, 0, 5);
    r.Number("growth", "maleMaxScale", c.maleMaxScale, 0.05, 5);
    r.Number("growth", "femaleMaxScale", c.femaleMaxScale, 0.05, 5);
    return c;
}

const FamilyContent& FamilyContent::Loaded() {
    // A function-local static is initialised once, on the first call; later edits to the file are
    // not picked up while the game runs.
    static const FamilyContent content = [] {
        auto text = engine::Resources::LoadText(CONTENT_PATH, true);
        if (!text) {
            engine::Log::Error(std::string(CONTENT_PATH) + ": cannot be read; using the built-in family values");
            return FamilyContent{};
        }
        return Parse(*text, CONTENT_PATH);
    }();
    return content;
}

} // namespace Fernwick::Family
