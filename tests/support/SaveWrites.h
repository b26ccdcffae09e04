#pragma once
// Saves reach the disk on the save writer's thread: a test that looks at the file after the
// game saved waits for those writes first.
#include <filesystem>
#include <string>

#include "game/data/GameData.h"
#include "game/data/SaveData.h"

namespace test_support {

inline void WaitForSaveWrites() {
    if (auto* root = Fernwick::Data::GameData::Instance(); root && root->saveData) root->saveData->WaitForSave();
}

// Whether the game's saves so far left a file at `path`.
inline bool SavedFileExists(const std::string& path) {
    WaitForSaveWrites();
    return std::filesystem::exists(path);
}

// Removes the file once no earlier save can bring it back.
inline void RemoveSavedFile(const std::string& path) {
    WaitForSaveWrites();
    std::filesystem::remove(path);
}

} // namespace test_support
