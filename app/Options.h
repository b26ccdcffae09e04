#pragma once
// Command line of the fernwick executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Fernwick::App {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    std::optional<long long> frames;  // stop after this many frames
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string traceFile;
    std::string screenshotFile;
    bool dumpSave = false;
    std::string dumpSaveFile;  // empty: the save in the data folder
    int width = 1280;
    int height = 720;
    int quotaScale = 1;  // world quotas multiplied by this (measuring a fuller world)
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print it and exit 2
};

// Sizes beyond the most pixels a window may have are shrunk to it, keeping the proportions;
// the window shrinks further when the graphics driver draws less.
ParseResult ParseOptions(const std::vector<std::string>& args);

// Creates the data folder when missing and checks it can be written; empty when usable,
// else why not. Run at start so a bad --data-dir stops the game before play, not at the save.
std::string PrepareDataDir(const std::string& dir);
// Why the file an option writes (--trace, --screenshot) must not be written: it is, or would
// replace, the save file, its kept copies or the preferences of the data folder. Empty: it may.
std::string GuardOutputFile(const std::string& option, const std::string& output, const std::string& dataDir);
std::string UsageText();

} // namespace Fernwick::App
