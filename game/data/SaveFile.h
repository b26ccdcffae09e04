#pragma once
// The save file on disk. Writing is crash-safe: the bytes go to "<file>.tmp" in the same
// folder, are flushed to the disk and renamed over the old file, so an interruption at any
// point leaves either the old or the new file whole. A file the game cannot use is kept
// beside it ("<file>.unreadable", numbered when that exists) rather than overwritten.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Fernwick::Data {

class SaveFile {
public:
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    static bool Exists(const std::string& path);
    // Whole file; nullopt and the reason when it cannot be read.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string& error);
    // False and the reason on failure; the old file is then untouched and no temporary is left.
    static bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
    // Moves (or copies, while the game still reads it) the file to the first free
    // "<path>.unreadable[.n]"; the new path, or empty and the reason.
    static std::string KeepAside(const std::string& path, bool copy, std::string& error);
    static bool Delete(const std::string& path, std::string& error);

    // Failures to simulate in tests: the write stops half way, the flush or the rename fails.
    enum class Fault { None, Write, Sync, Rename };
    static void InjectFaultForTesting(Fault fault);
};

} // namespace Fernwick::Data
