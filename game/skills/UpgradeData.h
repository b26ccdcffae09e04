#pragma once
// The coin upgrades, in panel order. An upgrade's position is its identity in the save file:
// the list only ever grows at the end.
//
// Content: "upgrades/upgrades.json" — {"upgrades": [{"name", "description", "sprite",
// "maxUpgradeLevel", "startPrice"}, ...]}. A bad entry is logged with the file and its position
// and kept in place with safe values, so later upgrades keep their saved levels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/ui/Sprite.h"

namespace Fernwick::Menu::Upgrades {

class UpgradeData {
public:
    // The names the game's logic looks up; other upgrades can be bought but do nothing.
    static constexpr const char* LIFE_UPGRADE_NAME = "lifeUpgradeName";
    static constexpr const char* HUNTER_UPGRADE_NAME = "hunterUpgrName";
    static constexpr const char* POWER_UPGRADE_NAME = "powerUpgrName";
    static constexpr const char* RUNNER_UPGRADE_NAME = "runnerUpgrName";
    static constexpr const char* ECONOMY_UPGRADE_NAME = "economyUpgrName";

    static constexpr const char* CONTENT_PATH = "upgrades/upgrades.json";
    // Content limits: keep prices and level marks sane whatever a file says.
    static constexpr int32_t MAX_LEVEL_LIMIT = 50;
    static constexpr int32_t MAX_START_PRICE = 1'000'000;

    class UpgradeInfo {
    public:
        // Asset data.
        engine::Sprite elementSprite;
        int32_t maxUpgradeLevel = 1;
        // 0 on a new game; saved.
        int32_t currentUpgradeLevel = 0;
        int32_t startPrice = 100;
        // The upgrade's identifier and the localization key of its title.
        std::string name;
        // Localization key of its description.
        std::string description;

        const engine::Sprite& Sprite() const { return elementSprite; }
        int32_t MaxUpgradeLevel() const { return maxUpgradeLevel; }
        int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
        void SetCurrentUpgradeLevel(int32_t value) { currentUpgradeLevel = value; }
        const std::string& Name() const { return name; }
        const std::string& Description() const { return description; }

        // Price of the next level: s + L·s + ceil(s·0.6·L·L), the last term in single
        // precision (so s = 100 gives 100, 261, 541, 941, 1461). Capped at INT32_MAX.
        int32_t Price() const;
        static int32_t PriceOf(int32_t startPrice, int32_t level);
    };

    std::vector<UpgradeInfo> elements;

    int Count() const { return static_cast<int>(elements.size()); }
    UpgradeInfo& operator[](std::size_t index) { return elements[index]; }
    const UpgradeInfo& operator[](std::size_t index) const { return elements[index]; }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

    // The first upgrade with exactly this name, or null.
    UpgradeInfo* GetUpgradeByName(std::string_view upgradeName);
    const UpgradeInfo* GetUpgradeByName(std::string_view upgradeName) const;
    // Its current level, 0 when there is no such upgrade.
    int32_t LevelOf(std::string_view upgradeName) const;

    // The shipped list: life, power, runner, hunter, economy.
    static UpgradeData Default();
    // A content file's text; `file` names it in the log and the error. Entries with bad
    // values are logged and repaired in place; a file unusable as a whole fails.
    static engine::Result<UpgradeData> Read(std::string_view json, std::string_view file);
    // A file of the content folder; fails when it cannot be read or used.
    static engine::Result<UpgradeData> Load(std::string_view relativePath = CONTENT_PATH);
    // Read(), or Default() with the error logged.
    static UpgradeData Parse(std::string_view json, std::string_view file);
    // Load(), or Default() with the error logged.
    static UpgradeData FromContent();
};

} // namespace Fernwick::Menu::Upgrades
