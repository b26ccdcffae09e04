#pragma once
// The coin upgrades, in panel order. An upgrade's position is its identity in the save file:
// the list only ever grows at the end.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Fernwick::Menu::Upgrades {

class UpgradeData {
public:
    class UpgradeInfo {
    public:
        // 0 on a new game; saved.
        int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
        void SetCurrentUpgradeLevel(int32_t value) { currentUpgradeLevel = value; }

        int32_t currentUpgradeLevel = 0;
    };

    std::vector<UpgradeInfo> elements;

    int Count() const { return static_cast<int>(elements.size()); }
    UpgradeInfo& operator[](std::size_t index) { return elements[index]; }
    const UpgradeInfo& operator[](std::size_t index) const { return elements[index]; }
};

} // namespace Fernwick::Menu::Upgrades
