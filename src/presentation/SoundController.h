#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundIds.h"

namespace Korvel::Client::Sound {

struct SoundData;

/// Plays every sound effect and the music by sound id (category * 1000 + position).
/// Each category owns `maxPlay` sources, made at creation and reused, routed to the
/// category's mixer group; a play that finds them all busy is dropped.
///
/// The backend is the scene's `engine::AudioBackend` service (a sound card or the null
/// backend); `Data` is set before the controller is created (inside the scene's
/// construction scope) and its clips must belong to that backend. Without either, the
/// controller logs an error once and stays silent. Bad ids are logged once each and skipped.
class SoundController : public Korvel::Helper::Singleton::Singleton<SoundController> {
public:
    struct Sound {
        std::string name;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        std::vector<engine::ClipId> clips;  // one is chosen at random each time it plays
    };
    struct SoundCategory {
        std::string name;   // also the name of the category's exposed level on the mixer
        std::string mixer;  // the mixer group its sources are routed to
        std::vector<Sound> sounds;
    };
    struct AudioPlayer {
        std::string name;  // the category's
        int mixer = -1;    // mixer group id
        int category = 0;
        std::vector<engine::AudioSource> audioSources;
        engine::Ref<engine::GameObject> gameObject;  // holds the sources, under the controller
        engine::AudioSource* audioSource = nullptr;  // the source used last
    };

    /// The mixer, made at creation over the backend: "Master" and a level per group.
    std::optional<engine::AudioMixer> mainMixer;
    std::shared_ptr<const SoundData> Data;
    std::vector<AudioPlayer> players;  // one per category, in category order
    int indexCategory = 0;             // the parts of the last id played
    int indexItem = 0;

    SoundController() = default;
    explicit SoundController(std::shared_ptr<const SoundData> data) : Data(std::move(data)) {}

    void Awake() override;
    /// Moves the backend's clock on (the null backend ends one-shots by it).
    void Update() override;

    /// Plays a sound at its own pitch.
    void Play(int _index) { Play(_index, -1.f); }
    template <class Id>
    requires std::is_enum_v<Id>
    void Play(Id _index) { Play(static_cast<int>(_index), -1.f); }
    /// `_pitch` -1 means the sound's own pitch.
    void Play(int _index, float _pitch);
    /// Stops every playing source of the category that plays this sound.
    void Stop(int _index);
    template <class Id>
    requires std::is_enum_v<Id>
    void Stop(Id _index) { Stop(static_cast<int>(_index)); }
    /// Routes a category's sources to another mixer group (a group id of `mainMixer`).
    void SetMixer(int _category, int _mixer);
    /// 0 (silent) to 1 (full): the "Master" level becomes _volume * 80 - 80 decibels.
    void SetVolumeMaster(float _volume);
    void MuteMasterMixer() { SetVolumeMaster(0); }
    void UnMuteMasterMixer() { SetVolumeMaster(1); }
    /// Sets the category's exposed level (named after the category) to `_volume`, taken
    /// as it is: a level in decibels, 0 full, -80 silent.
    void SetVolumeCategoryMixer(int _category, float _volume);
    /// The category's level to silent (-80 dB) and back to full (0 dB).
    void MuteCategoryMixer(int _category) { SetVolumeCategoryMixer(_category, -80.f); }
    void UnMuteCategoryMixer(int _category) { SetVolumeCategoryMixer(_category, 0.f); }

private:
    const Sound* Find(int id);
    bool Ready();

    engine::AudioBackend* backend_ = nullptr;
    bool reportedNotReady_ = false;
    std::set<int> reported_;  // ids already logged as unknown
};

}  // namespace Korvel::Client::Sound
