/*
 * Drives the SoundController over the null audio backend and checks what the backend ends up
 * playing. A sound id splits into category and item, the category's player takes a free source
 * from its fixed pool, and that source plays through a mixer group whose level combines with the
 * master level. Many tests read both sides, the controller's fields and the backend's state for a
 * source id. SoundScene holds scene, data and backend, and a change to data or services has to
 * come before Controller() is called. The last tests go through SoundEvent and SoundExtensions.
 */
#include "presentation/SoundController.h"

#include <gtest/gtest.h>

#include <set>

#include "SoundTestSupport.h"
#include "presentation/SoundEvent.h"
#include "support/LogCapture.h"

using namespace sound_test;
using Korvel::Client::Sound::SoundEvent;
using Korvel::Client::Sound::SoundExtensions;
using Ids::Music;
using Ids::Sfx;

TEST(SoundIds, AreCategoryTimesAThousandPlusPosition) {
    EXPECT_EQ(static_cast<int>(Sfx::None), 0);
    EXPECT_EQ(static_cast<int>(Sfx::Button), 7);
    EXPECT_EQ(static_cast<int>(Sfx::Slashing_Attack), 16);
    EXPECT_EQ(static_cast<int>(Sfx::Win), 22);
    EXPECT_EQ(static_cast<int>(Sfx::Scream), 28);
    EXPECT_EQ(static_cast<int>(Music::None), 1000);
    EXPECT_EQ(Ids::SoundName(7), "Button");
    EXPECT_EQ(Ids::SoundName(28), "Scream");
    EXPECT_EQ(Ids::SoundName(1000), "None");
    // These lie just outside the valid runs, which are 0 to 28 for effects and 1000 alone for
    // music; 2000 would open a third category.
    for (int bad : {-1, 29, 999, 1001, 2000}) EXPECT_EQ(Ids::SoundName(bad), "") << bad;
}

TEST(SoundController, BuildsOnePlayerOfMaxPlaySourcesPerCategoryUnderItsObject) {
    SoundScene s;
    SoundController& c = s.Controller();
    // An assertion, because the loop reads players[0] and players[1].
    ASSERT_EQ(c.players.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& p = c.players[size_t(i)];
        EXPECT_EQ(p.name, Ids::CategoryName(i));
        EXPECT_EQ(p.category, i);
        EXPECT_EQ(p.audioSources.size(), 20u);
        // Groups are paired with categories by name. Each source has to be attached to its
        // player's group, or the category's level would not reach it.
        EXPECT_EQ(p.mixer, c.mainMixer->FindGroup(Ids::CategoryName(i)));
        for (const auto& source : p.audioSources) EXPECT_EQ(source.group(), p.mixer);
        ASSERT_TRUE(p.gameObject);
        EXPECT_EQ(p.gameObject->name(), Ids::CategoryName(i));
        EXPECT_EQ(p.gameObject->parent(), &c.gameObject());
    }
    // Two categories of 20 sources, created before anything is played.
    EXPECT_EQ(s.audio.sourceCount(), 40);
}

TEST(SoundController, PlaySplitsTheIdAndStartsTheSoundOnAFreeSource) {
    SoundScene s;
    SoundController& c = s.Controller();
    c.Play(Sfx::Button);
    // 7 / 1000 is 0 and 7 % 1000 is 7; the 1000 played further down splits into 1 and 0.
    EXPECT_EQ(c.indexCategory, 0);
    EXPECT_EQ(c.indexItem, 7);
    // audioSource points at the source the latest Play used, which is how the tests find the sound
    // they have just started.
    ASSERT_TRUE(c.players[0].audioSource);
    EXPECT_EQ(c.players[0].audioSource->name, "Button");
    EXPECT_FALSE(c.players[0].audioSource->loop);
    EXPECT_EQ(s.Playing(c, 0, "Button"), 1);

    c.Play(1000);
    EXPECT_EQ(c.indexCategory, 1);
    EXPECT_EQ(c.indexItem, 0);
    EXPECT_EQ(s.Playing(c, 1, "None"), 1);
    // Checked on the source and on the backend: a flag that got no further than the source would
    // let the music end after one pass.
    EXPECT_TRUE(c.players[1].audioSource->loop);
    EXPECT_TRUE(s.audio.State(c.players[1].audioSource->id()).loop);
}

