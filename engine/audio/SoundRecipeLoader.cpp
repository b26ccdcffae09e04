/*
 * Turns JSON text into checked sound recipes, one entry at a time. LoadFile, ParseText and
 * ReadFile all end in ReadText, which holds the main loop. There a Reader builds each recipe from
 * entry to layers to notes and throws at the first problem; the loop logs it and goes on with the
 * next entry. JSON types are checked here, while number ranges are left to Synth::Validate, whose
 * answer becomes one more thrown error.
 */
#include "engine/audio/SoundRecipeLoader.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown for whatever is wrong inside one entry. The text needs no file or entry name, since the
// catch in ReadText puts both in front.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    Reader(std::string source, std::string entry) : source_(std::move(source)), entry_(std::move(entry)) {}

    // Only warns, so a misspelt optional field falls back to its default and the entry still
    // loads. Call Object first: the loop expects named members.
    void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& where) const {
        for (auto& [key, value] : object.items()) {
            bool ok = key == "comment";
            for (const char* k : known) ok = ok || key == k;
            if (!ok) Log::Warning("Sounds: " + source_ + ": " + entry_ + ": unknown field \"" + key + "\" in " + where + " (ignored)");
        }
    }

    static const json& Object(const json& j, const std::string& where) {
        if (!j.is_object()) throw EntryError(where + " must be an object");
        return j;
    }

    // The fallback covers a missing key only. A key that is there with another type, null
    // included, throws.
    static float Number(const json& object, const char* key, float fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) throw EntryError(std::string("\"") + key + "\" must be a number");
        return it->get<float>();
    }

    // A number, or [from, to] for a sweep.
    static void Range(const json& object, const char* key, float& from, float& to) {
        // A missing key leaves both values as the caller set them. A plain number also clears the
        // end value, and 0 there means no sweep: 800 gives 800 and 0, [800, 200] gives 800 and
        // 200.
        auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_number()) {
            from = it->get<float>();
            to = 0;
        } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            from = (*it)[0].get<float>();
            to = (*it)[1].get<float>();
        } else {
            throw EntryError(std::string("\"") + key + "\" must be a number or [from, to]");
        }
    }

    SynthNote Note(const json& j, const std::string& where) const {
        Object(j, where);
        CheckKeys(j, {"at", "len", "freq", "volume"}, where);
        SynthNote n;
        n.start = Number(j, "at", 0);
        n.duration = Number(j, "len", n.duration);
        // Replaces the struct's default of 440, so that a missing "freq" isn't heard as a tone:
        // Validate refuses 0 for a pitched wave and accepts it for noise.
        n.frequency = 0;
        Range(j, "freq", n.frequency, n.frequencyEnd);
        n.volume = Number(j, "volume", 1);
        return n;
    }

    SynthLayer Layer(const json& j, const std::string& where) const {
        Object(j, where);
        CheckKeys(j, {"wave", "duty", "volume", "freq", "at", "len", "notes", "sweep", "env", "filter", "vibrato"},
                  where);
        SynthLayer l;
        auto wave = j.find("wave");
        if (wave == j.end() || !wave->is_string()) throw EntryError(where + ": \"wave\" (a name) is required");
        const std::string w = wave->get<std::string>();
        if (w == "sine") l.wave = Waveform::Sine;
        else if (w == "square") l.wave = Waveform::Square;
        else if (w == "triangle") l.wave = Waveform::Triangle;
        else if (w == "saw") l.wave = Waveform::Saw;
        else if (w == "noise") l.wave = Waveform::Noise;
        else throw EntryError(where + ": unknown wave \"" + w + "\" (sine, square, triangle, saw, noise)");
        l.duty = Number(j, "duty", l.duty);
        l.volume = Number(j, "volume", l.volume);
        if (auto s = j.find("sweep"); s != j.end()) {
            if (*s == "exp") l.sweep = Sweep::Exponential;
            else if (*s == "linear") l.sweep = Sweep::Linear;
            else throw EntryError(where + ": \"sweep\" must be \"exp\" or \"linear\"");
        }
        if (auto e = j.find("env"); e != j.end()) {
            Object(*e, where + " env");
            CheckKeys(*e, {"a", "d", "s", "r"}, where + " env");
            l.envelope.attack = Number(*e, "a", l.envelope.attack);
            l.envelope.decay = Number(*e, "d", l.envelope.decay);
            l.envelope.sustain = Number(*e, "s", l.envelope.sustain);
            l.envelope.release = Number(*e, "r", l.envelope.release);
        }
        if (auto f = j.find("filter"); f != j.end()) {
            Object(*f, where + " filter");
            CheckKeys(*f, {"type", "cutoff", "q"}, where + " filter");
            auto type = f->find("type");
            const std::string t = type != f->end() && type->is_string() ? type->get<std::string>() : "";
            if (t == "lowpass") l.filter = FilterType::LowPass;
            else if (t == "highpass") l.filter = FilterType::HighPass;
            else if (t == "bandpass") l.filter = FilterType::BandPass;
            else throw EntryError(where + ": filter \"type\" must be lowpass, highpass or bandpass");
            // Range would pass over a missing cutoff and leave the default of 1000 Hz, so its
            // presence is checked here.
            if (!f->contains("cutoff")) throw EntryError(where + ": filter needs a \"cutoff\"");
            Range(*f, "cutoff", l.cutoff, l.cutoffEnd);
            l.resonance = Number(*f, "q", l.resonance);
        }
        if (auto v = j.find("vibrato"); v != j.end()) {
            Object(*v, where + " vibrato");
            CheckKeys(*v, {"rate", "depth"}, where + " vibrato");
            l.vibratoRate = Number(*v, "rate", 0);
            l.vibratoDepth = Number(*v, "depth", 0);
        }
        // With "notes" present the layer's own "freq", "at" and "len" are not read. An empty list
        // gets through here and is refused by Validate.
        if (auto notes = j.find("notes"); notes != j.end()) {
            if (!notes->is_array()) throw EntryError(where + ": \"notes\" must be a list");
            for (size_t i = 0; i < notes->size(); ++i)
                l.notes.push_back(Note((*notes)[i], where + " note " + std::to_string(i)));
        } else {
            if (!j.contains("freq") && l.wave != Waveform::Noise) throw EntryError(where + ": needs \"freq\" or \"notes\"");
            if (!j.contains("len")) throw EntryError(where + ": needs \"len\" or \"notes\"");
            // The short form is rebuilt as a note object and sent through Note, so both forms
            // share the same type checks. No "volume" is passed on: the layer's volume is already
            // in l.volume and would otherwise be applied twice.
            l.notes.push_back(Note(json{{"at", j.value("at", json(0))}, {"len", j["len"]},
                                        {"freq", j.value("freq", json(0))}},
                                   where));
        }
        return l;
    }

    // sampleRate is the file's rate, used unless the entry sets its own. ReadText has already made
    // sure that the name is there and is text.
    SoundRecipe Recipe(const json& j, int sampleRate) const {
        Object(j, "the entry");
        CheckKeys(j, {"name", "gain", "duration", "sampleRate", "layers"}, "the entry");
        SoundRecipe r;
        r.name = j.at("name").get<std::string>();
        r.sampleRate = sampleRate;
        if (auto sr = j.find("sampleRate"); sr != j.end()) {
            if (!sr->is_number_integer()) throw EntryError("\"sampleRate\" must be an integer");
            r.sampleRate = sr->get<int>();
        }
        r.gain = Number(j, "gain", 1);
        r.duration = Number(j, "duration", 0);
        auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array() || layers->empty())
            throw EntryError("\"layers\" must be a non-empty list");
        for (size_t i = 0; i < layers->size(); ++i) r.layers.push_back(Layer((*layers)[i], "layer " + std::to_string(i)));
        // Runs last, on the finished recipe, so that an out-of-range value is reported at load
        // time under the entry's name and not first when the sound is rendered.
        if (std::string error = Synth::Validate(r); !error.empty()) throw EntryError(error);
        return r;
    }

