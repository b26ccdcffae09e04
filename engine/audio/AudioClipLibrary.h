#pragma once
// Clips by name. The game's sound player fills its table from here; recipe files add the
// synthesised sounds.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    // Replaces a clip of the same name.
    void Add(std::shared_ptr<AudioClip> clip);
    // Null when absent (no log: callers decide whether a miss matters).
    std::shared_ptr<AudioClip> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name) != nullptr; }
    // Sorted.
    std::vector<std::string> Names() const;
    std::vector<std::shared_ptr<AudioClip>> All() const;
    size_t size() const { return clips_.size(); }

    // Synthesises every valid entry of a recipe file (see SoundRecipeLoader) and adds it.
    // Returns how many clips were added; bad entries and a bad file are logged.
    int LoadRecipeFile(const std::string& path);

private:
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
