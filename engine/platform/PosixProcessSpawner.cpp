/*
 * Turns an argument vector into a running child process that inherits this process's environment,
 * then leaves the waiting to a background thread so the caller returns at once.
 */
#include "engine/platform/PosixProcessSpawner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool PosixProcessSpawner::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Log::Error("Spawn: no program given");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers borrow the strings in argv, which must stay unchanged until posix_spawnp
    // returns.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc, not errno, goes to strerror.
    if (rc != 0) {
        Log::Error("Spawn: could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // Retries only when a signal interrupts the wait; any other error ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace engine
