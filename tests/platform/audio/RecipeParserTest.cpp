/*
 * Checks the path from recipe text to layers and songs, and the rendering of recipe files built on
 * it. ParseSoundRecipe returns a recipe or nothing, and on failure the error string names the
 * member at fault by its path, such as layers[1].wave, followed by the reason. A song has its
 * patterns unrolled into timed steps per track and its duration worked out from tempo and bars.
 * RenderFiles reports one result per file in the order given, so a bad file does not stop the
 * others.
 */
#include "platform/audio/RecipeParser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "platform/audio/Synth.h"

using engine::NoteFrequency;
using engine::ParseSoundRecipe;

TEST(RecipeParser, RefusesBadRecipesNamingWhereAndWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    // List indexes in the messages count from 0. At tempo 20 a beat lasts 3 s, so 256 bars pass
    // the 120 s limit even with one beat per bar. A bad step is reported under the track sequence
    // that plays it, because what a step may name depends on that track: "A4:1" is fine for a
    // voice but bad for a track with only a kit. Kit keys start in lower case, which keeps them
    // apart from note names, and "r" is taken by the rest.
    const Case cases[] = {
        {R"({"layers": [)", "recipe: not valid JSON"},
        {R"([1, 2])", "recipe: expected an object"},
        {R"({"volum": 1})", "recipe: unknown member \"volum\""},
        {R"({"channels": 3})", "recipe.channels: out of range"},
        {R"({"duration": "long"})", "recipe.duration: expected a number"},
        {R"({"seed": -1})", "recipe.seed: expected a 32-bit unsigned integer"},
        {R"({"layers": {}})", "layers: expected a list of layers"},
        {R"({"layers": [{"wave": "sine"}]})", "layers[0].freq: required"},
        {R"({"layers": [{"freq": 100}, {"wave": "organ", "freq": 1}]})",
         "layers[1].wave: expected sine, square, saw, triangle or noise"},
        {R"({"layers": [{"freq": 30000}]})", "layers[0].freq: out of range"},
        {R"({"layers": [{"freq": 100, "envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain: out of range"},
        {R"({"layers": [{"freq": 100, "lowpass": {"to": 300}}]})", "layers[0].lowpass: \"from\" is required"},
        {R"({"layers": [{"freq": 100, "arpeggio": {"steps": [0, 7]}}]})", "layers[0].arpeggio.rate: required"},
        {R"({"layers": [{"freq": 100, "slideCurve": "wobbly"}]})", "layers[0].slideCurve: expected linear or exp"},
        {R"({"echo": {"feedback": 1.5}})", "echo.feedback: out of range"},
        {R"({"song": {"bars": 4, "tracks": []}})", "song.patterns: expected an object"},
        {R"({"song": {"tempo": 20, "bars": 256, "patterns": {}, "tracks": []}})", "song: longer than 120 s"},
        {R"({"song": {"patterns": {"a": "A4:1"}, "tracks": [{"voice": [{}], "sequence": ["b"]}]}})",
         "song.tracks[0].sequence: unknown pattern \"b\""},
        {R"({"song": {"patterns": {"a": "H4:1"}, "tracks": [{"voice": [{}], "sequence": ["a"]}]}})",
         "song.tracks[0].sequence \"a\": bad step \"H4:1\""},
        {R"({"song": {"patterns": {"a": "A4"}, "tracks": [{"voice": [{}], "sequence": ["a"]}]}})",
         "song.tracks[0].sequence \"a\": step \"A4\" has no :beats"},
        {R"({"song": {"patterns": {"a": "A4:0"}, "tracks": [{"voice": [{}], "sequence": ["a"]}]}})",
         "song.tracks[0].sequence \"a\": step \"A4:0\" has a bad length"},
        {R"({"song": {"patterns": {"a": "A4:1"}, "tracks": [{"kit": {"k": []}, "sequence": ["a"]}]}})",
         "song.tracks[0].sequence \"a\": bad step \"A4:1\""},
        {R"({"song": {"patterns": {"a": "K:1"}, "tracks": [{"kit": {"K": []}, "sequence": ["a"]}]}})",
         "song.tracks[0].kit: piece keys start with a lower-case letter and are not \"r\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ParseSoundRecipe(c.json, error));
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, c.error);
    }
}

TEST(RecipeParser, ReadsEveryMemberOfALayer) {
    std::string error;
    const auto r = ParseSoundRecipe(R"({"channels":2,"volume":0.5,"duration":0.3,"seed":9,"layers":[{
        "wave":"square","start":0.1,"duration":0.2,"gain":0.7,"pan":-0.5,"freq":440,"freqEnd":220,
        "slideTime":0.15,"slideCurve":"linear","duty":0.25,"vibrato":{"rate":5,"depth":0.5},
        "arpeggio":{"steps":[0,4,7],"rate":12,"loop":false},"drive":1.5,
        "envelope":{"attack":0.01,"decay":0.02,"sustain":0.6,"release":0.3,"curve":2},
        "lowpass":{"from":4000,"to":800,"poles":2},"highpass":120}]})",
                                    error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->channels, 2);
    // The seed is compared as unsigned; a negative one is refused by the parser.
    EXPECT_EQ(r->seed, 9u);
    ASSERT_EQ(r->layers.size(), 1u);
    const engine::Layer& l = r->layers[0];
    EXPECT_EQ(l.wave, engine::Waveform::Square);
    EXPECT_EQ(l.slideCurve, engine::SlideCurve::Linear);
    EXPECT_FLOAT_EQ(l.freqEnd, 220);
    EXPECT_FLOAT_EQ(l.duty, 0.25f);
    EXPECT_FLOAT_EQ(l.vibratoDepth, 0.5f);
    // Arpeggio steps keep the order of the recipe, since that is the order in which they are
    // played.
    EXPECT_EQ(l.arpeggio, (std::vector<float>{0, 4, 7}));
    EXPECT_FALSE(l.arpeggioLoop);
    EXPECT_FLOAT_EQ(l.envelope.release, 0.3f);
    EXPECT_FLOAT_EQ(l.lowpass.to, 800);
    EXPECT_EQ(l.lowpass.poles, 2);
    // A filter given as a plain number stays at that frequency: both ends of its sweep become 120.
    // The low-pass above uses the object form with separate ends.
    EXPECT_FLOAT_EQ(l.highpass.from, 120);
    EXPECT_FLOAT_EQ(l.highpass.to, 120);
}

