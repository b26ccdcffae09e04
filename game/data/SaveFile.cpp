#include "game/data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/nrbf/Reader.h"

namespace Fernwick::Data {
namespace {

using engine::nrbf::Result;
using engine::nrbf::Status;

// Read by the save writer's thread.
std::atomic<SaveFile::Fault> g_fault = SaveFile::Fault::None;

std::string Errno(const std::string& what, int err = errno) { return what + ": " + std::strerror(err); }

// Makes a rename durable: the folder's entry must reach the disk too.
void SyncFolder(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool RegularOrLink(const std::string& path) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    return !ec && (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink);
}

} // namespace

std::string SaveFile::PreviousOf(const std::string& path) { return path + PREVIOUS_SUFFIX; }

std::size_t SaveFile::MaxBytes() {
    // Each value costs at most 16 bytes of encoding besides its text.
    const engine::nrbf::ReaderOptions budget;
    return budget.maxStringBytes + budget.maxValues * 16;
}

bool SaveFile::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

Result<std::vector<uint8_t>> SaveFile::Read(const std::string& path, Failure* why) {
    return engine::RegularFile::Read(path, MaxBytes(), why);
}

Status SaveFile::WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const Fault fault = g_fault.load();
    std::string tmp = path + TEMP_MARK + "-XXXXXX";
    int fd = fault == Fault::Create ? -1 : ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (fault == Fault::Create) errno = EROFS;
        return Status::Fail(Errno("cannot create a temporary file beside " + path));
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Status::Fail(std::move(why));
    };
    ::fchmod(fd, 0644);
    const size_t limit = fault == Fault::Write ? bytes.size() / 2 : bytes.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Errno("cannot write " + tmp));
        }
        done += static_cast<size_t>(n);
    }
    if (fault == Fault::Write) return fail(Errno("cannot write " + tmp, ENOSPC));
    if (fault == Fault::Sync) return fail(Errno("cannot flush " + tmp, EIO));
    if (::fsync(fd) != 0) return fail(Errno("cannot flush " + tmp));
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Status::Fail(Errno("cannot close " + tmp, err));
    }
    // The file being replaced stays as "<file>.previous": one damaged on the disk later still
    // has its predecessor to restore from. A hard link keeps the old file whole at its own name
    // at every moment; where links are not possible there is simply no predecessor.
    const std::string previous = PreviousOf(path);
    if (fault != Fault::Rename && RegularOrLink(path)) {
        ::unlink(previous.c_str());
        (void)::link(path.c_str(), previous.c_str());
    }
    if (fault == Fault::Rename || ::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = fault == Fault::Rename ? EXDEV : errno;
        ::unlink(tmp.c_str());
        return Status::Fail(Errno("cannot replace " + path, err));
    }
    SyncFolder(path);
    return engine::nrbf::Success();
}

Result<std::string> SaveFile::KeepAside(const std::string& path, bool copy) {
    std::string aside = path + UNREADABLE_SUFFIX;
    for (int i = 1; Exists(aside); ++i) aside = path + UNREADABLE_SUFFIX + "." + std::to_string(i);
    std::error_code ec;
    if (copy)
        std::filesystem::copy_file(path, aside, ec);
    else
        std::filesystem::rename(path, aside, ec);
    if (ec) return Result<std::string>::Fail("cannot keep " + path + " as " + aside + ": " + ec.message());
    return Result<std::string>::Ok(aside);
}

Status SaveFile::Delete(const std::string& path) {
    // A save is a file or a link to one (the link goes, not its target); anything else at the
    // path is not ours to delete. The predecessor goes too, or a cleared game would come back.
    for (const std::string& file : {path, PreviousOf(path)}) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(file, ec).type();
        if (type == std::filesystem::file_type::not_found || ec) continue;
        if (!RegularOrLink(file)) return Status::Fail("cannot delete " + file + ": it is not a save file; it is left as it is");
        std::filesystem::remove(file, ec);
        if (ec) return Status::Fail("cannot delete " + file + ": " + ec.message());
    }
    return engine::nrbf::Success();
}

void SaveFile::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + TEMP_MARK;
    std::error_code ec;
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // "<file>.tmp" (older builds) or "<file>.tmp-XXXXXX".
        const bool ours = name == prefix || (name.size() == prefix.size() + 7 && name.rfind(prefix + "-", 0) == 0);
        if (ours && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
    }
}

void SaveFile::InjectFaultForTesting(Fault fault) {
    g_fault = fault;
    engine::RegularFile::InjectReadErrorForTesting(fault == Fault::Read);
}

} // namespace Fernwick::Data
