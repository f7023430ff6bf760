/*
 * Turns JSON text into a SoundRecipe in one walk, filling the recipe's structs in place.
 * ParseSoundRecipe reads the top-level members and hands nested parts to a Reader: layers go
 * through Layers and Layer, music through Song, Track, Steps and Item. The Reader's methods share
 * one error string instead of returning a status; it is tested at the end, so a half-filled recipe
 * is not returned. NoteFrequency also serves the walk, as Item uses it to tell notes from kit
 * keys.
 */
#include "platform/audio/RecipeParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

constexpr float MaxSeconds = 120.f;
constexpr float MaxFrequency = 20000.f;

// Walks one JSON document; the first failure is kept with the path where it happened.
class Reader {
public:
    std::string error;

    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& path, const std::string& reason) {
        if (error.empty()) error = path + ": " + reason;
    }

    // Checks the type and the member names before a caller reads any values. The result also
    // reflects failures from earlier in the walk, so once something has failed, later objects are
    // not read.
    bool Object(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) {
            Fail(path, "expected an object");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* name : allowed) known = known || it.key() == name;
            if (!known) Fail(path, "unknown member \"" + it.key() + "\"");
        }
        return !Failed();
    }

    // A missing member leaves `out` untouched, so the struct's initial value acts as the default.
    // This holds for Integer and Bool as well.
    void Number(const json& obj, const char* key, const std::string& path, float min, float max, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        const std::string at = path + "." + key;
        if (!it->is_number()) return Fail(at, "expected a number");
        // The range is checked on the double, before narrowing, so a huge number is refused
        // instead of overflowing the float.
        const double v = it->get<double>();
        if (!(v >= min && v <= max)) return Fail(at, "out of range");
        out = static_cast<float>(v);
    }

    void Integer(const json& obj, const char* key, const std::string& path, int min, int max, int& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        const std::string at = path + "." + key;
        // A number written with a decimal point, such as 4.0, is refused here even though its
        // value is whole.
        if (!it->is_number_integer()) return Fail(at, "expected an integer");
        // Read as 64 bits so that the range check sees the real value: 4294967297 is refused,
        // where a 32-bit read could wrap to 1.
        const auto v = it->get<int64_t>();
        if (v < min || v > max) return Fail(at, "out of range");
        out = static_cast<int>(v);
    }

    void Bool(const json& obj, const char* key, const std::string& path, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_boolean()) return Fail(path + "." + key, "expected true or false");
        out = it->get<bool>();
    }

    // Inside Reader the method names hide the structs of the same name, which is why the parameter
    // types are written with engine:: in this class.
    void Envelope(const json& j, const std::string& path, engine::Envelope& e) {
        if (!Object(j, path, {"attack", "decay", "sustain", "release", "curve"})) return;
        Number(j, "attack", path, 0, MaxSeconds, e.attack);
        Number(j, "decay", path, 0, MaxSeconds, e.decay);
        Number(j, "sustain", path, 0, 1, e.sustain);
        Number(j, "release", path, 0, MaxSeconds, e.release);
        Number(j, "curve", path, 0.1f, 10, e.curve);
    }

    // A filter is a constant cutoff (a number) or a sweep {from, to, poles}.
    void Filter(const json& j, const std::string& path, FilterSweep& f) {
        if (j.is_number()) {
            const double v = j.get<double>();
            if (!(v > 0 && v <= MaxFrequency)) return Fail(path, "out of range");
            // Equal ends make the sweep constant.
            f.from = f.to = static_cast<float>(v);
            return;
        }
        if (!Object(j, path, {"from", "to", "poles"})) return;
        Number(j, "from", path, 1, MaxFrequency, f.from);
        // Must come after `from` and before `to` is read: {"from": 800} then holds 800 throughout,
        // while {"from": 800, "to": 200} keeps its own end.
        f.to = f.from;
        Number(j, "to", path, 1, MaxFrequency, f.to);
        Integer(j, "poles", path, 1, 4, f.poles);
        // Catches an object that gave only `to` or `poles`, as `from` then has no positive value.
        if (f.from <= 0) Fail(path, "\"from\" is required");
    }

    // Reads one layer into `l`. `inVoice` is set for the layers of a track's voice or kit and
    // lifts the demand for a frequency made at the end.
    void Layer(const json& j, const std::string& path, bool inVoice, engine::Layer& l) {
        if (!Object(j, path,
                    {"wave", "start", "duration", "gain", "pan", "freq", "ratio", "freqEnd", "slide", "slideTime",
                     "slideCurve", "duty", "vibrato", "arpeggio", "drive", "envelope", "lowpass", "highpass"}))
            return;
        static const std::map<std::string, Waveform> waves = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"saw", Waveform::Saw},
                                                              {"triangle", Waveform::Triangle},
                                                              {"noise", Waveform::Noise}};
        if (auto it = j.find("wave"); it != j.end()) {
            // A value that is not a string is mapped to end(), so it gets the same message as an
            // unknown wave name.
            auto w = it->is_string() ? waves.find(it->get<std::string>()) : waves.end();
            if (w == waves.end()) return Fail(path + ".wave", "expected sine, square, saw, triangle or noise");
            l.wave = w->second;
        }
        Number(j, "start", path, 0, MaxSeconds, l.start);
        Number(j, "duration", path, 0, MaxSeconds, l.duration);
        Number(j, "gain", path, 0, 4, l.gain);
        Number(j, "pan", path, -1, 1, l.pan);
        Number(j, "freq", path, 0, MaxFrequency, l.freq);
        Number(j, "ratio", path, 0.01f, 64, l.ratio);
        Number(j, "freqEnd", path, 0, MaxFrequency, l.freqEnd);
        Number(j, "slide", path, -96, 96, l.slide);
        Number(j, "slideTime", path, 0, MaxSeconds, l.slideTime);
        if (auto it = j.find("slideCurve"); it != j.end()) {
            // Comparing JSON with a string is simply false for other types, so a number here ends
            // in the failure branch without a type check.
            if (*it == "linear") l.slideCurve = SlideCurve::Linear;
            else if (*it == "exp") l.slideCurve = SlideCurve::Exponential;
            else Fail(path + ".slideCurve", "expected linear or exp");
        }
        Number(j, "duty", path, 0.01f, 0.99f, l.duty);
        Number(j, "drive", path, 0, 20, l.drive);
        if (auto it = j.find("vibrato"); it != j.end()) {
            const std::string at = path + ".vibrato";
            if (Object(*it, at, {"rate", "depth"})) {
                Number(*it, "rate", at, 0, 100, l.vibratoRate);
                Number(*it, "depth", at, 0, 24, l.vibratoDepth);
            }
        }
        if (auto it = j.find("arpeggio"); it != j.end()) Arpeggio(*it, path + ".arpeggio", l);
        if (auto it = j.find("envelope"); it != j.end()) Envelope(*it, path + ".envelope", l.envelope);
        if (auto it = j.find("lowpass"); it != j.end()) Filter(*it, path + ".lowpass", l.lowpass);
        if (auto it = j.find("highpass"); it != j.end()) Filter(*it, path + ".highpass", l.highpass);
        // Has to follow the reading of both `wave` and `freq`. Noise needs no pitch, and a layer
        // in a voice can take it from the note; a pitched layer on its own has no other source.
        if (!inVoice && l.wave != Waveform::Noise && l.freq <= 0) Fail(path + ".freq", "required");
    }

    void Arpeggio(const json& j, const std::string& path, engine::Layer& l) {
        if (!Object(j, path, {"steps", "rate", "loop"})) return;
        auto steps = j.find("steps");
        if (steps == j.end() || !steps->is_array() || steps->empty())
            return Fail(path + ".steps", "expected a list of semitone steps");
        for (const json& s : *steps) {
            // The type test comes first because get<double>() throws on a string. Steps may go up
            // or down by at most 48 semitones.
            if (!s.is_number() || std::abs(s.get<double>()) > 48) return Fail(path + ".steps", "expected semitones");
            l.arpeggio.push_back(s.get<float>());
        }
        Number(j, "rate", path, 0.01f, 200, l.arpeggioRate);
        Bool(j, "loop", path, l.arpeggioLoop);
        // Tested after the optional read, so leaving the rate out is refused unless the struct
        // already holds a positive one.
        if (l.arpeggioRate <= 0) Fail(path + ".rate", "required");
    }

    void Layers(const json& obj, const char* key, const std::string& path, bool inVoice,
                std::vector<engine::Layer>& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // Top-level lists pass an empty path, giving "layers[0]" rather than ".layers[0]" in
        // messages.
        const std::string at = path.empty() ? key : path + "." + key;
        if (!it->is_array()) return Fail(at, "expected a list of layers");
        for (size_t i = 0; i < it->size() && !Failed(); ++i) {
            // The element is created first and filled in place. The reference stays valid because
            // Layer does not add to this list.
            out.emplace_back();
            Layer((*it)[i], at + "[" + std::to_string(i) + "]", inVoice, out.back());
        }
    }

    void Echo(const json& j, const std::string& path, engine::Echo& e) {
        if (!Object(j, path, {"delay", "feedback", "mix"})) return;
        Number(j, "delay", path, 0.001f, 5, e.delay);
        Number(j, "feedback", path, 0, 0.95f, e.feedback);
        Number(j, "mix", path, 0, 1, e.mix);
    }

    void Song(const json& j, const std::string& path, engine::Song& s) {
        if (!Object(j, path, {"tempo", "beatsPerBar", "bars", "patterns", "tracks"})) return;
        Number(j, "tempo", path, 20, 400, s.tempo);
        Integer(j, "beatsPerBar", path, 1, 16, s.beatsPerBar);
        Integer(j, "bars", path, 1, 256, s.bars);
        // Tempo, bar size and bar count can each be in range and still give too long a song, so
        // the total is checked once all three are read.
        if (s.seconds() > MaxSeconds) return Fail(path, "longer than " + std::to_string(int(MaxSeconds)) + " s");
        auto patterns = j.find("patterns");
        if (patterns == j.end() || !patterns->is_object()) return Fail(path + ".patterns", "expected an object");
        auto tracks = j.find("tracks");
        if (tracks == j.end() || !tracks->is_array() || tracks->empty())
            return Fail(path + ".tracks", "expected a list of tracks");
        for (size_t i = 0; i < tracks->size() && !Failed(); ++i) {
            s.tracks.emplace_back();
            Track((*tracks)[i], *patterns, path + ".tracks[" + std::to_string(i) + "]", s.tracks.back());
        }
    }

    // Reads one track. `patterns` is the song's shared table of step strings, which the track's
    // sequence refers to by name, so several tracks can use the same pattern.
    void Track(const json& j, const json& patterns, const std::string& path, engine::Track& t) {
        if (!Object(j, path, {"name", "gain", "pan", "legato", "voice", "kit", "sequence"})) return;
        if (auto it = j.find("name"); it != j.end() && it->is_string()) t.name = it->get<std::string>();
        Number(j, "gain", path, 0, 4, t.gain);
        Number(j, "pan", path, -1, 1, t.pan);
        Number(j, "legato", path, 0.01f, 4, t.legato);
        // Voice and kit must be complete before the sequence is read, because Item looks in both
        // to decide whether a step is valid.
        Layers(j, "voice", path, true, t.voice);
        if (auto kit = j.find("kit"); kit != j.end()) {
            if (!kit->is_object()) return Fail(path + ".kit", "expected an object of pieces");
            for (auto it = kit->begin(); it != kit->end() && !Failed(); ++it) {
                // Emptiness is tested before the first character is used, and the cast keeps
                // islower defined for bytes above 127. Notes start with an upper-case letter, so
                // these rules keep kit keys from being mistaken for notes or rests.
                if (it.key().empty() || !std::islower(static_cast<unsigned char>(it.key()[0])) || it.key() == "r")
                    return Fail(path + ".kit", "piece keys start with a lower-case letter and are not \"r\"");
                t.kit.push_back({it.key(), {}});
                // The piece is looked up again by its key so that messages name it, as in
                // ".kit.k[0]".
                Layers(kit.value(), it.key().c_str(), path + ".kit", true, t.kit.back().layers);
            }
        }
        auto seq = j.find("sequence");
        if (seq == j.end() || !seq->is_array() || seq->empty())
            return Fail(path + ".sequence", "expected a list of pattern names");
        for (const json& name : *seq) {
            auto p = name.is_string() ? patterns.find(name.get<std::string>()) : patterns.end();
            if (p == patterns.end() || !p->is_string())
                return Fail(path + ".sequence", "unknown pattern " + name.dump());
            // Each pattern is appended after what the track already holds. Listing a 4 beat
            // pattern twice places its second copy at beat 4 and makes the track 8 beats long.
            Steps(p->get<std::string>(), path + ".sequence " + name.dump(), t);
        }
        // Patterns that are empty or hold only bar marks add no steps, and a sequence made of
        // nothing else is refused here.
        if (!Failed() && t.lengthBeats <= 0) Fail(path + ".sequence", "has no length");
    }

    // Appends the steps of one pattern string to the track. On an empty track "C4+k:0.5 r:1.5"
    // gives a step at beat 0 with two hits, then a silent one at beat 0.5, and leaves
    // `lengthBeats` at 2.
    void Steps(std::string_view text, const std::string& path, engine::Track& t) {
        size_t pos = 0;
        while (pos < text.size() && !Failed()) {
            // The last token has no space after it; find then returns npos, which min turns into
            // the end of the text.
            const size_t end = std::min(text.find(' ', pos), text.size());
            const std::string_view token = text.substr(pos, end - pos);
            pos = end + 1;
            if (token.empty() || token == "|") continue;
            const size_t colon = token.rfind(':');
            float beats = 0;
            if (colon == std::string_view::npos) return Fail(path, "step \"" + std::string(token) + "\" has no :beats");
            const std::string_view len = token.substr(colon + 1);
            auto [ptr, ec] = std::from_chars(len.data(), len.data() + len.size(), beats);
            // The whole text after the colon must be a number, so "1x" fails. from_chars also
            // accepts "nan" and "inf"; the negated range test refuses both.
            if (ec != std::errc() || ptr != len.data() + len.size() || !(beats > 0 && beats <= 64))
                return Fail(path, "step \"" + std::string(token) + "\" has a bad length");
            // The step starts where the track currently ends; `lengthBeats` moves on only after
            // the step is stored.
            Step step{t.lengthBeats, beats, {}};
            std::string_view items = token.substr(0, colon);
            while (!items.empty()) {
                const size_t plus = std::min(items.find('+'), items.size());
                if (!Item(items.substr(0, plus), t, step)) return Fail(path, "bad step \"" + std::string(token) + "\"");
                items = plus < items.size() ? items.substr(plus + 1) : std::string_view{};
            }
            t.steps.push_back(std::move(step));
            t.lengthBeats += beats;
        }
    }

    // Adds one item's hit to the step, or returns false if the track cannot play it. A rest
    // succeeds without a hit, so its step only takes up time.
    static bool Item(std::string_view item, const engine::Track& t, Step& step) {
        if (item == "r") return true;
        if (auto f = NoteFrequency(item)) {
            // A note needs a voice to sound it; a track with just a kit refuses notes.
            if (t.voice.empty()) return false;
            // Index -1 marks a note for the voice and carries its frequency. A kit hit carries the
            // piece's index and frequency 0.
            step.hits.push_back({-1, *f});
            return true;
        }
        for (size_t k = 0; k < t.kit.size(); ++k)
            if (t.kit[k].key == item) {
                step.hits.push_back({static_cast<int>(k), 0});
                return true;
            }
        return false;
    }
};

}  // namespace

