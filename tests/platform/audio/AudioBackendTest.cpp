/*
 * Checks the sound rules that need no device, using a backend whose clock moves only when Advance
 * is called. Clips and groups are added first, then sources inside a group, and Play ties a clip
 * to a source; the gain of a source follows from its volume, its group's level and the master
 * level. AudioMixer reaches those same levels by name, and AudioSource plays one backend source
 * from its own fields, so both are checked by asking the backend what changed.
 */
#include "platform/audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"
#include "support/LogCapture.h"

using engine::AudioMixer;
using engine::AudioSource;
using engine::DecibelsToGain;
using engine::NullAudio;
using engine::Pcm;

namespace {

// The samples are zeros because the tests look at state, gain and length, not at what is heard.
Pcm Silence(double seconds) {
    Pcm pcm;
    pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), 0);
    return pcm;
}

}  // namespace

TEST(DecibelsToGain, MapsTheMixerRange) {
    struct Case {
        float db;
        float gain;
    };
    // A gain is 10^(dB/20), so -20 dB gives 0.1. From -80 dB down it is zero, above 0 dB it stays
    // at 1, and NaN counts as silence.
    for (const Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-80, 0},
                         Case{-200, 0}, Case{+6, 1}, Case{NAN, 0}})
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST(NullAudio, SourceGainIsVolumeTimesGroupTimesMaster) {
    NullAudio audio;
    const engine::ClipId clip = audio.AddClip(Silence(1));
    const int sfx = audio.AddGroup();
    const int music = audio.AddGroup();
    const auto sources = audio.AddSources(sfx, 2);
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_TRUE(audio.Play(sources[0], clip, 0.5f, 1, false));
    EXPECT_FLOAT_EQ(audio.SourceGain(sources[0]), 0.5f);

    audio.SetGroupLevel(sfx, -6.0206f);
    // Volume 0.5 times a group gain of 0.5 gives 0.25.
    EXPECT_NEAR(audio.SourceGain(sources[0]), 0.25f, 1e-4f);
    audio.SetMasterLevel(-80);
    // Compared exactly: the bottom of the range has to mute fully, not leave a gain of 0.0001.
    EXPECT_EQ(audio.SourceGain(sources[0]), 0.f);
    audio.SetMasterLevel(0);
    // Routed to another group, the source takes that group's level.
    audio.RouteSource(sources[0], music);
    EXPECT_EQ(audio.SourceGroup(sources[0]), music);
    EXPECT_FLOAT_EQ(audio.SourceGain(sources[0]), 0.5f);
    // Volume is held within [0, 1].
    ASSERT_TRUE(audio.Play(sources[1], clip, 3.f, 1, false));
    // This source is still in the first group, at about -6 dB. Volume 3 is held to 1, and 1 x 0.5
    // gives 0.5; unheld it would be 1.5.
    EXPECT_NEAR(audio.SourceGain(sources[1]), 0.5f, 1e-4f);
}

TEST(NullAudio, OneShotsEndAfterTheirPitchedLengthLoopsPlayUntilStopped) {
    NullAudio audio;
    const engine::ClipId clip = audio.AddClip(Silence(0.5));
    const auto s = audio.AddSources(audio.AddGroup(), 3);
    ASSERT_TRUE(audio.Play(s[0], clip, 1, 1, false));
    ASSERT_TRUE(audio.Play(s[1], clip, 1, 2, false));  // twice as fast: a quarter second
    ASSERT_TRUE(audio.Play(s[2], clip, 1, 1, true));
    // After 0.3 s the half-second clip has 0.2 s left, while the one at double pitch ended at 0.25
    // s.
    audio.Advance(0.3);
    EXPECT_TRUE(audio.IsPlaying(s[0]));
    EXPECT_FALSE(audio.IsPlaying(s[1]));
    audio.Advance(0.3);
    EXPECT_FALSE(audio.IsPlaying(s[0]));
    audio.Advance(100);
    EXPECT_TRUE(audio.IsPlaying(s[2]));
    audio.Stop(s[2]);
    EXPECT_FALSE(audio.IsPlaying(s[2]));
    // The count is of starts, not of passes through the loop, so it is still 1 after 100 s of
    // looping.
    EXPECT_EQ(audio.State(s[2]).plays, 1);
}

