#pragma once
#include <memory>

#include "platform/audio/NullAudio.h"
#include "platform/core/Scene.h"
#include "presentation/SoundController.h"
#include "presentation/SoundData.h"
#include "presentation/SoundIds.h"

namespace sound_test {

namespace Ids = Korvel::SpecialData::Sound;
using Korvel::Client::Sound::SoundController;
using Korvel::Client::Sound::SoundData;

inline engine::Pcm Silence(double seconds) {
    engine::Pcm pcm;
    pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), 0);
    return pcm;
}

// A scene with the null backend as its audio service and a sound asset of every id, each
// with one half-second clip, except: Coin_Drop has three clips, LvlUp a pitch of 1.5 and a
// volume of 0.5, the ambiences and the music loop, and None has no clip.
struct SoundScene {
    engine::Scene scene;
    engine::NullAudio audio;
    std::shared_ptr<SoundData> data = std::make_shared<SoundData>();

    SoundScene() {
        scene.MakeCurrent();
        scene.SetService<engine::AudioBackend>(&audio);
        for (int c = 0; c < Ids::CategoryCount; ++c) {
            SoundController::SoundCategory category;
            category.name = category.mixer = std::string(Ids::CategoryName(c));
            for (int i = 0; i < Ids::CategorySize(c); ++i) {
                SoundController::Sound s;
                s.name = std::string(Ids::SoundName(c * Ids::IdsPerCategory + i));
                if (i > 0 || c > 0) s.clips.push_back(audio.AddClip(Silence(0.5)));
                category.sounds.push_back(std::move(s));
            }
            data->categories.push_back(std::move(category));
        }
        auto& sfx = data->categories[0].sounds;
        for (int k = 0; k < 2; ++k)
            sfx[size_t(Ids::Sfx::Coin_Drop)].clips.push_back(audio.AddClip(Silence(0.5)));
        sfx[size_t(Ids::Sfx::LvlUp)].pitch = 1.5f;
        sfx[size_t(Ids::Sfx::LvlUp)].volume = 0.5f;
        sfx[size_t(Ids::Sfx::Ambient_1_5)].loop = true;
        sfx[size_t(Ids::Sfx::Ambient_6)].loop = true;
        data->categories[1].sounds[0].loop = true;
    }

    SoundController& Controller() {
        return scene.CreateObject("SoundController").AddComponent<SoundController>(data);
    }

    // How many sources of a category play the named sound.
    int Playing(const SoundController& c, int category, const std::string& name) const {
        int n = 0;
        for (const engine::AudioSource& s : c.players[size_t(category)].audioSources)
            n += s.IsPlaying() && s.name == name;
        return n;
    }
    int PlayingIn(const SoundController& c, int category) const {
        int n = 0;
        for (const engine::AudioSource& s : c.players[size_t(category)].audioSources) n += s.IsPlaying();
        return n;
    }
};

}  // namespace sound_test
