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

// The layer is made in blocks this long, each passing through oscillator, drive, filters
// and envelope while it is in the first-level cache.
constexpr size_t Block = 1024;
// The filter cutoffs are refreshed this often: a division per sample would dominate.
constexpr size_t CutoffBlock = 16;
static_assert(Block % CutoffBlock == 0);

// One-pole stages whose cutoff glides exponentially from `from` to `to` over the layer's
// whole length. state = b * state + a * x keeps one multiply and one add on the chain that
// carries from sample to sample.
class FilterStage {
public:
    FilterStage(const FilterSweep& f, bool highpass, float rate, size_t frames)
        : cutoff_(f.from),
          step_(std::pow(f.to / f.from, static_cast<float>(CutoffBlock) / static_cast<float>(std::max<size_t>(frames, 1)))),
          invRate_(TwoPi / rate),
          highpass_(highpass) {}

    // `count` is a multiple of CutoffBlock except for the layer's last block.
    void Run(float* x, size_t count) {
        for (size_t begin = 0; begin < count; begin += CutoffBlock) {
            const float w = cutoff_ * invRate_;
            const float a = w / (1.f + w);
            const float b = 1.f - a;
            cutoff_ *= step_;
            const size_t end = std::min(begin + CutoffBlock, count);
            float state = state_;
            if (highpass_) {
                for (size_t n = begin; n < end; ++n) {
                    state = b * state + a * x[n];
                    x[n] -= state;
                }
            } else {
                for (size_t n = begin; n < end; ++n) x[n] = state = b * state + a * x[n];
            }
            state_ = state;
        }
    }

private:
    float cutoff_;
    float step_;
    float invRate_;
    bool highpass_;
    float state_ = 0.f;
};

