#pragma once
// Experience needed to leave each level, read from content ("skills/experience.json").
//
//   level L in 1 .. N-1 (N = the table's length): levelXpTable[L] (entry 0 is not used by
//   characters, which start at level 1);
//   L = N: xpAtTableEnd;
//   L > N: xpPerLevelAfterTable × (L − N).
// Every need is at least 1 (the HUD divides by it) and at most INT32_MAX. A content file that
// is missing or malformed is logged with its path and field and the built-in table is used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Fernwick::Skills {

class ExperienceTable {
public:
    static constexpr const char* CONTENT_PATH = "skills/experience.json";

    std::vector<int32_t> levelXpTable;
    int32_t xpAtTableEnd = 0;
    int32_t xpPerLevelAfterTable = 0;

    int32_t NeedXpForLevelUp(int32_t level) const;

    // The shipped balance: 50, 100, 150 … 6900 (20 entries), 6900 at level 20, +6900 a level.
    static ExperienceTable Default();
    // A content file's text; `file` names it in the error. Malformed anywhere fails.
    static engine::Result<ExperienceTable> Read(std::string_view json, std::string_view file);
    // A file of the content folder; fails when it cannot be read or used.
    static engine::Result<ExperienceTable> Load(std::string_view relativePath = CONTENT_PATH);
    // Read(), or Default() with the error logged.
    static ExperienceTable Parse(std::string_view json, std::string_view file);

    // The table in use: loaded from content on first use.
    static const ExperienceTable& Current();
    // Replaces the table in use (tests, tools).
    static void SetCurrent(ExperienceTable table);
};

} // namespace Fernwick::Skills
