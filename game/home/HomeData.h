#pragma once
// The home improvements and whether the home tutorial was closed. An improvement's position
// is its identity in the save file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Fernwick::Data::Home {

// The scene of the deer's home, loaded into the world at the house door.
inline constexpr const char* HOME_SCENE = "home";

// Which stat an improvement raises; the names are also the label keys.
enum class ImprovementType : int32_t { Speed = 0, Attack = 1, Swim = 2, Energy = 3, Life = 4 };

const char* ImprovementTypeName(ImprovementType type);

class HomeData {
public:
    static constexpr const char* CONTENT_PATH = "home/improvements.json";
    // Upper bounds of content values: a typo must not make a stat or a price absurd.
    static constexpr int32_t MAX_IMPROVE_VALUE = 1000;
    static constexpr int32_t MAX_PRICE = 1000000;

    class Improvement {
    public:
        // The localization key of its display name, and the key its spot finds it by.
        std::string name;
        ImprovementType type = ImprovementType::Speed;
        int32_t improveValue = 0;
        // Built; goes from false to true once.
        bool bought = false;
        int32_t price = 0;
    };

    bool homeTutorialFinished = false;
    std::vector<Improvement> improvements;

    // Sum of improveValue over the bought improvements of that type.
    int32_t GetAllValueBonusesOfImprovement(ImprovementType type) const;
    // The first improvement with exactly this name, or none.
    Improvement* Find(std::string_view name);

    // The list in content/, or the built-in one (logged) when that file is unusable.
    static HomeData FromContent();
    static HomeData Parse(std::string_view json, std::string_view file);
    static HomeData Default();
};

} // namespace Fernwick::Data::Home
