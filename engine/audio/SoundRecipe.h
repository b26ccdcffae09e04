#pragma once
// How to build a sound: layers of oscillators, each playing one or more notes through an
// envelope and an optional filter; the layers are summed. Times in seconds, frequencies
// in Hz, volumes linear (1 = full scale).
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class Sweep { Linear, Exponential };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;  // level held after the decay, 0..1
    float release = 0.02f; // taken from the end of the note
};

struct SynthNote {
    float start = 0;
    float duration = 0.1f;
    float frequency = 440;     // noise: sample-and-hold rate (0 = plain white noise)
    float frequencyEnd = 0;    // 0 = no sweep
    float volume = 1;
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float duty = 0.5f;  // square only, 0..1 exclusive
    Sweep sweep = Sweep::Exponential;
    Envelope envelope;
    float volume = 1;
    FilterType filter = FilterType::None;
    float cutoff = 1000;   // swept from cutoff to cutoffEnd over each note
    float cutoffEnd = 0;   // 0 = no sweep
    float resonance = 0.707f;  // filter Q
    float vibratoRate = 0;     // Hz
    float vibratoDepth = 0;    // fraction of the frequency
    std::vector<SynthNote> notes;
};

struct SoundRecipe {
    std::string name;
    int sampleRate = 44100;
    float duration = 0;  // 0 = until the last note ends
    float gain = 1;
    std::vector<SynthLayer> layers;
};

} // namespace engine
