/*
 * Queues save jobs under one mutex for a single worker thread, which the first Submit starts. Run
 * gives up the lock during the disk work, so Submit and TakeFinished need not wait for a write to
 * end. Outcomes pile up until TakeFinished empties them.
 */
#include "game/data/SaveWriter.h"

#include <algorithm>
#include <utility>

#include "game/data/SaveFile.h"

namespace Fernwick::Data {

SaveWriter::~SaveWriter() {
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(std::string path, std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        // A job already being written has left the queue, so it runs to its end and the newer
        // bytes follow it.
        std::erase_if(waiting_, [&](const Job& job) { return job.path == path; });
        waiting_.push_back(Job{std::move(path), std::move(bytes)});
        // Started on the first save: most copies of the coordinator never write.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return waiting_.empty() && !writing_; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        // Stopping drains what waits first.
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set before unlocking: the queue may now be empty, and without this flag Wait would
        // return in the middle of the write.
        writing_ = true;
        lock.unlock();
        auto status = SaveFile::WriteAtomically(job.path, job.bytes);
        lock.lock();
        writing_ = false;
        finished_.push_back(Outcome{std::move(job.path), std::move(status)});
        if (waiting_.empty()) idle_.notify_all();
    }
}

} // namespace Fernwick::Data