TEST(SoundController, PitchArgumentOrTheSoundsOwnAndItsVolume) {
    SoundScene s;
    SoundController& c = s.Controller();
    struct Case {
        float argument;
        float played;
    };
    // An argument of -1 selects the pitch stored with the sound, 1.5 here, while the positive
    // arguments replace it. The volume stays 0.5 in each case.
    for (const Case k : {Case{-1, 1.5f}, Case{2, 2}, Case{0.75f, 0.75f}}) {
        c.Play(static_cast<int>(Sfx::LvlUp), k.argument);
        // Fetched anew in each round: the earlier copies still play, so the next one lands on
        // another source.
        const engine::AudioSource* source = c.players[0].audioSource;
        EXPECT_EQ(s.audio.State(source->id()).pitch, k.played) << k.argument;
        EXPECT_FLOAT_EQ(s.audio.SourceGain(source->id()), 0.5f);
    }
    // Leaving the argument out has to give the same pitch as -1.
    c.Play(Sfx::LvlUp);
    EXPECT_EQ(s.audio.State(c.players[0].audioSource->id()).pitch, 1.5f);
}

TEST(SoundController, ASoundWithThreeClipsUsesAllThree) {
    SoundScene s;
    SoundController& c = s.Controller();
    const auto& clips = s.data->categories[0].sounds[size_t(Sfx::Coin_Drop)].clips;
    std::set<engine::ClipId> used;
    // Sixty rounds give a clip choice made by chance enough tries: with equal odds, missing one of
    // three clips has a chance of about 3 * (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        c.Play(Sfx::Coin_Drop);
        used.insert(s.audio.State(c.players[0].audioSource->id()).clip);
        // Frees the source again. Otherwise the pool of 20 would be full after 20 rounds, later
        // plays would be dropped and audioSource would no longer show a new choice.
        c.Stop(Sfx::Coin_Drop);
    }
    EXPECT_EQ(used, std::set<engine::ClipId>(clips.begin(), clips.end()));
}

// The effects category has 20 sources: while 20 effects play, a 21st is dropped; the
// music category has sources of its own, and a source that finished is free again.
TEST(SoundController, The21stOverlappingEffectIsDropped) {
    SoundScene s;
    SoundController& c = s.Controller();
    // Odd rounds play Button and even ones Coin_Drop, ten of each, which fills the pool.
    for (int i = 0; i < 20; ++i) c.Play(i % 2 ? Sfx::Button : Sfx::Coin_Drop);
    EXPECT_EQ(s.PlayingIn(c, 0), 20);
    int startsBefore = 0;
    // plays counts the starts on a source. An equal sum afterwards shows that the 21st request did
    // not take over a busy source; the number of playing sources would be 20 either way.
    for (const auto& src : c.players[0].audioSources) startsBefore += s.audio.State(src.id()).plays;

    c.Play(Sfx::Win);
    EXPECT_EQ(s.Playing(c, 0, "Win"), 0);
    int startsAfter = 0;
    for (const auto& src : c.players[0].audioSources) startsAfter += s.audio.State(src.id()).plays;
    EXPECT_EQ(startsAfter, startsBefore) << "no playing effect was cut off";
    EXPECT_EQ(s.Playing(c, 0, "Button"), 10);

    c.Play(Music::None);
    EXPECT_EQ(s.PlayingIn(c, 1), 1);

    s.audio.Advance(0.6);  // the half-second effects are over; the music loops on
    EXPECT_EQ(s.PlayingIn(c, 0), 0);
    c.Play(Sfx::Win);
    EXPECT_EQ(s.Playing(c, 0, "Win"), 1);
    EXPECT_EQ(s.PlayingIn(c, 1), 1);
}

TEST(SoundController, StopEndsEveryCopyOfALoopingSoundAndNothingElse) {
    SoundScene s;
    SoundController& c = s.Controller();
    // The copies sit on separate sources, so a stop by id has to go through the whole pool and not
    // just the latest source.
    for (int i = 0; i < 3; ++i) c.Play(Sfx::Ambient_6);
    c.Play(Sfx::Ambient_1_5);
    c.Play(Sfx::Button);
    c.Play(Music::None);
    // Long enough for a one-shot such as Button to end, so what still plays afterwards must be
    // looping.
    s.audio.Advance(100);
    EXPECT_EQ(s.Playing(c, 0, "Ambient_6"), 3);

    c.Stop(Sfx::Ambient_6);
    EXPECT_EQ(s.Playing(c, 0, "Ambient_6"), 0);
    EXPECT_EQ(s.Playing(c, 0, "Ambient_1_5"), 1);
    EXPECT_EQ(s.Playing(c, 1, "None"), 1) << "the music's \"None\" is another category's sound";

    c.Stop(Music::None);
    EXPECT_EQ(s.PlayingIn(c, 1), 0);
    EXPECT_EQ(s.Playing(c, 0, "Ambient_1_5"), 1);
}

