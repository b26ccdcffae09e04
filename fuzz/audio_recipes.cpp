// libFuzzer target: a sound recipe file of arbitrary bytes, loaded and synthesised the way
// the game loads content/sounds/sounds.json. Every clip it makes must be short, finite and
// within full scale; a file it refuses must say so in the log.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

fs::path& File() {
    static fs::path file;
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    std::string tmpl = (fs::temp_directory_path() / "fernwick-fuzz-sounds-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    File() = fs::path(tmpl) / "sounds.json";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(File().parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::LogCapture log;
    engine::AudioClipLibrary library;
    const int added = library.LoadRecipeFile(File().string());
    if (added < 0 || size_t(added) < library.size()) std::abort();
    // Each entry left out, or a whole file refused, is logged.
    const auto root = nlohmann::json::parse(data, data + size, nullptr, false);
    size_t entries = 1;
    if (root.is_object() && root.contains("sounds") && root["sounds"].is_array()) entries = root["sounds"].size();
    if (size_t(log.Count(engine::LogLevel::Error)) < entries - std::min(entries, size_t(added))) std::abort();
    for (auto& clip : library.All()) {
        if (clip->name().empty() || clip->channels() != 1) std::abort();
        if (clip->length() > engine::Synth::kMaxSeconds + 0.001f) std::abort();
        for (float s : clip->data())
            if (!std::isfinite(s) || std::fabs(s) > 1.0f) std::abort();
    }
    return 0;
}
