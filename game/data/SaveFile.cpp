#include "game/data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Fernwick::Data {
namespace {

SaveFile::Fault g_fault = SaveFile::Fault::None;

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Makes a rename durable: the folder's entry must reach the disk too.
void SyncFolder(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool SaveFile::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::vector<uint8_t>> SaveFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Errno(("cannot open " + path).c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return bytes;
}

bool SaveFile::WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    const std::string tmp = path + TEMP_SUFFIX;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno(("cannot create " + tmp).c_str());
        return false;
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        error = std::move(why);
        return false;
    };
    const size_t limit = g_fault == Fault::Write ? bytes.size() / 2 : bytes.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Errno(("cannot write " + tmp).c_str()));
        }
        done += static_cast<size_t>(n);
    }
    if (g_fault == Fault::Write) {
        errno = ENOSPC;
        return fail(Errno(("cannot write " + tmp).c_str()));
    }
    if (g_fault == Fault::Sync || ::fsync(fd) != 0) {
        if (g_fault == Fault::Sync) errno = EIO;
        return fail(Errno(("cannot flush " + tmp).c_str()));
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        error = Errno(("cannot close " + tmp).c_str());
        return false;
    }
    if (g_fault == Fault::Rename || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (g_fault == Fault::Rename) errno = EXDEV;
        error = Errno(("cannot replace " + path).c_str());
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

std::string SaveFile::KeepAside(const std::string& path, bool copy, std::string& error) {
    std::string aside = path + UNREADABLE_SUFFIX;
    for (int i = 1; Exists(aside); ++i) aside = path + UNREADABLE_SUFFIX + "." + std::to_string(i);
    std::error_code ec;
    if (copy)
        std::filesystem::copy_file(path, aside, ec);
    else
        std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = "cannot keep " + path + " as " + aside + ": " + ec.message();
        return {};
    }
    return aside;
}

bool SaveFile::Delete(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        error = "cannot delete " + path + ": " + ec.message();
        return false;
    }
    return true;
}

void SaveFile::InjectFaultForTesting(Fault fault) { g_fault = fault; }

} // namespace Fernwick::Data
