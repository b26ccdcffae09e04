/*
 * Plays clips through SDL_mixer, first turning them into 16-bit stereo at the device rate, because
 * pitch is applied by resampling here and not by the mixer. Open claims the single process-wide
 * device and sets up channels and the peak meter. Play rounds the pitch, fetches or builds the
 * converted copy, finds a channel and records the voice id in owner, which Stop searches. Copies
 * stay cached by clip and pitch until Update drops them.
 */
#include "engine/audio/SdlMixerAudioDevice.h"

#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<bool> deviceOpen{false};
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
// Beyond this, converted copies that no channel is playing are dropped.
constexpr size_t kCacheLimitBytes = 48u << 20;
} // namespace

struct SdlMixerAudioDevice::Impl {
    struct Cached {
        // Weak, so the cache does not keep a clip alive; expiry tells Update that the copy can go.
        std::weak_ptr<const AudioClip> clip;
        std::vector<int16_t> pcm;  // interleaved stereo at kRate; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::pair<uint64_t, int>, Cached> cache;
    size_t bytes = 0;
    std::vector<VoiceId> owner;  // per channel
    VoiceId nextVoice = 0;
    bool paused = false;
    std::atomic<float> peak{0};

    // Order matters: channels stop before the chunks they read are freed, the callback holding
    // this pointer is removed before the object goes, and the flag is cleared last so that a new
    // Open cannot start on a half-closed mixer.
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [key, c] : cache) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }

    // Runs on SDL's audio thread, hence the atomic peak. len counts bytes, two per sample. The
    // exchange loop stores v only while it is the larger value, and retries if TakeMixedPeak
    // resets the peak in between.
    static void PostMix(void* self, Uint8* stream, int len) {
        auto* impl = static_cast<Impl*>(self);
        const int16_t* s = reinterpret_cast<const int16_t*>(stream);
        int loudest = 0;
        for (int i = 0; i < len / 2; ++i) loudest = std::max(loudest, std::abs(int(s[i])));
        float v = float(loudest) / 32768.0f;
        float old = impl->peak.load();
        while (v > old && !impl->peak.compare_exchange_weak(old, v)) {}
    }

    // Linear-interpolation resampling of the clip to the device rate and layout.
    static std::vector<int16_t> Convert(const AudioClip& clip, float pitch) {
        const auto& in = clip.data();
        const int ch = clip.channels();
        const size_t frames = size_t(clip.samples());
        if (frames == 0) return {};
        const double step = double(clip.frequency()) * pitch / kRate;  // input frames per output frame
        // The last output frame must not lie past the last input frame: 3 input frames at step 0.5
        // give floor(2 / 0.5) + 1 = 5 outputs, at positions 0, 0.5, 1, 1.5 and 2.
        const size_t outFrames = std::max<size_t>(1, size_t(std::floor(double(frames - 1) / step)) + 1);
        std::vector<int16_t> out(outFrames * 2);
        auto at = [&](size_t f, int c) { return in[f * size_t(ch) + size_t(std::min(c, ch - 1))]; };
        for (size_t i = 0; i < outFrames; ++i) {
            double pos = double(i) * step;
            size_t f0 = std::min(frames - 1, size_t(pos));
            size_t f1 = std::min(frames - 1, f0 + 1);
            float frac = float(pos - double(f0));
            for (int c = 0; c < 2; ++c) {
                float s = at(f0, c) + (at(f1, c) - at(f0, c)) * frac;
                out[i * 2 + size_t(c)] = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            }
        }
        return out;
    }

    // Returns the cached copy for this clip and pitch step, or converts and caches one; null for
    // an empty clip or a failed chunk. Clip ids are not reused, so a new clip cannot match an old
    // entry.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, int pitchStep) {
        auto key = std::make_pair(clip->id(), pitchStep);
        if (auto it = cache.find(key); it != cache.end()) return it->second.chunk;
        Cached c;
        c.clip = clip;
        c.pcm = Convert(*clip, float(pitchStep) / kPitchSteps);
        if (c.pcm.empty()) return nullptr;
        // Mix_QuickLoad_RAW does not copy the samples, so pcm must live as long as the chunk;
        // Mix_FreeChunk leaves that buffer to the vector.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * sizeof(int16_t)));
        if (!c.chunk) {
            Log::Warning(std::string("Audio: cannot make a chunk of \"") + clip->name() + "\": " + Mix_GetError());
            return nullptr;
        }
        bytes += c.pcm.size() * sizeof(int16_t);
        Mix_Chunk* chunk = c.chunk;
        cache.emplace(key, std::move(c));  // moving the vector keeps its buffer where the chunk points
        return chunk;
    }

    // Passing -1 to Mix_AllocateChannels only asks for the count. When all channels are busy the
    // count doubles, from 16 to 32 and on up to 256, and n is then the index of the first new one.
    // Paused channels count as playing, so their sounds are not overwritten.
    int FreeChannel() {
        int n = Mix_AllocateChannels(-1);
        for (int c = 0; c < n; ++c)
            if (!Mix_Playing(c)) return c;
        if (n >= kMostChannels) return -1;
        int grown = std::min(kMostChannels, n * 2);
        Mix_AllocateChannels(grown);
        owner.resize(size_t(grown), 0);
        return n;
    }

    bool InUse(Mix_Chunk* chunk) const {
        int n = Mix_AllocateChannels(-1);
        for (int c = 0; c < n; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
        return false;
    }
};

