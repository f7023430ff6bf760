#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class SlideCurve { Linear, Exponential };

/// Attack to full level, decay to `sustain`, held until note-off, then release to silence.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.f;
    float release = 0.05f;
    float curve = 1.f;  // exponent of the decay and release falls; above 1 falls fast at first
};

/// A one-pole filter chain whose cutoff glides exponentially from `from` to `to` Hz over
/// the layer's whole sounding time. `from` 0 means no filter.
struct FilterSweep {
    float from = 0;
    float to = 0;
    int poles = 1;
};

/// One oscillator with its envelope and filters.
struct Layer {
    Waveform wave = Waveform::Sine;
    float start = 0;      // seconds after the sound (or the note) begins
    float duration = -1;  // note-on seconds; below 0: the note's or the sound's length
    float gain = 1;
    float pan = 0;        // -1 left .. 1 right, stereo output only
    float freq = 0;       // Hz; 0 inside a music voice: the note's frequency times `ratio`
    float ratio = 1;
    float freqEnd = 0;    // slide target in Hz; 0: `slide` semitones from the start frequency
    float slide = 0;
    float slideTime = -1;  // below 0: the note-on length
    SlideCurve slideCurve = SlideCurve::Exponential;
    float duty = 0.5f;     // square waves
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    std::vector<float> arpeggio;  // semitone steps
    float arpeggioRate = 0;       // steps per second
    bool arpeggioLoop = true;     // false: stay on the last step
    float drive = 0;              // soft saturation before the filters
    Envelope envelope;
    FilterSweep lowpass;
    FilterSweep highpass;
};

struct Echo {
    float delay = 0.2f;  // seconds
    float feedback = 0.3f;
    float mix = 0.3f;
};

/// One sounding event of a track: the track's voice at some frequencies, or a kit piece.
struct Hit {
    int kit = -1;  // index into Track::kit; -1: the track's voice
    float freq = 0;
};

struct Step {
    float beat = 0;   // from the start of the track's sequence
    float beats = 1;  // length
    std::vector<Hit> hits;  // empty: a rest
};

struct KitPiece {
    std::string key;
    std::vector<Layer> layers;
};

struct Track {
    std::string name;
    float gain = 1;
    float pan = 0;
    float legato = 0.9f;  // fraction of a step the voice is held
    std::vector<Layer> voice;
    std::vector<KitPiece> kit;
    std::vector<Step> steps;  // one pass of the sequence; repeated to fill the song
    float lengthBeats = 0;
};

struct Song {
    float tempo = 120;  // beats per minute
    int beatsPerBar = 4;
    int bars = 1;
    std::vector<Track> tracks;

    float beatSeconds() const { return 60.f / tempo; }
    float seconds() const { return beatSeconds() * static_cast<float>(beatsPerBar * bars); }
};

/// A sound as authored: free layers (effects) or a song, rendered by Synth.
struct SoundRecipe {
    int channels = 1;
    float volume = 1;
    float duration = 0.25f;  // default note-on length of the layers; the loop length when looping
    bool loop = false;       // the end flows into the start without a seam
    uint32_t seed = 1;       // noise
    std::vector<Layer> layers;
    std::optional<Song> song;
    std::optional<Echo> echo;
};

}  // namespace engine
