/*
 * Reads the experience table from JSON and answers how much a level needs. Load and Read report
 * the first problem as a failed Result, while Parse and Current log it and fall back to the
 * built-in table. Current keeps one table for the whole program, filled on first use or replaced
 * by SetCurrent.
 */
#include "game/skills/ExperienceTable.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Fernwick::Skills {
namespace {

// Keeps balance values well inside int32 so sums of a few of them cannot overflow.
constexpr int64_t kMaxNeed = 100'000'000;

// Holds null until Current or SetCurrent fills it.
std::unique_ptr<ExperienceTable>& Slot() {
    static std::unique_ptr<ExperienceTable> table;
    return table;
}

// Accepts JSON integers only: 50.0 and "50" are both refused. The output is written only on
// success.
bool ReadNeed(const nlohmann::json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    const int64_t v = j.get<int64_t>();
    if (v < 1 || v > kMaxNeed) return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace

// With the built-in table (N = 20), level 1 needs entry 1, which is 100; level 19 needs 6900 from
// entry 19; level 20 needs xpAtTableEnd; level 22 needs 6900 × 2 = 13800.
int32_t ExperienceTable::NeedXpForLevelUp(int32_t level) const {
    const int64_t n = static_cast<int64_t>(levelXpTable.size());
    int64_t need;
    if (level < 1)
        need = levelXpTable.empty() ? 1 : levelXpTable.front();  // only damaged records get here
    else if (level < n)
        need = levelXpTable[static_cast<size_t>(level)];
    else if (level == n)
        need = xpAtTableEnd;
    else
        need = static_cast<int64_t>(xpPerLevelAfterTable) * (static_cast<int64_t>(level) - n);
    // The product is formed in 64 bits because it can pass int32: 100,000,000 a level, 22 levels
    // beyond the table, is 2.2 billion and is cut to INT32_MAX. The lower bound keeps a table with
    // zero fields from returning 0.
    return static_cast<int32_t>(std::clamp<int64_t>(need, 1, std::numeric_limits<int32_t>::max()));
}

// Needs no file, so the fallback is available even when content cannot be read.
ExperienceTable ExperienceTable::Default() {
    ExperienceTable t;
    t.levelXpTable = {50,   100,  150,  225,  290,  390,  500,  640,  780,  1000,
                      1200, 1600, 1900, 2300, 2700, 3200, 3800, 4500, 5500, 6900};
    t.xpAtTableEnd = 6900;
    t.xpPerLevelAfterTable = 6900;
    return t;
}

namespace {
ExperienceTable OrDefault(engine::Result<ExperienceTable> r) {
    return engine::ValueOrLogged(std::move(r), "; using the built-in experience table", ExperienceTable::Default);
}
} // namespace

ExperienceTable ExperienceTable::Parse(std::string_view json, std::string_view file) { return OrDefault(Read(json, file)); }

engine::Result<ExperienceTable> ExperienceTable::Load(std::string_view relativePath) {
    auto text = engine::Resources::LoadText(relativePath, true);
    if (!text) return engine::Result<ExperienceTable>::Fail(std::string(relativePath) + ": cannot be read");
    return Read(*text, relativePath);
}

engine::Result<ExperienceTable> ExperienceTable::Read(std::string_view json, std::string_view file) {
    auto fail = [&](const std::string& field, const std::string& why) {
        return engine::Result<ExperienceTable>::Fail(std::string(file) + ": " + field + ": " + why);
    };
    // With exceptions switched off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail("(file)", "not valid JSON");
    if (!doc.is_object()) return fail("(file)", "expected an object");

    ExperienceTable t;
    auto table = doc.find("levelXpTable");
    if (table == doc.end() || !table->is_array()) return fail("levelXpTable", "missing or not an array");
    // Level 1 reads entry 1, so a single entry would not cover even the first level.
    if (table->size() < 2) return fail("levelXpTable", "needs at least 2 entries");
    for (size_t i = 0; i < table->size(); ++i) {
        int32_t v = 0;
        // Entry 0 is checked too, because it is the answer for levels below 1.
        if (!ReadNeed((*table)[i], v))
            return fail("levelXpTable[" + std::to_string(i) + "]",
                        "must be an integer from 1 to " + std::to_string(kMaxNeed));
        t.levelXpTable.push_back(v);
    }
    // Each name is paired with the member it fills, so both fields pass the same check. A failure
    // drops the half-filled table.
    for (auto [field, out] : {std::pair{"xpAtTableEnd", &t.xpAtTableEnd},
                              std::pair{"xpPerLevelAfterTable", &t.xpPerLevelAfterTable}}) {
        auto it = doc.find(field);
        if (it == doc.end() || !ReadNeed(*it, *out))
            return fail(field, "missing or not an integer from 1 to " + std::to_string(kMaxNeed));
    }
    return engine::Result<ExperienceTable>::Ok(std::move(t));
}

const ExperienceTable& ExperienceTable::Current() {
    auto& slot = Slot();
    // The fallback is stored as well, so a broken file is read and logged once, not on each call.
    if (!slot) slot = std::make_unique<ExperienceTable>(OrDefault(Load()));
    return *slot;
}

// Destroys the previous table, so references taken from Current earlier must not be used
// afterwards.
void ExperienceTable::SetCurrent(ExperienceTable table) { Slot() = std::make_unique<ExperienceTable>(std::move(table)); }

} // namespace Fernwick::Skills
