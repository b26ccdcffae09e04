#pragma once
// Writes save files on a thread of its own, so that a save costs the frame only the
// serialising. Each write keeps SaveFile's crash safety (temporary, flush, rename).
//
// Only the newest bytes of a file matter: bytes handed in while an older write of the same
// file still waits replace it, so the last save always wins and a burst of saves costs one
// write. Writes run in the order they were handed in.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/nrbf/Result.h"

namespace Fernwick::Data {

class SaveWriter {
public:
    struct Outcome {
        std::string path;
        engine::nrbf::Status status;
    };

    SaveWriter() = default;
    // Waits for every write handed in: a quitting game never loses its last save.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(std::string path, std::vector<uint8_t> bytes);
    // Returns when nothing waits and nothing is being written.
    void Wait();
    // Writes finished since the last call, oldest first (superseded ones never ran).
    std::vector<Outcome> TakeFinished();

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> waiting_;
    bool writing_ = false;
    bool stop_ = false;
    std::vector<Outcome> finished_;
    std::thread thread_;
};

} // namespace Fernwick::Data