void AddStages(std::vector<FilterStage>& stages, const FilterSweep& f, bool highpass, float rate, size_t frames) {
    if (f.from <= 0) return;
    for (int pole = 0; pole < f.poles; ++pole) stages.emplace_back(f, highpass, rate, frames);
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

// Attack to full level, decay to sustain, held until note-off, then release to silence.
// Each stage is a loop of its own without branches, so the common curves vectorise.
class EnvelopeStages {
public:
    EnvelopeStages(const Envelope& e, float on, float rate, float gain, size_t frames)
        : e_(e),
          on_(on),
          invRate_(1.f / rate),
          gain_(gain),
          invAttack_(e.attack > 0 ? 1.f / e.attack : 0.f),
          invDecay_(e.decay > 0 ? 1.f / e.decay : 0.f),
          invRelease_(e.release > 0 ? 1.f / e.release : 0.f),
          off_(FrameAt(on, rate, frames)),
          attackEnd_(std::min(off_, FrameAt(e.attack, rate, frames))),
          decayEnd_(std::min(off_, FrameAt(e.attack + e.decay, rate, frames))),
          atOff_(gain * Held(on)) {}

    // Frames [first, first + count) of the layer.
    void Apply(float* x, size_t first, size_t count) const {
        const size_t last = first + count;
        auto range = [&](size_t from, size_t to, auto level) {
            for (size_t n = std::max(from, first); n < std::min(to, last); ++n) x[n - first] *= level(static_cast<float>(n) * invRate_);
        };
        range(0, attackEnd_, [&](float t) { return gain_ * invAttack_ * t; });
        range(attackEnd_, decayEnd_, [&](float t) {
            return gain_ * (e_.sustain + (1.f - e_.sustain) * Fall((t - e_.attack) * invDecay_, e_.curve));
        });
        range(decayEnd_, off_, [&](float) { return gain_ * e_.sustain; });
        if (e_.release <= 0) {
            range(off_, last, [](float) { return 0.f; });
            return;
        }
        range(off_, last, [&](float t) { return atOff_ * Fall(std::min((t - on_) * invRelease_, 1.f), e_.curve); });
    }

private:
    float Held(float t) const {
        if (t < e_.attack) return t * invAttack_;
        if (t < e_.attack + e_.decay) return e_.sustain + (1.f - e_.sustain) * Fall((t - e_.attack) * invDecay_, e_.curve);
        return e_.sustain;
    }

    const Envelope& e_;
    float on_, invRate_, gain_, invAttack_, invDecay_, invRelease_;
    size_t off_, attackEnd_, decayEnd_;
    float atOff_;  // level reached at note-off, gain applied
};

// The oscillator, carried from block to block.
class Oscillator {
public:
    Oscillator(const Layer& layer, float f0, float on, float rate, uint32_t seed)
        : noise_(seed), duty_(layer.duty), invRate_(1.f / rate), freq_(f0) {
        const float f1 = layer.freqEnd > 0 ? layer.freqEnd : f0 * std::exp2(layer.slide / 12.f);
        slideFrames_ = static_cast<size_t>(std::max(1.f, (layer.slideTime >= 0 ? layer.slideTime : on) * rate));
        sliding_ = f0 > 0 && f1 != f0;
        expSlide_ = layer.slideCurve == SlideCurve::Exponential;
        slideStep_ = !sliding_  ? 0.f
                     : expSlide_ ? std::pow(f1 / f0, 1.f / static_cast<float>(slideFrames_))
                                 : (f1 - f0) / static_cast<float>(slideFrames_);
        for (float step : layer.arpeggio) arp_.push_back(std::exp2(step / 12.f));
        arpFrames_ = layer.arpeggioRate > 0 ? std::max<size_t>(1, static_cast<size_t>(rate / layer.arpeggioRate)) : 0;
        arpLoop_ = layer.arpeggioLoop;
        // 2^(d/12) for the small vibrato offsets is taken by its series: exp2 per sample is costly.
        vibratoLn_ = layer.vibratoDepth * std::numbers::ln2_v<float> / 12.f;
        vibratoStep_ = layer.vibratoRate * invRate_;
        held_ = noise_.Next();
    }

    template <Waveform W>
    void Run(float* out, size_t count) {
        for (size_t i = 0; i < count; ++i, ++n_) {
            if (sliding_ && n_ < slideFrames_) freq_ = expSlide_ ? freq_ * slideStep_ : freq_ + slideStep_;
            float f = freq_;
            if (!arp_.empty()) {
                f *= arp_[arpStep_];
                if (++arpCount_ == arpFrames_) {
                    arpCount_ = 0;
                    if (++arpStep_ == arp_.size()) arpStep_ = arpLoop_ ? 0 : arp_.size() - 1;
                }
            }
            if (vibratoLn_ > 0) {
                const float x = vibratoLn_ * Sine(vibratoPhase_);
                f *= 1.f + x * (1.f + x * (0.5f + x * (1.f / 6.f)));
                vibratoPhase_ += vibratoStep_;
                if (vibratoPhase_ >= 1.f) vibratoPhase_ -= 1.f;
            }
            const float dt = std::min(f * invRate_, 0.5f);

            float v;
            if constexpr (W == Waveform::Sine) {
                v = Sine(phase_);
            } else if constexpr (W == Waveform::Square) {
                float falling = phase_ + 1.f - duty_;
                if (falling >= 1.f) falling -= 1.f;
                v = (phase_ < duty_ ? 1.f : -1.f) + Blep(phase_, dt) - Blep(falling, dt);
            } else if constexpr (W == Waveform::Saw) {
                v = 2.f * phase_ - 1.f - Blep(phase_, dt);
            } else if constexpr (W == Waveform::Triangle) {
                float q = phase_ + 0.25f;
                if (q >= 1.f) q -= 1.f;
                v = 1.f - 4.f * std::abs(q - 0.5f);
            } else {
                // With a frequency, noise is held between phase wraps: a coarser, pitched rumble.
                if (f <= 0) held_ = noise_.Next();
                v = held_;
            }
            phase_ += dt;
            if (phase_ >= 1.f) {
                phase_ -= 1.f;
                if constexpr (W == Waveform::Noise) held_ = noise_.Next();
            }
            out[i] = v;
        }
    }

private:
    Noise noise_;
    float duty_, invRate_;
    float freq_;
    bool sliding_ = false, expSlide_ = true;
    float slideStep_ = 0;
    size_t slideFrames_ = 0;
    std::vector<float> arp_;  // frequency factors
    size_t arpFrames_ = 0;
    bool arpLoop_ = true;
    float vibratoLn_ = 0, vibratoStep_ = 0;
    float phase_ = 0, vibratoPhase_ = 0, held_ = 0;
    size_t arpStep_ = 0, arpCount_ = 0, n_ = 0;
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
    const float on = OnSeconds(layer, cue);
    // One frame past the end, so the last sample is the envelope's zero.
    const size_t frames = static_cast<size_t>(std::ceil(LayerSeconds(layer, cue) * rate)) + 1;
    out.resize(frames);

    Oscillator osc(layer, layer.freq > 0 ? layer.freq : cue.noteFreq * layer.ratio, on, rate, cue.noiseSeed);
    std::vector<FilterStage> filters;
    AddStages(filters, layer.lowpass, false, rate, frames);
    AddStages(filters, layer.highpass, true, rate, frames);
    const EnvelopeStages envelope(layer.envelope, on, rate, layer.gain, frames);
    for (size_t first = 0; first < frames; first += Block) {
        float* x = out.data() + first;
        const size_t count = std::min(Block, frames - first);
        switch (layer.wave) {
            case Waveform::Sine: osc.Run<Waveform::Sine>(x, count); break;
            case Waveform::Square: osc.Run<Waveform::Square>(x, count); break;
            case Waveform::Saw: osc.Run<Waveform::Saw>(x, count); break;
            case Waveform::Triangle: osc.Run<Waveform::Triangle>(x, count); break;
            case Waveform::Noise: osc.Run<Waveform::Noise>(x, count); break;
        }
        if (layer.drive > 0)
            for (size_t n = 0; n < count; ++n) x[n] = SoftClip(x[n] * (1.f + layer.drive));
        for (FilterStage& f : filters) f.Run(x, count);
        envelope.Apply(x, first, count);
    }
}

}  // namespace engine
