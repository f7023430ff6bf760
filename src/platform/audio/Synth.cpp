#include "platform/audio/Synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <map>
#include <tuple>

#include "platform/audio/LayerRenderer.h"
#include "platform/audio/RecipeParser.h"
#include "platform/core/TextFile.h"

namespace engine {
namespace {

constexpr float MaxEchoTail = 4.f;  // seconds
constexpr unsigned MaxWorkers = 4;

struct Cue {
    const Layer* layer;
    LayerCue cue;
    float at;  // seconds from the start of the sound
    float gain;
    float pan;
};

uint32_t NoiseSeed(uint32_t seed, size_t index) {
    return seed * 2654435761u + static_cast<uint32_t>(index) * 40503u + 1u;
}

std::vector<Cue> CuesOf(const SoundRecipe& r) {
    std::vector<Cue> cues;
    for (const Layer& l : r.layers) cues.push_back({&l, {0, r.duration, 0}, l.start, 1.f, l.pan});
    if (!r.song) return cues;
    const Song& song = *r.song;
    const float beat = song.beatSeconds();
    const float songBeats = static_cast<float>(song.beatsPerBar * song.bars);
    for (const Track& track : song.tracks) {
        // The sequence repeats until the song is full; a step past the end is cut off.
        for (float pass = 0; pass < songBeats; pass += track.lengthBeats) {
            for (const Step& step : track.steps) {
                if (pass + step.beat >= songBeats) break;
                for (const Hit& hit : step.hits) {
                    const auto& layers = hit.kit < 0 ? track.voice : track.kit[static_cast<size_t>(hit.kit)].layers;
                    for (const Layer& l : layers) {
                        const LayerCue lc{hit.freq, step.beats * beat * track.legato, 0};
                        cues.push_back({&l, lc, (pass + step.beat) * beat + l.start, track.gain,
                                        std::clamp(track.pan + l.pan, -1.f, 1.f)});
                    }
                }
            }
        }
    }
    return cues;
}

// Feedback delay: w[n] = x[n] + feedback * w[n - D]; the output adds mix * w[n - D]. For a
// loop the delay line wraps around the buffer; a second pass lets the wrapped echoes settle.
void ApplyEcho(std::vector<float>& x, size_t delayFrames, const Echo& e, bool circular) {
    const size_t n = x.size();
    if (delayFrames == 0 || delayFrames >= n) return;
    const size_t d = delayFrames;
    std::vector<float> w(n, 0.f);
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass) {
        for (size_t i = 0; i < d; ++i) w[i] = x[i] + (circular ? e.feedback * w[i + n - d] : 0.f);
        for (size_t i = d; i < n; ++i) w[i] = x[i] + e.feedback * w[i - d];
    }
    for (size_t i = 0; i < d; ++i) x[i] += circular ? e.mix * w[i + n - d] : 0.f;
    for (size_t i = d; i < n; ++i) x[i] += e.mix * w[i - d];
}

float EchoTailSeconds(const Echo& e) {
    // Until the repeats have fallen by 60 dB.
    const float repeats = e.feedback > 0 ? std::ceil(std::log(0.001f) / std::log(e.feedback)) : 1.f;
    return std::min(e.delay * repeats, MaxEchoTail);
}

// Most of a song's render time is spent here. The buffers are separate (restrict) and the
// loop is written four wide, so that the compiler makes vector instructions of it; inlined,
// the compiler loses the restrict and does not.
[[gnu::noinline]] void MixInto(float* __restrict out, const float* __restrict in, size_t count, float gain) {
    size_t n = 0;
    for (; n + 4 <= count; n += 4) {
        out[n] += in[n] * gain;
        out[n + 1] += in[n + 1] * gain;
        out[n + 2] += in[n + 2] * gain;
        out[n + 3] += in[n + 3] * gain;
    }
    for (; n < count; ++n) out[n] += in[n] * gain;
}

int16_t ToSample(float v) {
    const float x = std::clamp(v * 32767.f, -32768.f, 32767.f);
    return static_cast<int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
}

}  // namespace

