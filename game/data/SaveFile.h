#pragma once
// The save file on disk. Writing is crash-safe: the bytes go to a temporary file of its own
// ("<file>.tmp-XXXXXX", created exclusively, so two writers never share one) in the same
// folder, are flushed to the disk and renamed over the old file; an interruption at any point
// leaves either the old or the new file whole. A file the game cannot use is kept beside it
// ("<file>.unreadable", numbered when that exists) rather than overwritten. The file a write
// replaces is kept as "<file>.previous", for the loader to fall back on.
//
// Only regular files are read (a folder, FIFO, device or a link to one is refused before
// anything is read), and only up to the most a save can hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/Result.h"
#include "engine/platform/RegularFile.h"

namespace Fernwick::Data {

class SaveFile {
public:
    static constexpr const char* TEMP_MARK = ".tmp";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    static constexpr const char* PREVIOUS_SUFFIX = ".previous";

    // Where the file a write replaced is kept.
    static std::string PreviousOf(const std::string& path);

    // Why a read failed: the caller treats each differently (a new game for NotFound, unusable
    // content for TooLarge, hands off for NotAFile and ReadError).
    using Failure = engine::RegularFile::Failure;

    static bool Exists(const std::string& path);
    // The whole file. On failure `why` (when given) says which kind.
    static engine::nrbf::Result<std::vector<uint8_t>> Read(const std::string& path, Failure* why = nullptr);
    // On failure the old file is untouched and no temporary is left.
    static engine::nrbf::Status WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
    // Moves (or copies, while the game still reads it) the file to the first free
    // "<path>.unreadable[.n]"; gives the new path.
    static engine::nrbf::Result<std::string> KeepAside(const std::string& path, bool copy);
    // Deletes the file and its predecessor; refuses what is not a file or a link (a folder,
    // FIFO or device in the save's place).
    static engine::nrbf::Status Delete(const std::string& path);
    // Temporaries of `path` left by writes that were killed. Only the folder's lock holder may
    // call this (a live writer's temporary would go too).
    static void RemoveStaleTemporaries(const std::string& path);

    // The largest save the reader could accept (its value and text budgets); anything longer
    // is refused unread.
    static std::size_t MaxBytes();

    // Failures to simulate in tests: the write stops half way (disk full), the flush, the
    // rename or the creation (read-only folder) fails; reading fails with EIO after the open.
    enum class Fault { None, Write, Sync, Rename, Create, Read };
    static void InjectFaultForTesting(Fault fault);
};

} // namespace Fernwick::Data
