/*
 * Keeps one current controller, reached through Instance, and turns sound names into clips played
 * on a pool of sources. Awake must run first: it fills the pool, the clip list and the name
 * dictionary that Play by name searches. Both forms of Play use only sources that are not playing,
 * so a running sound is not cut off.
 */
#include "game/ui/SoundController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Fernwick::Sound {

namespace {
engine::WeakRef<SoundController>& InstanceRef() {
    static engine::WeakRef<SoundController> instance;
    return instance;
}
} // namespace

SoundController* SoundController::Instance() { return InstanceRef().Get(); }

std::vector<std::shared_ptr<engine::AudioClip>> SoundController::SynthesisedClips() {
    auto& library = engine::AudioSystem::Of(engine::Engine::Current()).clips();
    if (library.size() == 0) {
        if (auto path = engine::Resources::PathOf(kSoundRecipes)) library.LoadRecipeFile(*path);
        // Tested again after loading, so a recipe file that is missing and one that yields no
        // clips end in the same error and an empty list.
        if (library.size() == 0) engine::Log::Error(std::string("No sounds could be made from ") + kSoundRecipes);
    }
    return library.All();
}

void SoundController::Awake() {
    InstanceRef() = this;
    if (sources.empty())
        for (int i = 0; i < defaultSourceCount; ++i) sources.push_back(gameObject().AddComponent<engine::AudioSource>());
    if (sounds.empty()) sounds = SynthesisedClips();
    soundDictionary.clear();
    for (auto& clip : sounds)
        if (clip) soundDictionary[clip->name()] = clip;
}

void SoundController::OnDestroy() {
    // A newer controller may have taken the place in its own Awake; only the current one clears
    // it.
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

engine::AudioSource* SoundController::FirstFreeSource() const {
    for (auto* s : sources)
        if (s && !s->IsDestroyed() && !s->isPlaying()) return s;
    return nullptr;
}

void SoundController::Play(std::string_view name, float volume, float pitch) {
    engine::AudioSource* source = FirstFreeSource();
    if (!source) return;
    auto it = soundDictionary.find(std::string(name));
    if (it == soundDictionary.end()) {
        // insert reports true only for a new name, so each missing sound is logged once per
        // controller.
        if (reportedMissing_.insert(std::string(name)).second)
            engine::Log::Warning("SoundController has no sound named '" + std::string(name) + "'");
        return;
    }
    source->pitch = pitch;
    source->PlayOneShot(it->second, volume);
}

void SoundController::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    for (auto* s : sources)
        if (s && !s->IsDestroyed() && !s->isPlaying()) s->PlayOneShot(clip, volume);
}

} // namespace Fernwick::Sound
