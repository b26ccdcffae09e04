/*
 * Guards the data folder with a non-blocking flock on a descriptor of the folder itself, held open
 * until Release.
 */
#include "game/data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Fernwick::Data {

engine::nrbf::Status DataFolderLock::Acquire(const std::string& folder) {
    // A lock this object already holds would conflict with the new descriptor, so it is dropped
    // first.
    Release();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return engine::nrbf::Status::Fail("cannot open the data folder " + folder + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return engine::nrbf::Status::Fail("the game is already running in the data folder " + folder);
        return engine::nrbf::Status::Fail("cannot lock the data folder " + folder + ": " + std::strerror(err));
    }
    fd_ = fd;
    return engine::nrbf::Success();
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

} // namespace Fernwick::Data
