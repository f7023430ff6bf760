#include "platform/audio/LayerRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float TwoPi = 2.f * std::numbers::pi_v<float>;

// A table sine: std::sin per sample would cost most of the render time.
float Sine(float phase) {
    constexpr int Size = 2048;
    static const std::array<float, Size + 1> table = [] {
        std::array<float, Size + 1> t{};
        for (int i = 0; i <= Size; ++i) t[i] = std::sin(TwoPi * static_cast<float>(i) / Size);
        return t;
    }();
    const float x = phase * Size;
    const int i = static_cast<int>(x);
    const float frac = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Smooths the step of a naive square or saw at phase 0 (PolyBLEP), removing most aliasing.
float Blep(float phase, float dt) {
    if (phase < dt) {
        const float t = phase / dt;
        return t + t - t * t - 1.f;
    }
    if (phase > 1.f - dt) {
        const float t = (phase - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float SoftClip(float x) {
    x = std::clamp(x, -3.f, 3.f);
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.f / 4294967295.f) - 1.f;
    }

private:
    uint32_t state_;
};

// A chain of one-pole stages run over a whole buffer, one stage at a time (the state
// stays in a register). The cutoff glides exponentially from `from` to `to` over the buffer,
// refreshed every few samples: a division per sample would dominate the cost.
void Filter(const FilterSweep& f, bool highpass, float rate, std::vector<float>& buf) {
    if (f.from <= 0 || buf.empty()) return;
    constexpr size_t Block = 16;
    const float step = std::pow(f.to / f.from, static_cast<float>(Block) / static_cast<float>(buf.size()));
    for (int pole = 0; pole < f.poles; ++pole) {
        float cutoff = f.from;
        float state = 0.f;
        for (size_t begin = 0; begin < buf.size(); begin += Block) {
            const float w = TwoPi * cutoff / rate;
            const float a = w / (1.f + w);
            const float b = 1.f - a;
            cutoff *= step;
            const size_t end = std::min(begin + Block, buf.size());
            // state = b * state + a * x keeps one multiply and one add on the chain that
            // carries from sample to sample.
            if (highpass) {
                for (size_t n = begin; n < end; ++n) {
                    state = b * state + a * buf[n];
                    buf[n] -= state;
                }
            } else {
                for (size_t n = begin; n < end; ++n) buf[n] = state = b * state + a * buf[n];
            }
        }
    }
}

// (1 - x)^curve without a pow call for the common curves.
float Fall(float x, float curve) {
    const float y = 1.f - x;
    if (curve == 1.f) return y;
    if (curve == 2.f) return y * y;
    return std::pow(y, curve);
}

// First frame at or after `seconds` (frame n sounds at n / rate).
size_t FrameAt(float seconds, float rate, size_t frames) {
    if (!(seconds > 0)) return 0;
    return std::min(frames, static_cast<size_t>(std::ceil(seconds * rate)));
}

// Multiplies each frame by the envelope level at its time, times `gain`. Each stage is its
// own loop without branches, so the common curves vectorise.
void ApplyEnvelope(const Envelope& e, float on, float rate, float gain, std::vector<float>& out) {
    const size_t frames = out.size();
    const float invRate = 1.f / rate;
    const size_t offFrame = FrameAt(on, rate, frames);
    const size_t attackEnd = std::min(offFrame, FrameAt(e.attack, rate, frames));
    const size_t decayEnd = std::min(offFrame, FrameAt(e.attack + e.decay, rate, frames));
    const float invAttack = e.attack > 0 ? 1.f / e.attack : 0.f;
    const float invDecay = e.decay > 0 ? 1.f / e.decay : 0.f;
    auto held = [&](float t) {
        if (t < e.attack) return t * invAttack;
        if (t < e.attack + e.decay) return e.sustain + (1.f - e.sustain) * Fall((t - e.attack) * invDecay, e.curve);
        return e.sustain;
    };
    float* x = out.data();
    for (size_t n = 0; n < attackEnd; ++n) x[n] *= gain * invAttack * (static_cast<float>(n) * invRate);
    for (size_t n = attackEnd; n < decayEnd; ++n) {
        const float d = (static_cast<float>(n) * invRate - e.attack) * invDecay;
        x[n] *= gain * (e.sustain + (1.f - e.sustain) * Fall(d, e.curve));
    }
    for (size_t n = decayEnd; n < offFrame; ++n) x[n] *= gain * e.sustain;
    if (e.release <= 0) {
        std::fill(x + offFrame, x + frames, 0.f);
        return;
    }
    const float atOff = gain * held(on);
    const float invRelease = 1.f / e.release;
    for (size_t n = offFrame; n < frames; ++n)
        x[n] *= atOff * Fall(std::min((static_cast<float>(n) * invRate - on) * invRelease, 1.f), e.curve);
}

// What drives the oscillator's frequency from sample to sample.
struct Pitch {
    float freq;
    bool sliding, expSlide;
    float slideStep;
    size_t slideFrames;
    std::vector<float> arp;  // frequency factors
    size_t arpFrames;
    bool arpLoop;
    float vibratoLn, vibratoStep;
};

template <Waveform W>
void Oscillate(Pitch p, float duty, float invRate, uint32_t seed, std::vector<float>& out) {
    Noise noise(seed);
    float phase = 0.f;
    float vibratoPhase = 0.f;
    float held = noise.Next();
    size_t arpStep = 0;
    size_t arpCount = 0;
    const size_t frames = out.size();
    for (size_t n = 0; n < frames; ++n) {
        if (p.sliding && n < p.slideFrames) p.freq = p.expSlide ? p.freq * p.slideStep : p.freq + p.slideStep;
        float f = p.freq;
        if (!p.arp.empty()) {
            f *= p.arp[arpStep];
            if (++arpCount == p.arpFrames) {
                arpCount = 0;
                if (++arpStep == p.arp.size()) arpStep = p.arpLoop ? 0 : p.arp.size() - 1;
            }
        }
        if (p.vibratoLn > 0) {
            // 2^(d/12) for the small vibrato offsets, by its series: exp2 per sample is costly.
            const float x = p.vibratoLn * Sine(vibratoPhase);
            f *= 1.f + x * (1.f + x * (0.5f + x * (1.f / 6.f)));
            vibratoPhase += p.vibratoStep;
            if (vibratoPhase >= 1.f) vibratoPhase -= 1.f;
        }
        const float dt = std::min(f * invRate, 0.5f);

        float v;
        if constexpr (W == Waveform::Sine) {
            v = Sine(phase);
        } else if constexpr (W == Waveform::Square) {
            float falling = phase + 1.f - duty;
            if (falling >= 1.f) falling -= 1.f;
            v = (phase < duty ? 1.f : -1.f) + Blep(phase, dt) - Blep(falling, dt);
        } else if constexpr (W == Waveform::Saw) {
            v = 2.f * phase - 1.f - Blep(phase, dt);
        } else if constexpr (W == Waveform::Triangle) {
            float q = phase + 0.25f;
            if (q >= 1.f) q -= 1.f;
            v = 1.f - 4.f * std::abs(q - 0.5f);
        } else {
            // With a frequency, noise is held between phase wraps: a coarser, pitched rumble.
            if (f <= 0) held = noise.Next();
            v = held;
        }
        phase += dt;
        if (phase >= 1.f) {
            phase -= 1.f;
            if constexpr (W == Waveform::Noise) held = noise.Next();
        }
        out[n] = v;
    }
}

float OnSeconds(const Layer& layer, const LayerCue& cue) {
    return layer.duration >= 0 ? layer.duration : cue.onSeconds;
}

}  // namespace

float LayerSeconds(const Layer& layer, const LayerCue& cue) {
    return OnSeconds(layer, cue) + layer.envelope.release;
}

void RenderLayer(const Layer& layer, const LayerCue& cue, int sampleRate, std::vector<float>& out) {
    const float rate = static_cast<float>(sampleRate);
    const float invRate = 1.f / rate;
    const float on = OnSeconds(layer, cue);
    // One frame past the end, so the last sample is the envelope's zero.
    const size_t frames = static_cast<size_t>(std::ceil(LayerSeconds(layer, cue) * rate)) + 1;
    out.resize(frames);

    Pitch p{};
    const float f0 = layer.freq > 0 ? layer.freq : cue.noteFreq * layer.ratio;
    const float f1 = layer.freqEnd > 0 ? layer.freqEnd : f0 * std::exp2(layer.slide / 12.f);
    p.freq = f0;
    p.slideFrames = static_cast<size_t>(std::max(1.f, (layer.slideTime >= 0 ? layer.slideTime : on) * rate));
    p.sliding = f0 > 0 && f1 != f0;
    p.expSlide = layer.slideCurve == SlideCurve::Exponential;
    p.slideStep = !p.sliding  ? 0.f
                  : p.expSlide ? std::pow(f1 / f0, 1.f / static_cast<float>(p.slideFrames))
                               : (f1 - f0) / static_cast<float>(p.slideFrames);
    for (float step : layer.arpeggio) p.arp.push_back(std::exp2(step / 12.f));
    p.arpFrames = layer.arpeggioRate > 0 ? std::max<size_t>(1, static_cast<size_t>(rate / layer.arpeggioRate)) : 0;
    p.arpLoop = layer.arpeggioLoop;
    p.vibratoLn = layer.vibratoDepth * std::numbers::ln2_v<float> / 12.f;
    p.vibratoStep = layer.vibratoRate * invRate;

    switch (layer.wave) {
        case Waveform::Sine: Oscillate<Waveform::Sine>(std::move(p), layer.duty, invRate, cue.noiseSeed, out); break;
        case Waveform::Square: Oscillate<Waveform::Square>(std::move(p), layer.duty, invRate, cue.noiseSeed, out); break;
        case Waveform::Saw: Oscillate<Waveform::Saw>(std::move(p), layer.duty, invRate, cue.noiseSeed, out); break;
        case Waveform::Triangle: Oscillate<Waveform::Triangle>(std::move(p), layer.duty, invRate, cue.noiseSeed, out); break;
        case Waveform::Noise: Oscillate<Waveform::Noise>(std::move(p), layer.duty, invRate, cue.noiseSeed, out); break;
    }
    if (layer.drive > 0)
        for (float& v : out) v = SoftClip(v * (1.f + layer.drive));
    Filter(layer.lowpass, false, rate, out);
    Filter(layer.highpass, true, rate, out);
    ApplyEnvelope(layer.envelope, on, rate, layer.gain, out);
}

}  // namespace engine
