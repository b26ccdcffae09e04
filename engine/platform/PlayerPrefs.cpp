/*
 * Gives static access to one key-value store kept in the persistent data folder. Each call goes
 * through Store, which looks up the path afresh and opens another store when it has changed.
 */
#include "engine/platform/PlayerPrefs.h"

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {
namespace {
std::unique_ptr<Preferences>& Current() {
    static std::unique_ptr<Preferences> store;
    return store;
}
} // namespace

// The returned reference lasts only until a call that finds a different path, so the wrappers
// below use it at once and do not keep it.
Preferences& PlayerPrefs::Store() {
    auto& store = Current();
    std::filesystem::path file = std::filesystem::path(Platform::PersistentDataPath()) / kFileName;
    if (!store || store->file() != file) {
        // Saving comes before the replacement, so values set since the last Save go to the old
        // store's own file and are not carried into the new one.
        if (store) store->Save();
        store = std::make_unique<Preferences>(file);
    }
    return *store;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
Status PlayerPrefs::Save() { return Store().Save(); }

} // namespace engine
