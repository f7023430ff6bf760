/*
 * Renders recipes and measures the samples that come out, since exact waveforms are not fixed
 * here. Most tests pass a short JSON recipe through RenderJson, take one channel as floats, and
 * compare level, frequency or step size over windows given in seconds through At. Windows keep
 * clear of the moments at which a note changes, so that a measurement covers one state of the
 * sound. The shipped recipes are also rendered from their files and held to general rules on
 * level, length and clicks.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/RecipeParser.h"

using namespace audio_test;
using engine::Pcm;
using engine::Synth;

namespace {

// Windows are counted at this rate, so they fit sound rendered at the default sample rate.
constexpr int Rate = Pcm::DefaultSampleRate;

Pcm RenderJson(const std::string& json) {
    std::string error;
    auto pcm = Synth().Render(json, error);
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a function
    // that has one. After a failure the caller gets an empty Pcm.
    EXPECT_TRUE(pcm) << error;
    return pcm ? *pcm : Pcm{};
}

// Gives an index into one channel, not into interleaved samples; fractions of a frame are dropped.
size_t At(double seconds) { return static_cast<size_t>(seconds * Rate); }

// Mean absolute step between neighbours over [begin, end).
float MeanStep(const std::vector<float>& x, size_t begin, size_t end) {
    // A range of n samples has n - 1 steps, so the range needs at least two samples.
    double sum = 0;
    for (size_t i = begin + 1; i < end; ++i) sum += std::abs(x[i] - x[i - 1]);
    return static_cast<float>(sum / double(end - begin - 1));
}

}  // namespace

// The recipes the game ships: each renders, is audible, never reaches full scale (the
// clamp would distort it), and has a plausible length; one-shots start and end silent
// (no click), loops are exactly their length and flow from the end into the start.
TEST(ShippedRecipes, RenderCleanlyWithPlausibleLengthsAndSeamlessLoops) {
    const auto files = ShippedRecipes();
    ASSERT_GE(files.size(), 50u);
    const Synth synth;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const auto pcm = synth.RenderFile(file, error);
        ASSERT_TRUE(pcm) << error;
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The recipe is parsed a second time to learn whether it loops and for how long, which
        // decides the rules below.
        const auto recipe = engine::ParseSoundRecipe(text, error);
        ASSERT_TRUE(recipe);

        int16_t loudest = 0;
        for (int16_t s : pcm->samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
        EXPECT_LT(loudest, 32767) << "clipped";
        // 5% of full scale, a sample value of about 1638.
        EXPECT_GT(loudest, 0.05 * 32768) << "too quiet to hear";

        const std::vector<float> x = Channel(*pcm);
        if (recipe->loop) {
            EXPECT_EQ(pcm->frames(), static_cast<size_t>(std::lround(recipe->duration * Rate)));
            EXPECT_GE(pcm->seconds(), 4.0) << "a loop this short is heard as a loop";
            for (int ch = 0; ch < pcm->channels; ++ch) {
                const std::vector<float> c = Channel(*pcm, ch);
                const size_t n = c.size();
                // The mean step over 2000 samples on either side of the seam tells how fast the
                // sound moves there. The jump from the last sample to the first may be six times
                // that; the small constant keeps a nearly silent seam from failing on rounding.
                const float typical = (MeanStep(c, n - 2000, n) + MeanStep(c, 0, 2000)) / 2;
                EXPECT_LE(std::abs(c[n - 1] - c[0]), 6 * typical + 1e-4f) << "seam click on channel " << ch;
            }
        } else {
            EXPECT_GE(pcm->seconds(), 0.02);
            EXPECT_LE(pcm->seconds(), 3.5);
            // 0.002 of full scale is about 65 in 16-bit samples.
            EXPECT_LT(std::abs(x.front()), 0.002f) << "starts with a click";
            EXPECT_LT(std::abs(x.back()), 0.002f) << "ends with a click";
        }
    }
}

TEST(ShippedRecipes, TheMusicIsAStereoSongOfSeveralBars) {
    std::string error;
    const auto pcm = Synth().RenderFile(SoundsDir() / "music" / "Theme.json", error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_GE(pcm->seconds(), 15.0);
    // Not silent anywhere for long: every second carries sound.
    const std::vector<float> left = Channel(*pcm, 0);
    // Only whole seconds are measured; a shorter rest at the end is left out.
    for (size_t s = 0; s + Rate <= left.size(); s += Rate) EXPECT_GT(Rms(left, s, s + Rate), 0.02f) << "second " << s / Rate;
}

TEST(Synth, ToneLengthAndPitchFollowTheRecipe) {
    struct Case {
        const char* wave;
        float freq;
    };
    for (const Case c : {Case{"sine", 440}, Case{"square", 220}, Case{"saw", 330}, Case{"triangle", 660}}) {
        SCOPED_TRACE(c.wave);
        const Pcm pcm = RenderJson(std::string(R"({"layers":[{"wave":")") + c.wave + R"(","freq":)" +
                                   std::to_string(c.freq) + R"(,"duration":0.5,"envelope":{"release":0.1}}]})");
        // The note plus its release, and one frame on which the envelope is zero (one more
        // when the length in frames rounds up).
        EXPECT_NEAR(double(pcm.frames()), 0.6 * Rate + 1, 1.0);
        // The window lies inside the held half second, away from the attack and the release.
        const auto x = Channel(pcm);
        // Over 0.4 s one crossing more or less shifts the result by 2.5 Hz, well inside 2% of the
        // lowest tone, which is 4.4 Hz.
        EXPECT_NEAR(ToneHz(x, At(0.05), At(0.45)), c.freq, c.freq * 0.02f);
        EXPECT_EQ(x.back(), 0.f);
    }
}

TEST(Synth, SlideArpeggioAndVibratoMoveThePitch) {
    const auto slide = Channel(RenderJson(
        R"({"layers":[{"freq":880,"freqEnd":220,"duration":1,"envelope":{"attack":0.001,"release":0.01}}]})"));
    // The counts are averages over a tenth of a second, so the bounds leave room around the end
    // points 880 and 220.
    EXPECT_GT(ToneHz(slide, 0, At(0.1)), 700.f);
    EXPECT_LT(ToneHz(slide, At(0.9), At(1.0)), 260.f);

    const auto arp = Channel(RenderJson(
        R"({"layers":[{"freq":300,"duration":1,"arpeggio":{"steps":[0,12],"rate":4,"loop":false}}]})"));
    // At rate 4 a step lasts 0.25 s, so the windows stop short of 0.25 and begin again after it.
    // Twelve semitones up double 300 Hz to 600 Hz.
    EXPECT_NEAR(ToneHz(arp, At(0.02), At(0.24)), 300.f, 10.f);
    EXPECT_NEAR(ToneHz(arp, At(0.27), At(0.49)), 600.f, 15.f);
    EXPECT_NEAR(ToneHz(arp, At(0.6), At(0.95)), 600.f, 15.f) << "a non-looping arpeggio stays on its last step";

    // Vibrato of a semitone at 2 Hz: the pitch a quarter period in is above the one three
    // quarters in.
    const auto vib = Channel(RenderJson(R"({"layers":[{"freq":1000,"duration":1,"vibrato":{"rate":2,"depth":1}}]})"));
    // At 2 Hz a period lasts 0.5 s, with the highest pitch at 0.125 s and the lowest at 0.375 s;
    // the windows are centred on those two points.
    EXPECT_GT(ToneHz(vib, At(0.05), At(0.2)), ToneHz(vib, At(0.3), At(0.45)) * 1.05f);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
    const auto x = Channel(RenderJson(R"({"layers":[{"freq":500,"duration":0.5,"gain":0.8,
        "envelope":{"attack":0.1,"decay":0.1,"sustain":0.5,"release":0.2}}]})"));
    const float full = 0.8f / std::sqrt(2.f);  // rms of the sine at the layer's gain
    // In the first 0.02 s of a 0.1 s attack the level has hardly risen.
    EXPECT_LT(Rms(x, 0, At(0.02)), 0.2f * full);
    // Centred on 0.1 s, where the attack ends and the decay begins, so the level is close to its
    // peak.
    EXPECT_NEAR(Rms(x, At(0.09), At(0.11)), full, 0.05f * full);
    // The decay ended at 0.2 s and the release starts at 0.5 s, so this window sees only the
    // sustain level of one half.
    EXPECT_NEAR(Rms(x, At(0.3), At(0.45)), 0.5f * full, 0.03f * full);
    EXPECT_LT(Rms(x, At(0.65), At(0.7)), 0.15f * full);
    // The release comes after the duration: 0.5 + 0.2 s, plus the closing frame at zero.
    EXPECT_NEAR(double(x.size()), 0.7 * Rate + 1, 1.0);
}

TEST(Synth, NoiseIsSeededAndFiltersShapeIt) {
    const std::string noise = R"({"seed":5,"layers":[{"wave":"noise","duration":0.3}]})";
    // The same seed gives the same noise in separate renders, which also makes the filter
    // comparisons below fair: they start from one noise signal.
    EXPECT_EQ(RenderJson(noise).samples, RenderJson(noise).samples);
    EXPECT_NE(RenderJson(noise).samples, RenderJson(R"({"seed":6,"layers":[{"wave":"noise","duration":0.3}]})").samples);

    const auto plain = Channel(RenderJson(noise));
    const auto low = Channel(RenderJson(R"({"seed":5,"layers":[{"wave":"noise","duration":0.3,"lowpass":{"from":400,"to":400,"poles":2}}]})"));
    const auto high = Channel(RenderJson(R"({"seed":5,"layers":[{"wave":"noise","duration":0.3,"highpass":8000}]})"));
    // The window avoids the start and the end of the 0.3 s note, where the envelope would change
    // the level.
    const size_t a = At(0.05), b = At(0.25);
    // A low-pass leaves slow movement (small steps); a high-pass leaves little level but
    // keeps the steps of the fast part.
    EXPECT_LT(MeanStep(low, a, b), 0.1f * MeanStep(plain, a, b));
    EXPECT_LT(Rms(high, a, b), 0.8f * Rms(plain, a, b));
    EXPECT_GT(MeanStep(high, a, b), 0.5f * MeanStep(plain, a, b));
}

TEST(Synth, PanPlacesALayerInOneChannel) {
    const Pcm pcm = RenderJson(R"({"channels":2,"layers":[{"freq":400,"duration":0.2,"pan":-1}]})");
    ASSERT_EQ(pcm.channels, 2);
    EXPECT_GT(Peak(Channel(pcm, 0)), 0.5f);
    // Exactly zero: at pan -1 nothing of the layer leaks into the right channel.
    EXPECT_EQ(Peak(Channel(pcm, 1)), 0.f);
}

TEST(Synth, EchoOfAOneShotRingsOnAfterTheNote) {
    const auto dry = Channel(RenderJson(R"({"layers":[{"freq":400,"duration":0.1,"envelope":{"release":0.01}}]})"));
    const auto wet = Channel(RenderJson(
        R"({"echo":{"delay":0.2,"feedback":0.5,"mix":0.5},"layers":[{"freq":400,"duration":0.1,"envelope":{"release":0.01}}]})"));
    // Each repeat is half as loud as the one before, and the render has to go on while they fade
    // instead of stopping with the note.
    EXPECT_GT(wet.size(), dry.size() + At(1.0));
    // The note lasts about 0.11 s, so its first echo sounds from 0.2 to 0.31 s and covers this
    // window.
    EXPECT_GT(Rms(wet, At(0.22), At(0.28)), 0.1f);
    EXPECT_LT(Rms(wet, At(0.12), At(0.18)), 0.01f) << "silent between the note and its first echo";
}

// A note that rings past the end of a loop is heard at its start instead of being cut off.
TEST(Synth, LoopFoldsWhatRingsPastTheEndIntoTheStart) {
    // The note is held until 0.95 s and its release ends at 1.25 s, so the last quarter second
    // passes the end of the one-second loop.
    const std::string recipe =
        R"({"loop":true,"duration":1,"layers":[{"freq":220,"start":0.8,"duration":0.15,"envelope":{"attack":0.01,"release":0.3}}]})";
    const auto x = Channel(RenderJson(recipe));
    // Folding adds the tail onto the start, so the length stays exactly one second.
    ASSERT_EQ(x.size(), static_cast<size_t>(Rate));
    EXPECT_GT(Rms(x, 0, At(0.1)), 0.05f) << "the release tail wrapped to the start";
    // The wrapped tail is over by 0.25 s and the note starts only at 0.8 s, so nothing may sound
    // here.
    EXPECT_LT(Rms(x, At(0.3), At(0.7)), 1e-4f);
    // The jump at the seam is judged by the steps found in the wrapped tail itself, where the
    // sound goes on.
    EXPECT_LE(std::abs(x.back() - x.front()), 2 * MaxStep(std::vector<float>(x.begin(), x.begin() + At(0.3))));
}

TEST(Synth, SongPlaysItsStepsOnTheBeatAndRepeatsShortPatterns) {
    const Pcm pcm = RenderJson(R"({"song":{"tempo":60,"beatsPerBar":4,"bars":2,
        "patterns":{"p":"A4:1 r:1 | C5:2"},
        "tracks":[{"legato":0.5,"voice":[{"wave":"sine","envelope":{"attack":0.005,"release":0.02}}],"sequence":["p"]}]}})");
    // At tempo 60 a beat lasts one second, so two bars of four beats make 8 s, and the windows
    // below can be read as beats.
    EXPECT_EQ(pcm.frames(), static_cast<size_t>(8 * Rate));
    const auto x = Channel(pcm);
    // With legato 0.5 the one-beat A4 is held for half a second, and the window ends before that.
    EXPECT_NEAR(ToneHz(x, At(0.05), At(0.45)), 440.f, 9.f);
    EXPECT_LT(Rms(x, At(0.6), At(1.95)), 1e-3f) << "the note is held half its step, then a rest";
    // C5 starts on beat 2 and is held for one of its two beats, until 3 s.
    EXPECT_NEAR(ToneHz(x, At(2.05), At(2.9)), 523.3f, 10.f);
    // Starts after the 0.02 s release that follows the note's end at 3 s.
    EXPECT_LT(Rms(x, At(3.1), At(3.95)), 1e-3f);
    // The four-beat pattern fills the second bar again.
    EXPECT_NEAR(ToneHz(x, At(4.05), At(4.45)), 440.f, 9.f);
    EXPECT_NEAR(ToneHz(x, At(6.05), At(6.9)), 523.3f, 10.f);
}
