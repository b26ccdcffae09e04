#pragma once
// Read-only game content (content/ in the source tree): text resources by relative path.
// Paths are relative to the content root and may not leave it: absolute paths, "..",
// backslashes and empty parts are refused, whatever a caller passes in.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The content root: set explicitly, else "content" beside the executable (a build folder
    // links it there), else the installed data folder "../share/fernwick/content" relative to
    // the executable, else $FERNWICK_CONTENT_DIR, else "content" in the working folder.
    // No absolute path is compiled in, so an installed game finds its data under any prefix.
    static const std::string& ContentRoot();
    static void SetContentRoot(std::string dir);
    // The search ContentRoot() makes from the executable's folder and $FERNWICK_CONTENT_DIR;
    // when it finds no folder, one error line names every place it looked.
    static std::string FindContentRoot(const std::filesystem::path& exeDir, const char* envDir);

    // True when the path is a plain relative path inside the content root.
    static bool IsSafeRelativePath(std::string_view path);
    // Full path of a content file, or nullopt when the relative path is unsafe.
    static std::optional<std::string> PathOf(std::string_view relativePath);
    // Whole file as bytes; nullopt when missing, unreadable or unsafe (the reason is logged
    // unless quiet).
    static std::optional<std::string> LoadText(std::string_view relativePath, bool quiet = false);
};

} // namespace engine
