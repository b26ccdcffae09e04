/*
 * Forwards static volume and pause calls to the audio system of the current engine, looked up
 * afresh on each call. With no engine running, a call logs a warning, the setters do nothing, and
 * the getters report full volume and not paused.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AudioSystem* System() {
    if (!Engine::HasCurrent()) {
        Log::Warning("AudioListener: no engine is running; ignored");
        return nullptr;
    }
    return &AudioSystem::Of(Engine::Current());
}
} // namespace

void AudioListener::SetVolume(float value) {
    if (auto* s = System()) s->SetMasterVolume(value);
}
float AudioListener::volume() {
    auto* s = System();
    return s ? s->masterVolume() : 1.0f;
}
void AudioListener::SetPause(bool value) {
    if (auto* s = System()) s->SetPaused(value);
}
bool AudioListener::pause() {
    auto* s = System();
    return s && s->paused();
}

} // namespace engine