TEST(NullAudio, RefusesUnknownSourcesClipsAndPitchesWithALogLine) {
    NullAudio audio;
    const engine::ClipId clip = audio.AddClip(Silence(0.1));
    const auto s = audio.AddSources(audio.AddGroup(), 1);
    // Capturing starts after the setup, so the count below covers just the refused calls.
    LogCapture log;
    EXPECT_FALSE(audio.Play(5, clip, 1, 1, false));
    EXPECT_FALSE(audio.Play(s[0], 7, 1, 1, false));
    EXPECT_FALSE(audio.Play(s[0], engine::NoClip, 1, 1, false));
    EXPECT_FALSE(audio.Play(s[0], clip, 1, 0, false));
    EXPECT_FALSE(audio.Play(s[0], clip, 1, NAN, false));
    // Group 9 was never added; a request for zero sources is refused as well.
    EXPECT_TRUE(audio.AddSources(9, 2).empty());
    EXPECT_TRUE(audio.AddSources(0, 0).empty());
    // Five refused Play calls and two refused AddSources calls, one line each.
    EXPECT_EQ(log.lines.size(), 7u);
    EXPECT_FALSE(audio.IsPlaying(s[0]));
    // Asking about an unknown source answers false, so callers can ask without checking the id
    // first.
    EXPECT_FALSE(audio.IsPlaying(-1));
    // A pitch out of range plays at the nearest allowed one.
    ASSERT_TRUE(audio.Play(s[0], clip, 1, 100, false));
    // A pitch that is too high is clamped, unlike zero and NaN above, which are refused.
    EXPECT_EQ(audio.State(s[0]).pitch, engine::AudioBackend::MaxPitch);
}

TEST(AudioMixer, ExposesMasterAndGroupsByName) {
    NullAudio audio;
    AudioMixer mixer(audio);
    const int sfx = mixer.AddGroup("Sfx");
    const int music = mixer.AddGroup("Music");
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.FindGroup("Voices"), -1);

    // "Master" can be set without an AddGroup call and goes to the master level instead of to a
    // group.
    EXPECT_TRUE(mixer.SetFloat("Master", -80));
    EXPECT_EQ(audio.MasterLevel(), -80.f);
    EXPECT_TRUE(mixer.SetFloat("Sfx", -12));
    EXPECT_EQ(audio.GroupLevel(sfx), -12.f);
    // Setting one group leaves the other at its starting level of 0 dB.
    EXPECT_EQ(audio.GroupLevel(music), 0.f);
    EXPECT_EQ(mixer.GetFloat("Sfx"), -12.f);
    EXPECT_EQ(mixer.GetFloat("Master"), -80.f);

    EXPECT_FALSE(mixer.SetFloat("Voices", -3));
    // An unknown name gives an empty result, so it can't be mistaken for a level of 0 dB.
    EXPECT_FALSE(mixer.GetFloat("Voices"));
}

TEST(AudioSource, PlaysItsFieldsOnItsBackendSource) {
    NullAudio audio;
    const engine::ClipId clip = audio.AddClip(Silence(1));
    const int group = audio.AddGroup();
    AudioSource source(audio, audio.AddSources(group, 1)[0]);
    source.clip = clip;
    source.volume = 0.25f;
    source.pitch = 0.5f;
    source.loop = true;
    // Play hands the current fields to the backend, so they are set before it is called.
    ASSERT_TRUE(source.Play());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio.State(source.id()).pitch, 0.5f);
    EXPECT_TRUE(audio.State(source.id()).loop);
    EXPECT_FLOAT_EQ(audio.SourceGain(source.id()), 0.25f);
    EXPECT_EQ(source.group(), group);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}
