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
            cutoff *= step;
            const size_t end = std::min(begin + Block, buf.size());
            for (size_t n = begin; n < end; ++n) {
                state += a * (buf[n] - state);
                buf[n] = highpass ? buf[n] - state : state;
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

struct EnvelopeShape {
    const Envelope& e;
    float on;
    float invAttack, invDecay, invRelease;
    float atOff;  // level reached at note-off

    EnvelopeShape(const Envelope& env, float onSeconds)
        : e(env),
          on(onSeconds),
          invAttack(env.attack > 0 ? 1.f / env.attack : 0.f),
          invDecay(env.decay > 0 ? 1.f / env.decay : 0.f),
          invRelease(env.release > 0 ? 1.f / env.release : 0.f),
          atOff(Held(onSeconds)) {}

    float Held(float t) const {
        if (t < e.attack) return t * invAttack;
        if (t < e.attack + e.decay) return e.sustain + (1.f - e.sustain) * Fall((t - e.attack) * invDecay, e.curve);
        return e.sustain;
    }
    float At(float t) const {
        if (t < on) return Held(t);
        if (e.release <= 0) return 0.f;
        return atOff * Fall(std::min((t - on) * invRelease, 1.f), e.curve);
    }
};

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
    out.assign(frames, 0.f);

    const float f0 = layer.freq > 0 ? layer.freq : cue.noteFreq * layer.ratio;
    const float f1 = layer.freqEnd > 0 ? layer.freqEnd : f0 * std::exp2(layer.slide / 12.f);
    const size_t slideFrames = static_cast<size_t>(std::max(1.f, (layer.slideTime >= 0 ? layer.slideTime : on) * rate));
    const bool sliding = f0 > 0 && f1 != f0;
    const bool expSlide = layer.slideCurve == SlideCurve::Exponential;
    const float slideStep = !sliding ? 0.f
                            : expSlide ? std::pow(f1 / f0, 1.f / static_cast<float>(slideFrames))
                                       : (f1 - f0) / static_cast<float>(slideFrames);
    std::vector<float> arp;
    for (float s : layer.arpeggio) arp.push_back(std::exp2(s / 12.f));
    const size_t arpFrames = layer.arpeggioRate > 0 ? std::max<size_t>(1, static_cast<size_t>(rate / layer.arpeggioRate)) : 0;
    // 2^(d/12) for the small vibrato offsets, by its series: exp2 per sample is costly.
    const float vibratoLn = layer.vibratoDepth * std::numbers::ln2_v<float> / 12.f;
    const float vibratoStep = layer.vibratoRate * invRate;
    const float duty = layer.duty;

    Noise noise(cue.noiseSeed);
    float freq = f0;
    float phase = 0.f;
    float vibratoPhase = 0.f;
    float held = noise.Next();
    size_t arpStep = 0;
    size_t arpCount = 0;
    for (size_t n = 0; n < frames; ++n) {
        if (sliding && n < slideFrames) freq = expSlide ? freq * slideStep : freq + slideStep;
        float f = freq;
        if (!arp.empty()) {
            f *= arp[arpStep];
            if (++arpCount == arpFrames) {
                arpCount = 0;
                if (++arpStep == arp.size()) arpStep = layer.arpeggioLoop ? 0 : arp.size() - 1;
            }
        }
        if (vibratoLn > 0) {
            const float x = vibratoLn * Sine(vibratoPhase);
            f *= 1.f + x * (1.f + x * (0.5f + x * (1.f / 6.f)));
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.f) vibratoPhase -= 1.f;
        }
        const float dt = std::min(f * invRate, 0.5f);

        float v = 0.f;
        switch (layer.wave) {
            case Waveform::Sine: v = Sine(phase); break;
            case Waveform::Square: {
                float falling = phase + 1.f - duty;
                if (falling >= 1.f) falling -= 1.f;
                v = (phase < duty ? 1.f : -1.f) + Blep(phase, dt) - Blep(falling, dt);
                break;
            }
            case Waveform::Saw: v = 2.f * phase - 1.f - Blep(phase, dt); break;
            case Waveform::Triangle: {
                float p = phase + 0.25f;
                if (p >= 1.f) p -= 1.f;
                v = 1.f - 4.f * std::abs(p - 0.5f);
                break;
            }
            case Waveform::Noise:
                // With a frequency, noise is held between phase wraps: a coarser, pitched rumble.
                if (f <= 0) held = noise.Next();
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1.f) {
            phase -= 1.f;
            if (layer.wave == Waveform::Noise) held = noise.Next();
        }
        out[n] = v;
    }
    if (layer.drive > 0)
        for (float& v : out) v = SoftClip(v * (1.f + layer.drive));
    Filter(layer.lowpass, false, rate, out);
    Filter(layer.highpass, true, rate, out);
    const EnvelopeShape env(layer.envelope, on);
    for (size_t n = 0; n < frames; ++n) out[n] *= env.At(static_cast<float>(n) * invRate) * layer.gain;
}

}  // namespace engine
