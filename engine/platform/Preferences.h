#pragma once
// A key/value preference store kept in one file. Values are strings, 32-bit integers or
// floats; a value is read back only as the type it was stored as (another type gives the
// caller's default and a warning). Keys and strings may hold any bytes.
//
// The file is read on first use. A file that cannot be parsed is logged, renamed to
// "<file>.unreadable" (never deleted) and the store starts empty; one with damaged lines (or
// cut short) keeps its other values, is copied aside and rewritten clean at the next save. One that cannot be read at
// all (a read error, a folder or device in its place) is left untouched and never written over. Save() writes a temporary
// file in the same folder, syncs it and renames it over the old one, so a crash leaves
// either the old or the new file, never half of one.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);
    ~Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // Non-finite values are refused with a warning (they would not read back as numbers).
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store if it changed since it was read or last saved. On failure (also
    // logged) the values stay in memory and the next Save tries again.
    Status Save();

    // From now on Save() fails with `reason` and leaves the file alone (another process owns it).
    void RefuseWrites(std::string reason);

    // Temporaries of `file` left by saves that were killed half way. Only a process that
    // knows no other writer uses the folder may call this (the data folder's lock holder).
    static void RemoveStaleTemporaries(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }
    bool dirty() const { return dirty_; }

private:
    using Value = std::variant<std::string, int, float>;

    void EnsureLoaded();
    // Moves the file aside, or copies it when `kept` (what was still read) is not empty.
    void KeepDamagedFile(const std::string& reason, const std::string& kept = {});
    template <class T> T Get(std::string_view key, T defaultValue, const char* typeName);
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Why the stored file must not be replaced (it could not be read; empty: it may).
    std::string writeRefused_;
    bool loaded_ = false;
    bool dirty_ = false;
};

} // namespace engine
