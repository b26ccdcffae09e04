#pragma once
// Reading a whole file the game owns, safely: only a regular file (a folder, FIFO, device,
// socket or a link to one is refused before anything is read, and a FIFO never blocks), and
// never more than the caller's limit. The failure kind tells a missing file from unusable
// content and from an error of the disk or the system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class RegularFile {
public:
    enum class Failure {
        None,
        NotFound,   // nothing at the path
        TooLarge,   // a regular file beyond the limit: its content cannot be ours
        NotAFile,   // a folder, FIFO, device or socket (or a link to one)
        ReadError,  // the disk or the system failed (EIO, ENOMEM, EACCES, ...)
    };

    // The whole file. On failure `why` (when given) says which kind.
    static Result<std::vector<uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                   Failure* why = nullptr);

    // Every read after the open fails with EIO while set (a damaged disk in tests).
    static void InjectReadErrorForTesting(bool on);
};

} // namespace engine
