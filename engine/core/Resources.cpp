/*
 * Locates the content folder and reads files below it into strings. LoadText goes through PathOf,
 * which checks the relative path before joining it to ContentRoot. The root is searched for on
 * first use and then kept; SetContentRoot replaces it, and setting an empty string makes the next
 * use search again.
 */
#include "engine/core/Resources.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string& Root() {
    static std::string root;
    return root;
}

std::filesystem::path ExecutableDir() {
    char buf[PATH_MAX];
    // readlink does not terminate the string, so one byte is kept for the zero.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    // On failure the empty path makes FindContentRoot skip the folders near the executable.
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path();
}

} // namespace

std::string Resources::FindContentRoot(const std::filesystem::path& exeDir, const char* envDir) {
    std::error_code ec;
    std::vector<std::string> tried;
    if (!exeDir.empty()) {
        for (const auto& candidate : {exeDir / "content", exeDir.parent_path() / "share/fernwick/content"}) {
            // The error_code overload treats an unreadable path as no folder instead of throwing.
            if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal().string();
            tried.push_back(candidate.lexically_normal().string());
        }
    }
    // The environment is consulted only after the executable's candidates fail. Unset and empty
    // both mean "content" under the working directory.
    std::string root = envDir && *envDir ? envDir : "content";
    if (!std::filesystem::is_directory(root, ec)) {
        // Every content file would fail one by one; one line says why they all do.
        std::string list;
        for (const auto& t : tried) list += t + ", ";
        Log::Error("No content folder: looked in " + list + (envDir && *envDir ? "$FERNWICK_CONTENT_DIR " : "") + root +
                   "; the game runs with built-in values and no texts");
    }
    // Returned even when the folder is missing, so ContentRoot keeps a non-empty value and does
    // not search and log again.
    return root;
}

const std::string& Resources::ContentRoot() {
    if (Root().empty()) Root() = FindContentRoot(ExecutableDir(), std::getenv("FERNWICK_CONTENT_DIR"));
    return Root();
}

void Resources::SetContentRoot(std::string dir) { Root() = std::move(dir); }

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash yield a last empty part, so "a/" is rejected like "a//b", while
    // "a..b" passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::PathOf(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    return ContentRoot() + "/" + std::string(relativePath);
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath, bool quiet) {
    auto path = PathOf(relativePath);
    if (!path) {
        Log::Error("Refused to load resource '" + std::string(relativePath) + "': not a plain path inside the content folder");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        // quiet silences only a file that cannot be opened; a refused path is logged regardless.
        if (!quiet) Log::Warning("Resource not found: " + *path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

} // namespace engine