private:
    std::string source_;
    std::string entry_;
};

} // namespace

namespace {
using Recipes = Result<std::vector<SoundRecipe>>;

// The caller gets an empty list both for a failed read and for a file without one good entry.
std::vector<SoundRecipe> OrNothing(Recipes r) {
    return ValueOrLogged(std::move(r), "", [] { return std::vector<SoundRecipe>(); });
}
} // namespace

std::vector<SoundRecipe> SoundRecipeLoader::LoadFile(const std::string& path) { return OrNothing(ReadFile(path)); }

std::vector<SoundRecipe> SoundRecipeLoader::ParseText(std::string_view text, const std::string& sourceName) {
    return OrNothing(ReadText(text, sourceName));
}

Recipes SoundRecipeLoader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Recipes::Fail("Sounds: cannot open recipe file " + path);
    std::stringstream s;
    s << in.rdbuf();
    return ReadText(s.str(), path);
}

Recipes SoundRecipeLoader::ReadText(std::string_view text, const std::string& sourceName) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Recipes::Fail("Sounds: " + sourceName + " is not valid JSON; no sounds loaded from it");
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array())
        return Recipes::Fail("Sounds: " + sourceName + " needs a top-level object with a \"sounds\" list");
    // A wrong type costs only the file's own rate. An integer such as 4000 is kept, and Validate
    // then refuses each entry that relies on it.
    int sampleRate = 44100;
    if (auto sr = root.find("sampleRate"); sr != root.end()) {
        if (sr->is_number_integer()) sampleRate = sr->get<int>();
        else Log::Error("Sounds: " + sourceName + ": \"sampleRate\" must be an integer; using 44100");
    }
    std::vector<SoundRecipe> out;
    // Names of loaded entries only, so a later entry may reuse the name of one that was skipped.
    std::set<std::string> seen;
    double clipSeconds = 0, noteSeconds = 0;
    const json& sounds = root["sounds"];
    for (size_t i = 0; i < sounds.size(); ++i) {
        const json& entry = sounds[i];
        // Read ahead of the Reader so that even a broken entry can be named in the log.
        std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                               ? entry["name"].get<std::string>()
                               : std::string();
        std::string label = "sound #" + std::to_string(i) + (name.empty() ? std::string() : " \"" + name + "\"");
        try {
            if (name.empty()) throw EntryError("\"name\" (a non-empty text) is required");
            if (seen.count(name)) throw EntryError("the name is already used by an earlier entry");
            SoundRecipe r = Reader(sourceName, label).Recipe(entry, sampleRate);
            // Overlapping notes cost work that the clip length doesn't show: four 10 s layers in a
            // 10 s clip add 10 to one total and 40 to the other. The totals grow only after the
            // test, so with 110 s of clips a 15 s entry is refused, yet a later 10 s entry still
            // fits.
            const double clip = Synth::Duration(r), notes = Synth::NoteSeconds(r);
            if (clipSeconds + clip > kMaxFileSeconds || noteSeconds + notes > kMaxFileSeconds)
                throw EntryError("the file's sounds would pass " + std::to_string(int(kMaxFileSeconds)) +
                                 " s of clips or of notes in all");
            clipSeconds += clip;
            noteSeconds += notes;
            seen.insert(name);
            out.push_back(std::move(r));
        } catch (const std::exception& ex) {
            // Catches std::exception, so that errors thrown by the JSON library also cost just
            // this one entry.
            Log::Error("Sounds: " + sourceName + ": " + label + ": " + ex.what() + "; skipped");
        }
    }
    return Recipes::Ok(std::move(out));
}

} // namespace engine
