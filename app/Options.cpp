/*
 * Turns the command line into an Options value and checks the places the game will write to.
 * ParseOptions looks only at the arguments and stops at the first bad one, leaving its message in
 * error. PrepareDataDir and GuardOutputFile do touch the disk, and return an empty string when all
 * is well or the reason when not. The guard lists the data folder, so it belongs after
 * PrepareDataDir.
 */
#include "app/Options.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/WindowSettings.h"
#include "game/data/SaveData.h"

namespace Fernwick::App {

namespace {
// The whole string must be a number: for "12x" from_chars stops at the x, p is short of the end
// and the result is false. Spaces, a leading plus and values too big for T fail as well, and an
// unsigned T refuses a minus sign, which keeps --seed from wrapping.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// The sizes and ranges in this text are typed by hand, so change them together with the checks in
// ParseOptions and the defaults in Options.
std::string UsageText() {
    return "Usage: fernwick [options]\n"
           "\n"
           "Plays Fernwick, a deer-life game in an open forest. With a display it opens a window;\n"
           "without one (or with --headless) it runs the autoplay for five simulated minutes.\n"
           "\n"
           "Options:\n"
           "  --headless           no window, no GPU, no sound device\n"
           "  --autoplay           a scripted player plays the game (the demo)\n"
           "  --frames N           stop after N frames\n"
           "  --seed N             seed of the random source (a seed replays the same run)\n"
           "  --data-dir DIR       folder for the save file and preferences\n"
           "                       (default: $XDG_DATA_HOME/fernwick or ~/.local/share/fernwick)\n"
           "  --trace FILE         write every game event as one JSON object per line\n"
           "  --screenshot FILE    render, then save the last frame as a PNG (with --frames)\n"
           "  --size WxH           window size (default 1280x720; at most what the graphics\n"
           "                       driver draws and 7680x4320 pixels in all)\n"
           "  --quota-scale N      every animal, plant and pickup quota of the world times N\n"
           "                       (1 to 100; for measuring a fuller world)\n"
           "  --dump-save [FILE]   print a save file as JSON and exit\n"
           "  --version            print the version and exit\n"
           "  --help               this text\n";
}

// A repeated option keeps its last value. --help and --version only set a flag, so a bad option
// after them is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Moves i on to the value, so the loop doesn't read it as an option. The value is taken
    // whatever it looks like: "--trace --headless" names a file called --headless.
    auto need = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = "option " + name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--frames") {
            auto* v = need(i, a);
            if (!v) return r;
            long long n = 0;
            if (!ParseNumber(*v, n) || n < 0) {
                r.error = "--frames wants a whole number of frames, not '" + *v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            auto* v = need(i, a);
            if (!v) return r;
            if (!ParseNumber(*v, o.seed)) {
                r.error = "--seed wants a non-negative whole number, not '" + *v + "'";
                return r;
            }
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            auto* v = need(i, a);
            if (!v) return r;
            // An empty dataDir stands for the default folder in Options, so an empty value is
            // refused here instead of silently choosing it.
            if (v->empty()) {
                r.error = "--data-dir wants a folder";
                return r;
            }
            o.dataDir = *v;
        } else if (a == "--trace") {
            auto* v = need(i, a);
            if (!v) return r;
            o.traceFile = *v;
        } else if (a == "--screenshot") {
            auto* v = need(i, a);
            if (!v) return r;
            o.screenshotFile = *v;
        } else if (a == "--size") {
            auto* v = need(i, a);
            if (!v) return r;
            auto x = v->find('x');
            int w = 0, h = 0;
            // Splits at the first x, so "1280x720x2" fails on "720x2". The number checks come
            // first, so the ranges are tested only on values that were read.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                w < 160 || h < 120 || w > 16384 || h > 16384) {
                r.error = "--size wants WIDTHxHEIGHT such as 1280x720, not '" + *v + "'";
                return r;
            }
            // Each side may be up to 16384, but 16384x16384 is about 268 million pixels, so the
            // total has to be limited separately.
            engine::FitWindowSize(w, h, 0, engine::kMaxWindowPixels);
            o.width = w;
            o.height = h;
        } else if (a == "--quota-scale") {
            auto* v = need(i, a);
            if (!v) return r;
            if (!ParseNumber(*v, o.quotaScale) || o.quotaScale < 1 || o.quotaScale > 100) {
                r.error = "--quota-scale wants a whole number from 1 to 100, not '" + *v + "'";
                return r;
            }
        } else if (a == "--dump-save") {
            o.dumpSave = true;
            // The file is optional: the next argument is taken unless it starts with two dashes,
            // so "--dump-save --data-dir D" leaves --data-dir to be read as an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.dumpSaveFile = args[++i];
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

std::string PrepareDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists is no error here, so the checks below cover old and new folders
    // alike.
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return "the data folder " + dir + " is not a folder";
    // Making a file in a folder takes both write and search permission, hence the two flags.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the data folder " + dir + " is not writable";
    return {};
}

std::string GuardOutputFile(const std::string& option, const std::string& output, const std::string& dataDir) {
    namespace fs = std::filesystem;
    if (output.empty()) return {};
    std::error_code ec;
    const fs::path out(output);
    // Drops the leading character, since the path is made to be joined straight on to a folder.
    // Names are matched by prefix, so a copy with something added to the name is protected too.
    const std::string save = std::string(Data::SaveData::savePath).substr(1);
    auto ours = [&](const std::string& name) {
        return name.starts_with(save) || name.starts_with(engine::PlayerPrefs::kFileName);
    };
    auto refuse = [&](const fs::path& file) {
        return option + " " + output + " would write over " + file.string() +
               ", which holds the game's progress or settings; choose another file";
    };
    const fs::path data = fs::weakly_canonical(dataDir, ec);
    // Catches a protected name even when no such file exists yet. A bare name such as trace.txt
    // has an empty parent path, so it is made absolute first; resolving both folders makes
    // different spellings of one folder compare equal.
    if (ours(out.filename().string()) && fs::weakly_canonical(fs::absolute(out, ec).parent_path(), ec) == data)
        return refuse(data / out.filename());
    // Another name for one of them: a link, or a path through a linked folder.
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        // equivalent compares the files themselves, not their names. An output that doesn't exist
        // yet makes it fail and return false, which is right as it can't be a link to anything;
        // the separate error code keeps that failure apart.
        std::error_code same;
        if (ours(entry.path().filename().string()) && fs::equivalent(entry.path(), out, same)) return refuse(entry.path());
    }
    return {};
}

} // namespace Fernwick::App