TEST(RecipeParser, ASongLoopsForItsBars) {
    std::string error;
    const auto r = ParseSoundRecipe(R"({"song":{"tempo":120,"beatsPerBar":3,"bars":4,
        "patterns":{"a":"C4+E4:1 r:0.5 | k:1.5"},
        "tracks":[{"voice":[{}],"kit":{"k":[{"wave":"noise","duration":0.01}]},"sequence":["a","a"]}]}})",
                                    error);
    ASSERT_TRUE(r) << error;
    // The recipe has no "loop" member; having a song is enough to make it loop.
    EXPECT_TRUE(r->loop);
    // Four bars of three beats are 12 beats, and at tempo 120 a beat lasts 0.5 s, which gives 6 s.
    EXPECT_FLOAT_EQ(r->duration, 6.f);
    const engine::Track& t = r->song->tracks[0];
    // The pattern has three steps and is played twice; the bar sign "|" adds no step.
    ASSERT_EQ(t.steps.size(), 6u);
    // "C4+E4" is a single step that strikes two notes at once.
    EXPECT_EQ(t.steps[0].hits.size(), 2u);
    // A rest stays in the list as a step without hits, so it still takes up its half beat.
    EXPECT_TRUE(t.steps[1].hits.empty());
    // The hit names its kit piece by index, and "k" is the first piece.
    EXPECT_EQ(t.steps[2].hits[0].kit, 0);
    // One pass lasts 1 + 0.5 + 1.5 = 3 beats, so the second one begins at beat 3.
    EXPECT_FLOAT_EQ(t.steps[3].beat, 3.f);
    // This is the track's own length, two passes of 3 beats, and not the 12 beats of the song.
    EXPECT_FLOAT_EQ(t.lengthBeats, 6.f);
}

TEST(RecipeParser, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    };
    // Notes are in equal temperament from A4 = 440 Hz. C#4 and Db4 are the same pitch, and the
    // octave number changes at C, so B3 lies just below C4.
    for (const Case c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"C#4", 277.183f},
                         Case{"Db4", 277.183f}, Case{"B3", 246.942f}, Case{"G#3", 207.652f}, Case{"C0", 16.352f}}) {
        ASSERT_TRUE(NoteFrequency(c.note)) << c.note;
        EXPECT_NEAR(*NoteFrequency(c.note), c.hz, 0.01f) << c.note;
    }
    // A name is an upper-case letter from A to G, an optional # or b, and one octave digit. "Cb"
    // and "A#" fail for want of the digit, "A10" for having two, and "r" is a rest, not a note.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A-1", "A10", "C4x", "Cb", "r"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(RecipeFiles, UnreadableOrRefusedFilesAreReportedAndTheRestRender) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("forge_recipes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary, closed at the end of its statement, so the text is on disk
    // before the files are rendered.
    std::ofstream(dir / "good.json") << R"({"layers":[{"freq":300,"duration":0.05}]})";
    std::ofstream(dir / "bad.json") << R"({"layers":[{"freq":"high"}]})";
    // One byte over the limit. Blanks are not valid JSON either, so the size message expected
    // below shows that the size is checked before parsing.
    std::ofstream(dir / "huge.json") << std::string(engine::Synth::MaxRecipeBytes + 1, ' ');

    const engine::Synth synth;
    const auto results = synth.RenderFiles({dir / "good.json", dir / "bad.json", dir / "missing.json", dir / "huge.json"});
    // A failed file keeps its place in the results, so index i belongs to file i of the request.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].pcm);
    EXPECT_EQ(results[0].error, "");
    EXPECT_FALSE(results[1].pcm);
    // The parser's message is kept as it is, with the path of the file put in front.
    EXPECT_EQ(results[1].error, (dir / "bad.json").string() + ": layers[0].freq: expected a number");
    EXPECT_FALSE(results[2].pcm);
    // rfind with position 0 matches only at the start, so the text after "cannot be read" is left
    // open.
    EXPECT_EQ(results[2].error.rfind((dir / "missing.json").string() + ": cannot be read", 0), 0u) << results[2].error;
    EXPECT_FALSE(results[3].pcm);
    EXPECT_EQ(results[3].error, (dir / "huge.json").string() + ": larger than 1048576 bytes");
    std::filesystem::remove_all(dir);
}

// Rendering on several threads gives what rendering one by one gives.
TEST(RecipeFiles, RenderingManyAtOnceMatchesOneByOne) {
    const auto files = audio_test::ShippedRecipes();
    const engine::Synth synth;
    const auto all = synth.RenderFiles(files);
    ASSERT_EQ(all.size(), files.size());
    // A sample of the files, 0, 7, 14 and so on, is rendered a second time and compared.
    for (size_t i = 0; i < files.size(); i += 7) {
        std::string error;
        const auto one = synth.RenderFile(files[i], error);
        ASSERT_TRUE(one && all[i].pcm) << files[i];
        // Equal sample for sample, so rendering may not depend on state shared between files or on
        // the order in which they finish.
        EXPECT_EQ(one->samples, all[i].pcm->samples) << files[i];
    }
}
