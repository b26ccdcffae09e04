#pragma once
// An advisory lock on the data folder, held for the whole session by the save coordinator, so
// a second copy of the game on the same folder knows it is not alone and does not write.
// The lock goes with the process: a killed session never leaves the folder locked.
#include <string>

#include "engine/nrbf/Result.h"

namespace Fernwick::Data {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Fails, saying so, while another holder has the folder; never waits.
    engine::nrbf::Status Acquire(const std::string& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace Fernwick::Data
