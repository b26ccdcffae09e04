#pragma once
// The family's world values as content gives them (content/family/family.json): the mate
// candidate's and the babies' bodies, how the candidate is kept near the deer, and the growth
// scales. A value that is missing or out of range is logged with the file and field and the
// built-in value is kept, so a damaged file never stops the game.
#include <string_view>

namespace Fernwick::Family {

struct FamilyBodyDef {
    float speed = 4;          // m/s, the navigation agent's
    float bodyRadius = 0.45f; // m, agent and hit zone
    float zoneRadius = 3;     // m, the candidate's make-family zone
    int poolMaximum = 2;
};

struct FamilyContent {
    static constexpr const char* CONTENT_PATH = "family/family.json";

    FamilyBodyDef consort{};
    FamilyBodyDef baby{4, 0.35f, 0, 4};
    float spawnTime = 5;
    float spawnMinRadius = 15;
    float spawnMaxRadius = 35;
    float spawnDestroyRadius = 90;
    float babyBaseScale = 0.5f;
    float babyGrowthSpeed = 0.1f;
    float maleMaxScale = 0.94f;
    float femaleMaxScale = 0.82f;

    static FamilyContent Parse(std::string_view json, std::string_view file);
    // Read once from the content folder.
    static const FamilyContent& Loaded();
};

} // namespace Fernwick::Family
