#pragma once
// A data folder of its own per test and a data root filled with release-sized item lists.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/achievements/AchievementPlayerDeath.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"

#include "tests/support/TempDataDir.h"

namespace Fernwick::Data::test {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The folder's entries, sorted by name.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using TempDataDir = test_support::TempDataDir;

// A save that is on the disk (or failed) when this returns: the hand-off's failure, else the
// write's outcome.
inline engine::nrbf::Status SaveNow(SaveData& save) {
    if (auto queued = save.Save(); !queued) return queued;
    return save.WaitForSave();
}

struct ContentSizes {
    int upgrades = 5;
    int skins = 8, magic = 4, hats = 6, spots = 4, antlers = 6;
    int quests = 26;
    int improvements = 10;
    int achievements = 22;
};

// Item lists as content gives them (asset values: nothing owned, nothing counted).
inline void FillContent(GameData& root, const ContentSizes& n = {}) {
    root.upgradeData = std::make_unique<Menu::Upgrades::UpgradeData>();
    root.upgradeData->elements.resize(n.upgrades);
    root.customiztionData = std::make_unique<Menu::Customization::CustomizationData>();
    auto& c = *root.customiztionData;
    c.skins.resize(n.skins);
    c.magic.resize(n.magic);
    c.hats.resize(n.hats);
    c.spots.resize(n.spots);
    c.antlers.resize(n.antlers);
    root.levelData = std::make_unique<Levels::LevelData>();
    for (int i = 0; i < n.quests; ++i) root.levelData->levels.push_back(std::make_unique<Levels::Level>());
    root.homeData = std::make_unique<Home::HomeData>();
    root.homeData->improvements.resize(n.improvements);
    root.achievementData = std::make_unique<Achievement::AchievementData>();
    for (int i = 0; i < n.achievements; ++i)
        root.achievementData->achievements.push_back(std::make_unique<Achievement::AchievementPlayerDeath>());
}

// The first scene's data root: content handed in before it wakes, then the save is loaded.
// `adjust` changes asset values before the load.
inline GameData* CreateDataRoot(engine::Engine& eng, const ContentSizes& n = {},
                                const std::function<void(GameData&)>& adjust = {}) {
    engine::Engine::BuildScope scope(eng);
    auto* root = eng.CreateGameObject("GameData")->AddComponent<GameData>();
    FillContent(*root, n);
    if (adjust) adjust(*root);
    return root;
}

} // namespace Fernwick::Data::test
