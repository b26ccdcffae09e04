/*
 * Maps names to shared clips, filled directly through Add or by rendering recipes, which also end
 * in Add. The hash map has no useful order, so Names sorts its keys and All follows that order.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>

#include "engine/audio/SoundRecipeLoader.h"
#include "engine/audio/Synth.h"

namespace engine {

void AudioClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name();
    // Whoever still holds a replaced clip keeps it alive through its own shared_ptr.
    clips_[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClipLibrary::Get(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (auto& [name, clip] : clips_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::shared_ptr<AudioClip>> AudioClipLibrary::All() const {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (auto& name : Names()) out.push_back(clips_.at(name));
    return out;
}

int AudioClipLibrary::LoadRecipeFile(const std::string& path) {
    int added = 0;
    for (auto& recipe : SoundRecipeLoader::LoadFile(path)) {
        if (auto clip = Synth::Render(recipe)) {
            Add(std::move(clip));
            // Counts renders, not names: two rendered clips of one name add 2 here but leave one
            // entry in the map.
            ++added;
        }
    }
    return added;
}

} // namespace engine