TEST(SoundController, MasterLevelIsVolumeTimes80Minus80Decibels) {
    SoundScene s;
    SoundController& c = s.Controller();
    c.Play(Sfx::Button);
    // The same source is read throughout, so the changes in gain come from the mixer level alone.
    const int source = c.players[0].audioSource->id();
    LogCapture log;

    c.MuteMasterMixer();
    // A volume of 0 gives -80, 1 gives 0 and 0.5 gives -40. As a plain gain -80 dB would be
    // 0.0001, yet exact silence is expected at the bottom of the range.
    EXPECT_EQ(c.mainMixer->GetFloat("Master"), -80.f);
    EXPECT_EQ(s.audio.SourceGain(source), 0.f);
    EXPECT_TRUE(log.Has("Set Volume_-80"));

    c.UnMuteMasterMixer();
    EXPECT_EQ(c.mainMixer->GetFloat("Master"), 0.f);
    EXPECT_EQ(s.audio.SourceGain(source), 1.f);
    EXPECT_TRUE(log.Has("Set Volume_0"));

    c.SetVolumeMaster(0.5f);
    EXPECT_EQ(c.mainMixer->GetFloat("Master"), -40.f);
    EXPECT_TRUE(log.Has("Set Volume_-40"));
    // 10^(-40 / 20) = 0.01.
    EXPECT_NEAR(s.audio.SourceGain(source), 0.01f, 1e-4f);
}

TEST(SoundController, CategoryLevelsAndRouting) {
    SoundScene s;
    SoundController& c = s.Controller();
    const int sfx = c.mainMixer->FindGroup("Sfx");
    const int music = c.mainMixer->FindGroup("Music");

    // Takes decibels directly, not the 0 to 1 that SetVolumeMaster takes.
    c.SetVolumeCategoryMixer(0, -20.f);
    EXPECT_EQ(c.mainMixer->GetFloat("Sfx"), -20.f);
    EXPECT_EQ(c.mainMixer->GetFloat("Music"), 0.f);
    c.MuteCategoryMixer(1);
    EXPECT_EQ(c.mainMixer->GetFloat("Music"), -80.f);
    c.UnMuteCategoryMixer(1);
    EXPECT_EQ(c.mainMixer->GetFloat("Music"), 0.f);

    // Effects routed to the music group follow the music level.
    c.SetMixer(0, music);
    EXPECT_EQ(c.players[0].mixer, music);
    c.Play(Sfx::Button);
    const int source = c.players[0].audioSource->id();
    EXPECT_EQ(s.audio.SourceGroup(source), music);
    // The mute acts on the mixer group, so it also silences an effect that is routed there.
    c.MuteCategoryMixer(1);
    EXPECT_EQ(s.audio.SourceGain(source), 0.f);
    // The source is already playing, so a new route has to reach running sources and not just
    // later plays. -20 dB is a gain of 10^(-20 / 20) = 0.1.
    c.SetMixer(0, sfx);
    EXPECT_NEAR(s.audio.SourceGain(source), 0.1f, 1e-4f);  // back under the Sfx level of -20 dB

    LogCapture log;
    // An unknown group, then two categories beyond 0 and 1. Each call logs one error and leaves
    // the routing as it was.
    c.SetMixer(0, 99);
    c.SetMixer(5, sfx);
    c.SetVolumeCategoryMixer(2, 0);
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(c.players[0].mixer, sfx);
}

