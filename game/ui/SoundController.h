#pragma once
// Plays the game's sound effects by name on a few audio sources. A sound that finds every
// source busy is dropped.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Fernwick::Sound {

class SoundController : public engine::Component {
public:
    // Others play sounds from their Awake and Start.
    static constexpr int kExecutionOrder = -700;
    // Recipes of the synthesised clips, inside the content folder.
    static constexpr const char* kSoundRecipes = "sounds/sounds.json";

    // Scene data. When left empty: `sources` gets defaultSourceCount sources on this object,
    // `sounds` every synthesised clip.
    std::vector<engine::AudioSource*> sources;
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    int defaultSourceCount = 8;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> soundDictionary;

    static SoundController* Instance();

    void Play(std::string_view name, float volume, float pitch);
    // On every source that is free now.
    void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    // The engine's clip library with the synthesised recipes loaded (once per engine).
    static std::vector<std::shared_ptr<engine::AudioClip>> SynthesisedClips();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioSource* FirstFreeSource() const;
    std::unordered_set<std::string> reportedMissing_;
};

} // namespace Fernwick::Sound
