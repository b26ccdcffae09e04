#pragma once
// The game's preference store: a Preferences kept in "prefs.txt" in the persistent data
// folder, beside the save. Values reach the disk on Save() (the app also saves at quit).
// If the data folder changes (--data-dir), the next call saves what is pending and opens
// the store of the new folder.
#include <string>
#include <string_view>

#include "engine/platform/Preferences.h"

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.txt";

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static Status Save();

    // The store behind the facade, for the current data folder.
    static Preferences& Store();
};

} // namespace engine
