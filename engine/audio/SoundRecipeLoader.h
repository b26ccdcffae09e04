#pragma once
// Reads sound recipes from a JSON file (content/sounds/sounds.json):
//   { "sampleRate": 44100,
//     "sounds": [ { "name": "coin", "gain": 0.8, "duration": 0.2,
//                   "layers": [ { "wave": "square", "duty": 0.5, "volume": 1,
//                                 "freq": 988 | [from, to], "at": 0, "len": 0.1,
//                                 "notes": [ { "at": 0, "len": 0.05, "freq": 988, "volume": 1 } ],
//                                 "sweep": "exp" | "linear",
//                                 "env": { "a": 0.002, "d": 0.05, "s": 0.6, "r": 0.04 },
//                                 "filter": { "type": "lowpass" | "highpass" | "bandpass",
//                                             "cutoff": 2000 | [from, to], "q": 0.7 },
//                                 "vibrato": { "rate": 30, "depth": 0.1 } } ] } ] }
// A layer gives either "notes" or one note through "freq"/"at"/"len". "comment" is allowed
// anywhere. An entry that is malformed or fails validation is logged with the file, its
// index and name, and skipped; the other entries still load. Unknown fields are warned about.
// One file renders at most kMaxFileSeconds of clips and of notes (Synth::NoteSeconds): an
// entry that would pass either is skipped, so no file can make the game synthesise for
// minutes or hold gigabytes of samples.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Result.h"

namespace engine {

class SoundRecipeLoader {
public:
    static constexpr float kMaxFileSeconds = 120.0f;

    // A file that cannot be opened or is not a recipe list fails; bad entries are logged and
    // skipped. sourceName names the text in log lines and the error.
    static Result<std::vector<SoundRecipe>> ReadFile(const std::string& path);
    static Result<std::vector<SoundRecipe>> ReadText(std::string_view text, const std::string& sourceName);
    // The same, with a failure logged as one error line and nothing loaded.
    static std::vector<SoundRecipe> LoadFile(const std::string& path);
    static std::vector<SoundRecipe> ParseText(std::string_view text, const std::string& sourceName);
};

} // namespace engine