namespace {
// A PulseAudio/PipeWire socket, or a card listed by the kernel.
bool SoundHardwareLikely() {
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = runtime;
        if (access((dir + "/pulse/native").c_str(), F_OK) == 0 || access((dir + "/pipewire-0").c_str(), F_OK) == 0)
            return true;
    }
    std::FILE* f = std::fopen("/proc/asound/cards", "r");
    if (!f) return false;
    char line[256];
    bool card = false;
    while (std::fgets(line, sizeof line, f))
        if (std::strstr(line, "no soundcards") == nullptr && line[0] != '\n') card = true;
    std::fclose(f);
    return card;
}
} // namespace

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open() {
    // The exchange claims the device in one step. Failures further down give the claim back; this
    // one must not, as it belongs to the other device.
    if (deviceOpen.exchange(true)) {
        Log::Warning("Audio: a sound device is already open; this one plays silently");
        return nullptr;
    }
    // The disk driver writes its output to a file, by default in the working folder.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "disk") == 0 && !std::getenv("SDL_DISKAUDIOFILE"))
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    // With no sound server and no sound card, SDL's ALSA probe fills stderr with library
    // errors: go straight to silence with one line of our own.
    if (!driver && !SoundHardwareLikely()) {
        Log::Info("Audio: no sound server or sound card found; playing silently");
        deviceOpen = false;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        deviceOpen = false;
        return nullptr;
    }
    // With 0 as the last argument SDL converts to the hardware's format itself, so the mixer keeps
    // the 16-bit stereo that Convert and PostMix rely on.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Mix_AllocateChannels(kFirstChannels);
    impl->owner.assign(kFirstChannels, 0);
    Mix_SetPostMix(&Impl::PostMix, impl.get());
    Log::Info(std::string("Audio: sound device open (") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
              ")");
    return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerAudioDevice::~SdlMixerAudioDevice() = default;

VoiceId SdlMixerAudioDevice::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    // Rounding to steps lets nearby pitches share one cached copy; the lower bound of 1 keeps
    // Convert from dividing by a zero step.
    int step = std::clamp(int(std::lround(request.pitch * kPitchSteps)), 1, kPitchSteps * 4);
    Mix_Chunk* chunk = impl_->ChunkFor(request.clip, step);
    if (!chunk) return 0;
    int channel = impl_->FreeChannel();
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, int(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: cannot play \"") + request.clip->name() + "\": " + Mix_GetError());
        return 0;
    }
    // Mix_Pause(-1) reached only the channels playing at that time, so a sound started during a
    // pause has to be paused by itself.
    if (impl_->paused) Mix_Pause(channel);
    VoiceId id = ++impl_->nextVoice;
    impl_->owner[size_t(channel)] = id;
    return id;
}

void SdlMixerAudioDevice::Stop(VoiceId voice) {
    if (!voice) return;
    // A finished sound leaves its id until the channel is reused. If voice 9 has taken over voice
    // 7's channel, Stop(7) finds no match and voice 9 plays on.
    for (size_t c = 0; c < impl_->owner.size(); ++c)
        if (impl_->owner[c] == voice) {
            impl_->owner[c] = 0;
            if (Mix_Playing(int(c))) Mix_HaltChannel(int(c));
        }
}

void SdlMixerAudioDevice::SetMasterVolume(float volume) {
    Mix_MasterVolume(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudioDevice::SetPaused(bool paused) {
    impl_->paused = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlMixerAudioDevice::Update() {
    auto& cache = impl_->cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // bytes falls as entries go, so dropping for size ends once the total is back within the
        // limit.
        bool drop = it->second.clip.expired() || impl_->bytes > kCacheLimitBytes;
        if (drop && !impl_->InUse(it->second.chunk)) {
            Mix_FreeChunk(it->second.chunk);
            impl_->bytes -= it->second.pcm.size() * sizeof(int16_t);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Reading resets the meter, so a call gives the loudest level since the previous one.
float SdlMixerAudioDevice::TakeMixedPeak() { return impl_->peak.exchange(0); }
int SdlMixerAudioDevice::channelCount() const { return Mix_AllocateChannels(-1); }
size_t SdlMixerAudioDevice::cachedBytes() const { return impl_->bytes; }

} // namespace engine