TEST(SoundController, BadIdsAreLoggedOnceAndSkipped) {
    SoundScene s;
    SoundController& c = s.Controller();
    LogCapture log;
    // Three rounds of Play and Stop on six ids make 36 calls but six errors, so reported ids are
    // remembered one by one. -1 is the tricky one: C++ division gives category 0 with remainder
    // -1, and a check of the category alone would let it through. 5007 has a remainder that is
    // valid for effects, but there is no category 5.
    for (int round = 0; round < 3; ++round)
        for (int id : {-1, -1000, 29, 1001, 2000, 5007}) {
            c.Play(id);
            c.Stop(id);
        }
    EXPECT_EQ(log.errors.size(), 6u);
    EXPECT_TRUE(log.HasError("SoundController: no sound with id 29"));
    EXPECT_TRUE(log.HasError("SoundController: no sound with id -1"));
    EXPECT_EQ(s.PlayingIn(c, 0) + s.PlayingIn(c, 1), 0);

    // The "None" effect has no clip: it plays nothing and is no error.
    c.Play(Sfx::None);
    EXPECT_EQ(s.PlayingIn(c, 0), 0);
    EXPECT_EQ(log.errors.size(), 6u);
}

TEST(SoundController, WithoutBackendOrDataItLogsOnceAndStaysSilent) {
    for (bool withBackend : {false, true}) {
        SCOPED_TRACE(withBackend);
        SoundScene s;
        // The service has to be taken away before the controller is built. In the other round the
        // component is added by hand, which leaves it without data.
        if (!withBackend) s.scene.SetService<engine::AudioBackend>(nullptr);
        // Opened ahead of the controller, so that an error logged during its creation is counted
        // too.
        LogCapture log;
        SoundController& c = withBackend ? s.scene.CreateObject("S").AddComponent<SoundController>()
                                         : s.Controller();
        c.Play(Sfx::Button);
        c.Stop(Sfx::Button);
        c.MuteMasterMixer();
        c.SetMixer(0, 0);
        // The four calls add no errors of their own. In the second round the missing data is the
        // only complaint, so the first round's controller no longer holds the singleton place.
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.HasError(withBackend ? "SoundController: no sound data" : "SoundController: no audio backend"));
        EXPECT_EQ(s.audio.sourceCount(), 0);
    }
}

TEST(SoundController, ASecondControllerRemovesItselfAndTheFirstKeepsPlaying) {
    SoundScene s;
    SoundController& first = s.Controller();
    LogCapture log;
    // Refused while it is being added, so it builds no players and takes no sources. The reference
    // is read before any frame runs.
    SoundController& second = s.Controller();
    EXPECT_TRUE(log.HasError("[Singleton] trying to instantiate a second instance of singleton class."));
    EXPECT_TRUE(second.players.empty());
    EXPECT_EQ(s.audio.sourceCount(), 40);
    EXPECT_EQ(SoundController::Instance(), &first);
    first.Play(Sfx::Button);
    EXPECT_EQ(s.Playing(first, 0, "Button"), 1);
}

// In a headless run the controller moves the null backend's clock on each frame.
TEST(SoundController, FramesEndOneShotsOnTheNullBackend) {
    SoundScene s;
    SoundController& c = s.Controller();
    c.Play(Sfx::Button);
    c.Play(Sfx::Ambient_6);
    // 20 frames of 0.05 s make one second, past the half second that Button lasts, while Ambient_6
    // loops.
    for (int i = 0; i < 20; ++i) s.scene.Step(0.05f);
    EXPECT_EQ(s.Playing(c, 0, "Button"), 0);
    EXPECT_EQ(s.Playing(c, 0, "Ambient_6"), 1);
}

TEST(SoundEvent, PlaysItsSoundThroughTheController) {
    SoundScene s;
    SoundController& c = s.Controller();
    auto& event = s.scene.CreateObject("Button").AddComponent<SoundEvent>();
    event.sfx = static_cast<int>(Sfx::Equip);
    event.PlaySound();
    EXPECT_EQ(s.Playing(c, 0, "Equip"), 1);

    // No controller is handed over; the calls have to find the live one themselves.
    SoundExtensions::Play(Sfx::Coin_Gaint);
    SoundExtensions::Play(Music::None);
    EXPECT_EQ(s.Playing(c, 0, "Coin_Gaint"), 1);
    EXPECT_EQ(s.Playing(c, 1, "None"), 1);
}

TEST(SoundEvent, WithoutAControllerWarnsAndDoesNothing) {
    // Controller() is not called here, so there is nothing to play through.
    SoundScene s;
    auto& event = s.scene.CreateObject("Button").AddComponent<SoundEvent>();
    LogCapture log;
    event.PlaySound();
    SoundExtensions::Play(Sfx::Win);
    // One line per attempt: this warning is repeated, unlike the controller's own errors.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Has("Sound: no SoundController to play sound 22"));
}
