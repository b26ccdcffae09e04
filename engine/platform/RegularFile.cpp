#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool g_readError = false;

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

Result<std::vector<uint8_t>> RegularFile::Read(const std::string& path, std::size_t maxBytes, Failure* why) {
    using R = Result<std::vector<uint8_t>>;
    auto fail = [&](Failure kind, std::string message) {
        if (why) *why = kind;
        return R::Fail(std::move(message));
    };
    auto failErrno = [&](Failure kind, const std::string& what) {
        return fail(kind, what + " " + path + ": " + std::strerror(errno));
    };
    if (why) *why = Failure::None;
    // Non-blocking, so a FIFO does not wait for a writer before it can be refused.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // ENOTDIR: a part of the path is a file, so nothing can be at the path.
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        return failErrno(absent ? Failure::NotFound : Failure::ReadError, "cannot open");
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failErrno(Failure::ReadError, "cannot examine");
    if (!S_ISREG(st.st_mode)) return fail(Failure::NotAFile, path + " is " + KindOf(st.st_mode) + ", not a file of ours");
    auto tooLarge = [&] {
        return fail(Failure::TooLarge, path + " holds more than the " + std::to_string(maxBytes) + " bytes it can");
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // One byte beyond the size shows a file that grew (or a size the system does not know).
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (g_readError) errno = EIO;
        ssize_t n = g_readError ? -1 : ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failErrno(Failure::ReadError, "cannot read");
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
        if (done > maxBytes) return tooLarge();
        if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    bytes.resize(done);
    return R::Ok(std::move(bytes));
}

void RegularFile::InjectReadErrorForTesting(bool on) { g_readError = on; }

} // namespace engine
