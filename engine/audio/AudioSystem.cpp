/*
 * Sits between sources and the device: it settles on a device at construction, forwards playback,
 * volume and pause to it, and keeps the clock. BeginFrame advances the clock by unscaled frame
 * time, so it moves in frame steps, and Play stamps requests with its present value. EndFrame
 * gives the device its housekeeping turn.
 */
#include "engine/audio/AudioSystem.h"

#include <atomic>
#include <cmath>

#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Read when a system is default-constructed, so a later change leaves existing systems on the
// device they have.
std::atomic<AudioDeviceKind> defaultKind{AudioDeviceKind::Silent};
}

AudioSystem::AudioSystem() : AudioSystem(DefaultDeviceKind()) {}
AudioSystem::AudioSystem(AudioDeviceKind kind) : AudioSystem(CreateDevice(kind)) {}
// A null device becomes the silent one, so the other methods use device_ without checks.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDefaultDeviceKind(AudioDeviceKind kind) { defaultKind = kind; }
AudioDeviceKind AudioSystem::DefaultDeviceKind() { return defaultKind; }

std::unique_ptr<AudioDevice> AudioSystem::CreateDevice(AudioDeviceKind kind) {
    if (kind == AudioDeviceKind::Sdl)
        if (auto sdl = SdlMixerAudioDevice::Open()) return sdl;
    return std::make_unique<SilentAudioDevice>();
}

AudioSystem& AudioSystem::Of(Engine& engine) { return engine.GetOrAddSystem<AudioSystem>(); }

void AudioSystem::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    device_->SetPaused(paused);
}

VoiceId AudioSystem::Play(PlayRequest request) {
    request.time = clock_;
    return device_->Play(request);
}

void AudioSystem::Stop(VoiceId voice) {
    if (voice) device_->Stop(voice);
}

void AudioSystem::BeginFrame() {
    if (!paused_) clock_ += Time::unscaledDeltaTime();
}

void AudioSystem::EndFrame() { device_->Update(); }

} // namespace engine