std::optional<float> NoteFrequency(std::string_view note) {
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // The letter range guards the seven-entry table, and the length test makes sure a second
    // character exists for the accidental check.
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = semitones[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(note.data() + i, note.data() + note.size(), octave);
    // Trailing characters are refused. from_chars accepts a minus sign, so a negative octave has
    // to be refused separately.
    if (i >= note.size() || ec != std::errc() || ptr != note.data() + note.size() || octave < 0 || octave > 9)
        return std::nullopt;
    // "Bb5" is 11 - 1 = 10 within the octave, so 12 * 6 + 10 = 82, which is 13 semitones above A4
    // (69) and about 932 Hz. "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (octave + 1) + semitone;
    return 440.f * std::exp2((midi - 69) / 12.f);
}

std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is tested below.
    const json j = json::parse(text, nullptr, false);
    Reader r;
    SoundRecipe recipe;
    if (j.is_discarded()) {
        r.Fail("recipe", "not valid JSON");
    } else if (r.Object(j, "recipe", {"channels", "volume", "duration", "loop", "seed", "layers", "echo", "song"})) {
        r.Integer(j, "channels", "recipe", 1, 2, recipe.channels);
        r.Number(j, "volume", "recipe", 0, 4, recipe.volume);
        r.Number(j, "duration", "recipe", 0.001f, MaxSeconds, recipe.duration);
        if (j.contains("song")) {
            recipe.song.emplace();
            r.Song(j["song"], "song", *recipe.song);
            // A song sets looping on and replaces any `duration` read above. `loop` is read after
            // this, so a recipe can still turn looping off for its song.
            recipe.loop = true;
            recipe.duration = recipe.song->seconds();
        }
        r.Bool(j, "loop", "recipe", recipe.loop);
        if (auto it = j.find("seed"); it != j.end()) {
            // A negative seed is not an unsigned number and fails the first test; the 64-bit read
            // keeps larger values from wrapping before the comparison.
            if (!it->is_number_unsigned() || it->get<uint64_t>() > UINT32_MAX) r.Fail("recipe.seed", "expected a 32-bit unsigned integer");
            else recipe.seed = it->get<uint32_t>();
        }
        r.Layers(j, "layers", "", false, recipe.layers);
        if (auto it = j.find("echo"); it != j.end()) {
            recipe.echo.emplace();
            r.Echo(*it, "echo", *recipe.echo);
        }
    }
    if (r.Failed()) {
        // `error` is written only on failure; after a success it still holds what the caller put
        // there.
        error = r.error;
        return std::nullopt;
    }
    return recipe;
}

}  // namespace engine
