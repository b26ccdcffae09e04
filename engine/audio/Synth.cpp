/*
 * Checks a recipe and renders it to one channel of float samples. Render calls Validate first, and
 * the rendering code relies on the ranges kept there. Each note is then added into a shared
 * buffer, sample by sample: oscillator, filter, envelope. Gain, peak limit and end fade work on
 * the finished sum. Duration and NoteSeconds give the clip length and the amount of note work
 * without rendering.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool Finite(float v) { return std::isfinite(v); }

// Small fixed generator so a recipe's noise does not depend on the standard library.
struct NoiseSource {
    uint64_t state;
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit NoiseSource(uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return float(double(state >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
    }
};

// The same name and salt give the same noise in every run, and each layer's salt differs.
uint64_t Hash(const std::string& text, uint64_t salt) {
    uint64_t h = 1469598103934665603ull ^ salt;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Removes most of the aliasing of a hard edge (PolyBLEP); t = phase 0..1, dt = step.
double Blep(double t, double dt) {
    // Changes only the step on each side of the wrap. For a saw at phase 0 the raw value is -1 and
    // this returns -1, so subtracting it gives 0, the middle of the jump. With dt 0 neither branch
    // divides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// State-variable filter in the trapezoidal form: stable at any cutoff below Nyquist.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double Process(double x, double cutoff, double q, double rate, FilterType type) {
        // Keeps tan away from its pole at half the rate; at 44100 Hz the cutoff stops at 19845 Hz.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(kPi * cutoff / rate);
        double k = 1.0 / std::max(q, 0.05);
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
        case FilterType::LowPass: return v2;
        case FilterType::BandPass: return v1;
        case FilterType::HighPass: return x - k * v1 - v2;
        case FilterType::None: break;
        }
        return x;
    }
};

double EnvelopeAt(const Envelope& e, double t, double duration) {
    auto held = [&](double u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return double(e.sustain);
    };
    double releaseAt = std::max(0.0, duration - e.release);
    if (t < releaseAt || e.release <= 0) return held(t);
    // The release fades from the level reached at its start, so one that begins inside the attack
    // doesn't jump: with attack 0.08, release 0.05 and duration 0.1 it starts at 0.05 / 0.08 =
    // 0.625.
    double level = held(releaseAt);
    return level * std::max(0.0, (duration - t) / e.release);
}

double Sweep(double from, double to, double x, engine::Sweep kind) {
    // An end of 0 means no sweep. Halfway from 400 to 1600 the exponential form gives 800 and the
    // linear one 1000; a start of 0 has no ratio, so it is swept linearly.
    if (to <= 0 || to == from) return from;
    if (kind == engine::Sweep::Exponential && from > 0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

// Adds to out and stops at its end, so a note running past the clip is cut. Sweep and envelope
// still follow the note's full length.
void RenderNote(const SynthLayer& layer, const SynthNote& note, int rate, NoiseSource& noise,
                std::vector<float>& out) {
    const size_t first = size_t(std::lround(double(note.start) * rate));
    const size_t count = size_t(std::lround(double(note.duration) * rate));
    double phase = 0, vibratoPhase = 0;
    double held = noise.Next();
    // New for each note, so no ringing carries over from the note before.
    Svf filter;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double x = count > 1 ? double(i) / double(count - 1) : 0.0;
        double f = Sweep(note.frequency, note.frequencyEnd, x, layer.sweep);
        if (layer.vibratoRate > 0 && layer.vibratoDepth > 0) {
            f *= 1.0 + layer.vibratoDepth * std::sin(2 * kPi * vibratoPhase);
            vibratoPhase += layer.vibratoRate / rate;
        }
        const double dt = std::clamp(f / rate, 0.0, 0.5);
        double s = 0;
        switch (layer.wave) {
        case Waveform::Sine: s = std::sin(2 * kPi * phase); break;
        case Waveform::Triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Waveform::Saw: s = 2.0 * phase - 1.0 - Blep(phase, dt); break;
        case Waveform::Square: {
            double duty = layer.duty;
            // The rising edge is at phase 0 and the falling one at duty, so the second Blep gets
            // the phase shifted to wrap there.
            s = (phase < duty ? 1.0 : -1.0) + Blep(phase, dt) - Blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            break;
        }
        // A held value changes when the phase wraps: 11025 Hz at a rate of 44100 keeps each for
        // four samples. At 0, or from the sample rate up, every sample is new.
        case Waveform::Noise: s = f > 0 && f < rate ? held : noise.Next(); break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (layer.wave == Waveform::Noise) held = noise.Next();
        }
        if (layer.filter != FilterType::None) {
            double c = Sweep(layer.cutoff, layer.cutoffEnd, x, layer.sweep);
            s = filter.Process(s, c, layer.resonance, rate, layer.filter);
        }
        s *= EnvelopeAt(layer.envelope, t, note.duration) * note.volume * layer.volume;
        out[first + i] += float(s);
    }
}

} // namespace

float Synth::Duration(const SoundRecipe& recipe) {
    if (recipe.duration > 0) return recipe.duration;
    float end = 0;
    for (auto& layer : recipe.layers)
        for (auto& n : layer.notes) end = std::max(end, n.start + n.duration);
    return end;
}

float Synth::NoteSeconds(const SoundRecipe& recipe) {
    const double end = Duration(recipe);
    double sum = 0;
    for (auto& layer : recipe.layers)
        for (auto& n : layer.notes)
            sum += std::max(0.0, std::min(double(n.start) + double(n.duration), end) - double(n.start));
    return float(sum);
}

std::string Synth::Validate(const SoundRecipe& recipe) {
    if (recipe.sampleRate < 8000 || recipe.sampleRate > 96000)
        return "sample rate " + std::to_string(recipe.sampleRate) + " Hz is outside 8000..96000";
    if (!Finite(recipe.gain) || recipe.gain < 0) return "gain must be a number >= 0";
    if (!Finite(recipe.duration) || recipe.duration < 0 || recipe.duration > kMaxSeconds)
        return "duration must be between 0 and 30 s";
    if (recipe.layers.empty()) return "no layers";
    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const auto& l = recipe.layers[li];
        const std::string where = "layer " + std::to_string(li) + ": ";
        if (l.notes.empty()) return where + "no notes";
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (l.wave == Waveform::Square && !(l.duty > 0 && l.duty < 1)) return where + "duty must be inside 0..1";
        if (!Finite(l.volume) || l.volume < 0) return where + "volume must be >= 0";
        const auto& e = l.envelope;
        if (!Finite(e.attack) || !Finite(e.decay) || !Finite(e.release) || e.attack < 0 || e.decay < 0 ||
            e.release < 0)
            return where + "envelope times must be >= 0";
        if (!Finite(e.sustain) || e.sustain < 0 || e.sustain > 1) return where + "sustain must be 0..1";
        if (l.filter != FilterType::None &&
            (!Finite(l.cutoff) || l.cutoff <= 0 || !Finite(l.cutoffEnd) || l.cutoffEnd < 0))
            return where + "filter cutoff must be > 0 Hz";
        if (!Finite(l.resonance) || l.resonance <= 0) return where + "resonance must be > 0";
        if (!Finite(l.vibratoRate) || !Finite(l.vibratoDepth) || l.vibratoRate < 0 || l.vibratoDepth < 0)
            return where + "vibrato must be >= 0";
        for (size_t ni = 0; ni < l.notes.size(); ++ni) {
            const auto& n = l.notes[ni];
            const std::string at = where + "note " + std::to_string(ni) + ": ";
            if (!Finite(n.start) || n.start < 0) return at + "start must be >= 0";
            if (!Finite(n.duration) || n.duration <= 0 || n.start + n.duration > kMaxSeconds)
                return at + "duration must be > 0 and end within 30 s";
            bool noise = l.wave == Waveform::Noise;
            if (!Finite(n.frequency) || (noise ? n.frequency < 0 : n.frequency <= 0))
                return at + "frequency must be > 0 Hz";
            if (!Finite(n.frequencyEnd) || n.frequencyEnd < 0) return at + "end frequency must be >= 0 Hz";
            if (!Finite(n.volume) || n.volume < 0) return at + "volume must be >= 0";
        }
    }
    // These sums come after the loop, which has made sure that note times are finite and not
    // negative.
    if (Duration(recipe) <= 0) return "renders to nothing";
    if (NoteSeconds(recipe) > kMaxNoteSeconds) return "its notes add up to more than 60 s";
    return {};
}

std::shared_ptr<AudioClip> Synth::Render(const SoundRecipe& recipe) {
    if (std::string error = Validate(recipe); !error.empty()) {
        Log::Error("Synth: sound \"" + recipe.name + "\": " + error);
        return nullptr;
    }
    const int rate = recipe.sampleRate;
    std::vector<float> out(size_t(std::ceil(double(Duration(recipe)) * rate)), 0.0f);
    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        // One source per layer, shared by its notes in order, so repeated noise notes differ while
        // a second render is identical.
        NoiseSource noise(Hash(recipe.name, li));
        for (auto& note : recipe.layers[li].notes) RenderNote(recipe.layers[li], note, rate, noise, out);
    }
    float peak = 0;
    for (float& s : out) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // Scales the whole clip, which keeps the balance of the layers: a peak of 1.96 halves
    // everything. Quieter clips aren't raised.
    if (peak > 0.98f)
        for (float& s : out) s *= 0.98f / peak;
    // A short fade at the very end so a cut-off layer never clicks.
    const size_t fade = std::min(out.size(), size_t(rate / 500));
    // At 44100 Hz this covers 88 samples; the last one is multiplied by 0.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / float(fade);
    return AudioClip::FromFloat(recipe.name, std::move(out), 1, rate);
}

} // namespace engine
