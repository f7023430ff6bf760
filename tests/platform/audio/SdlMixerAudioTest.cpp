/*
 * Checks the backend that plays through SDL_mixer by asking the library itself about channels,
 * groups, volumes and chunks. A source id is the number of a mixer channel and a group id is the
 * library's group tag, so the ids can go straight into Mix_ calls. The audio device is held by the
 * object that Open returns and is given back when that object is destroyed, so each test opens its
 * own.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/Synth.h"
#include "support/LogCapture.h"

using engine::SdlMixerAudio;

namespace {

engine::Pcm Tone() {
    std::string error;
    auto pcm = engine::Synth().Render(R"({"layers":[{"freq":440,"duration":0.5}]})", error);
    // A failed render gives an empty Pcm, because reading an empty optional would be undefined.
    return pcm ? *pcm : engine::Pcm{};
}

}  // namespace

// Runs on SDL's dummy audio driver (the tests' main selects it).
TEST(SdlMixerAudio, GroupsChannelsPlaysStopsAndSetsChannelVolumes) {
    auto audio = SdlMixerAudio::Open();
    ASSERT_TRUE(audio);
    const engine::ClipId clip = audio->AddClip(Tone());
    ASSERT_NE(clip, engine::NoClip);
    const int sfx = audio->AddGroup();
    const int music = audio->AddGroup();
    const auto a = audio->AddSources(sfx, 20);
    const auto b = audio->AddSources(music, 20);
    ASSERT_EQ(a.size(), 20u);
    // The first group took channels 0 to 19, so the second starts at 20.
    ASSERT_EQ(b.front(), 20);
    // With -1 the call changes nothing and returns the number of channels.
    EXPECT_EQ(Mix_AllocateChannels(-1), 40);
    EXPECT_EQ(Mix_GroupCount(sfx), 20);
    EXPECT_EQ(Mix_GroupCount(music), 20);

    ASSERT_TRUE(audio->Play(a[3], clip, 0.5f, 1, true));
    EXPECT_TRUE(audio->IsPlaying(a[3]));
    EXPECT_FALSE(audio->IsPlaying(a[4]));
    // A volume of -1 only asks. The scale ends at 128, so half volume is 64.
    EXPECT_EQ(Mix_Volume(a[3], -1), MIX_MAX_VOLUME / 2);
    audio->SetMasterLevel(-80);
    EXPECT_EQ(Mix_Volume(a[3], -1), 0);
    audio->SetMasterLevel(0);
    audio->SetGroupLevel(sfx, -6.0206f);
    // 128 x 0.5 for the source x 0.5 for the group is 32. The level reaches a channel that is
    // already playing, without a new Play.
    EXPECT_EQ(Mix_Volume(a[3], -1), 32);
    audio->Stop(a[3]);
    EXPECT_FALSE(audio->IsPlaying(a[3]));

    // Re-routing moves the channel to the other group's tag.
    audio->RouteSource(a[0], music);
    EXPECT_EQ(Mix_GroupCount(music), 21);
}

TEST(SdlMixerAudio, PitchPlaysAResampledCopyMadeOncePerClipAndPitch) {
    auto audio = SdlMixerAudio::Open();
    ASSERT_TRUE(audio);
    const engine::ClipId clip = audio->AddClip(Tone());
    const auto s = audio->AddSources(audio->AddGroup(), 3);
    ASSERT_TRUE(audio->Play(s[0], clip, 1, 1, false));
    // At pitch 1 the clip itself is played.
    EXPECT_EQ(audio->pitchedCopies(), 0u);
    ASSERT_TRUE(audio->Play(s[1], clip, 1, 1.5f, false));
    ASSERT_TRUE(audio->Play(s[2], clip, 1, 1.5f, false));
    // The second source at pitch 1.5 reuses the copy made for the first.
    EXPECT_EQ(audio->pitchedCopies(), 1u);
    EXPECT_TRUE(audio->IsPlaying(s[2]));
    // A pitch-1.5 copy lasts two thirds as long.
    Mix_Chunk* playing = Mix_GetChunk(s[2]);
    ASSERT_TRUE(playing);
    // alen is a length in bytes; both chunks have the same format, so the ratio is that of their
    // durations.
    EXPECT_NEAR(double(playing->alen) / double(Mix_GetChunk(s[0])->alen), 1 / 1.5, 0.01);
}

TEST(SdlMixerAudio, OnlyOneDeviceIsOpenAtATime) {
    auto first = SdlMixerAudio::Open();
    ASSERT_TRUE(first);
    LogCapture log;
    EXPECT_FALSE(SdlMixerAudio::Open());
    EXPECT_TRUE(log.HasError("Audio: the audio device is already open"));
    // Destroying the first backend closes the device, which lets the next Open succeed.
    first.reset();
    EXPECT_TRUE(SdlMixerAudio::Open());
}
