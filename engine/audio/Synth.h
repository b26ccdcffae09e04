#pragma once
// Builds clips from recipes. Deterministic: the same recipe gives the same samples on every
// run (its noise is seeded from the recipe's name). Output is mono; a result louder than
// full scale is scaled down rather than clipped.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class Synth {
public:
    // Empty when the recipe can be rendered; otherwise what is wrong with it.
    static std::string Validate(const SoundRecipe& recipe);
    // Null (and an error line) for an invalid recipe.
    static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
    // Total length in seconds the recipe renders to.
    static float Duration(const SoundRecipe& recipe);
    // Seconds of notes the recipe renders, summed over its notes (each cut at the clip's end):
    // the cost of rendering it, however short the clip.
    static float NoteSeconds(const SoundRecipe& recipe);

    static constexpr float kMaxSeconds = 30.0f;
    // Enough for a clip of full length with a layer on top; bounds the work of one recipe.
    static constexpr float kMaxNoteSeconds = 60.0f;
};

} // namespace engine