Pcm Synth::Render(const SoundRecipe& r) const {
    const float rate = static_cast<float>(sampleRate_);
    const std::vector<Cue> cues = CuesOf(r);
    const size_t loopFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(r.duration * rate)));
    size_t frames = cues.empty() || r.loop ? loopFrames : 0;
    for (const Cue& c : cues) {
        const size_t start = static_cast<size_t>(std::lround(c.at * rate));
        frames = std::max(frames, start + static_cast<size_t>(std::ceil(LayerSeconds(*c.layer, c.cue) * rate)) + 1);
    }
    if (r.echo && !r.loop) frames += static_cast<size_t>(std::ceil(EchoTailSeconds(*r.echo) * rate));

    std::vector<std::vector<float>> planes(static_cast<size_t>(r.channels), std::vector<float>(frames, 0.f));
    // A song sounds the same layer at the same note and length many times: each such cue is
    // rendered once (its first noise seed serves every repeat).
    std::map<std::tuple<const Layer*, float, float>, std::vector<float>> rendered;
    for (size_t i = 0; i < cues.size(); ++i) {
        const Cue& c = cues[i];
        auto [slot, fresh] = rendered.try_emplace({c.layer, c.cue.noteFreq, c.cue.onSeconds});
        std::vector<float>& scratch = slot->second;
        if (fresh) {
            LayerCue lc = c.cue;
            lc.noiseSeed = NoiseSeed(r.seed, i);
            RenderLayer(*c.layer, lc, sampleRate_, scratch);
        }
        const size_t start = static_cast<size_t>(std::lround(c.at * rate));
        for (size_t ch = 0; ch < planes.size(); ++ch) {
            const float side = ch == 0 ? -c.pan : c.pan;
            const float gain = c.gain * (planes.size() == 1 ? 1.f : std::min(1.f, 1.f + side));
            MixInto(planes[ch].data() + start, scratch.data(), scratch.size(), gain);
        }
    }
    for (auto& p : planes) {
        if (r.loop) {
            for (size_t n = loopFrames; n < p.size(); ++n) p[n % loopFrames] += p[n];
            p.resize(loopFrames);
        }
        if (r.echo) ApplyEcho(p, static_cast<size_t>(std::lround(r.echo->delay * rate)), *r.echo, r.loop);
    }

    Pcm pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = r.channels;
    const size_t outFrames = planes[0].size();
    pcm.samples.resize(outFrames * planes.size());
    for (size_t n = 0; n < outFrames; ++n)
        for (size_t ch = 0; ch < planes.size(); ++ch) pcm.samples[n * planes.size() + ch] = ToSample(planes[ch][n] * r.volume);
    return pcm;
}

std::optional<Pcm> Synth::Render(std::string_view recipeJson, std::string& error) const {
    auto recipe = ParseSoundRecipe(recipeJson, error);
    if (!recipe) return std::nullopt;
    return Render(*recipe);
}

std::optional<Pcm> Synth::RenderFile(const std::filesystem::path& file, std::string& error) const {
    const auto text = ReadTextFile(file, MaxRecipeBytes, error);
    if (!text) return std::nullopt;
    std::string reason;
    auto pcm = Render(*text, reason);
    if (!pcm) error = file.string() + ": " + reason;
    return pcm;
}

std::vector<Synth::RenderedFile> Synth::RenderFiles(const std::vector<std::filesystem::path>& files) const {
    std::vector<RenderedFile> out(files.size());
    // Larger recipes (songs, long loops) first, so that no worker is left with a long one
    // at the end. Each worker takes the next file and fills that file's slot, so nothing is
    // shared but the counter.
    std::vector<std::pair<std::uintmax_t, size_t>> order;
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        order.emplace_back(std::filesystem::file_size(files[i], ec), i);
    }
    std::sort(order.begin(), order.end(), std::greater<>());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < order.size(); k = next++) {
            RenderedFile& r = out[order[k].second];
            r.pcm = RenderFile(files[order[k].second], r.error);
        }
    };
    const size_t workers = std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, MaxWorkers));
    {
        std::vector<std::jthread> pool;  // joined at the end of this block
        for (size_t w = 1; w < workers; ++w) pool.emplace_back(work);
        work();
    }
    return out;
}

}  // namespace engine
