/*
 * Plays sounds through a fixed pool of sources per category. Awake builds the mixer and one player
 * per category, in the order of the sound data, so a category number indexes both lists. Play and
 * Stop go through Find, which turns an id into a sound or logs it, and the calls that change
 * routing or levels check Ready first. Update only passes time to the backend.
 */
#include "presentation/SoundController.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/SoundData.h"

namespace Korvel::Client::Sound {

using engine::Log;
namespace Ids = Korvel::SpecialData::Sound;

void SoundController::Awake() {
    scene().DontDestroyOnLoad(gameObject());
    backend_ = scene().Service<engine::AudioBackend>();
    if (!backend_ || !Data) {
        Log::Error(!backend_ ? "SoundController: no audio backend" : "SoundController: no sound data");
        reportedNotReady_ = true;
        // Cleared even when only the data is missing, so Update does nothing. The mixer stays
        // unset, which keeps Ready false, and the flag set above prevents a second message.
        backend_ = nullptr;
        return;
    }
    mainMixer.emplace(*backend_);
    for (size_t i = 0; i < Data->categories.size(); ++i) {
        const SoundCategory& c = Data->categories[i];
        AudioPlayer player;
        player.name = c.name;
        // Looking the group up first lets categories that name the same mixer group share it.
        player.mixer = mainMixer->FindGroup(c.mixer);
        if (player.mixer < 0) player.mixer = mainMixer->AddGroup(c.mixer);
        player.category = static_cast<int>(i);
        player.gameObject = gameObject().CreateChild(c.name);
        for (int id : backend_->AddSources(player.mixer, Data->maxPlay)) player.audioSources.emplace_back(*backend_, id);
        players.push_back(std::move(player));
    }
}

void SoundController::Update() {
    if (backend_) backend_->Advance(time().unscaledDeltaTime);
}

bool SoundController::Ready() {
    if (mainMixer && Data) return true;
    if (!reportedNotReady_) Log::Error("SoundController: not set up");
    reportedNotReady_ = true;
    return false;
}

const SoundController::Sound* SoundController::Find(int id) {
    if (!Ready()) return nullptr;
    // Id 1002 gives category 1, position 2. Division rounds toward zero, so -5 would give category
    // 0; the test for a negative id below has to come before any indexing.
    const int category = id / Ids::IdsPerCategory;
    const int position = id % Ids::IdsPerCategory;
    // Data may have been replaced since the players were built: both must hold the id.
    if (id >= 0 && category < static_cast<int>(std::min(players.size(), Data->categories.size())) &&
        position < static_cast<int>(Data->categories[static_cast<size_t>(category)].sounds.size()))
        return &Data->categories[static_cast<size_t>(category)].sounds[static_cast<size_t>(position)];
    // insert reports whether the id is new, so a bad id requested every frame is logged once.
    if (reported_.insert(id).second) Log::Error("SoundController: no sound with id " + std::to_string(id));
    return nullptr;
}

void SoundController::Play(int _index, float _pitch) {
    // Set before the lookup, so these hold the parts of the requested id even when nothing plays.
    indexCategory = _index / Ids::IdsPerCategory;
    indexItem = _index % Ids::IdsPerCategory;
    const Sound* sound = Find(_index);
    if (!sound || sound->clips.empty()) return;
    AudioPlayer& player = players[static_cast<size_t>(indexCategory)];
    engine::AudioSource* source = nullptr;
    for (engine::AudioSource& s : player.audioSources)
        if (!s.IsPlaying()) {
            source = &s;
            break;
        }
    if (!source) return;  // every source of the category is busy: the sound is dropped
    source->name = sound->name;
    source->volume = sound->volume;
    source->pitch = _pitch == -1.f ? sound->pitch : _pitch;
    source->clip = sound->clips[static_cast<size_t>(random().Range(0, static_cast<int>(sound->clips.size())))];
    source->loop = sound->loop;
    // Points into the player's own vector, so it stays valid only while `audioSources` is not
    // resized.
    player.audioSource = source;
    source->Play();
}

void SoundController::Stop(int _index) {
    const Sound* sound = Find(_index);
    if (!sound) return;
    // Sources remember the sound's name, not its id, so the match is by name within the category.
    for (engine::AudioSource& s : players[static_cast<size_t>(_index / Ids::IdsPerCategory)].audioSources)
        if (s.name == sound->name) s.Stop();
}

void SoundController::SetMixer(int _category, int _mixer) {
    if (!Ready()) return;
    // `backend_` can be used here because Ready needs the mixer, which Awake makes only once a
    // backend is found.
    if (_category < 0 || _category >= static_cast<int>(players.size()) || _mixer < 0 || _mixer >= backend_->groupCount()) {
        Log::Error("SoundController: cannot route category " + std::to_string(_category) + " to mixer group " +
                   std::to_string(_mixer));
        return;
    }
    AudioPlayer& player = players[static_cast<size_t>(_category)];
    player.mixer = _mixer;
    for (engine::AudioSource& s : player.audioSources) s.SetGroup(_mixer);
}

void SoundController::SetVolumeMaster(float _volume) {
    // 1 gives 0 dB, 0.5 gives -40 and 0 gives -80. The value is not clamped, so callers must keep
    // to 0 to 1.
    const float level = _volume * 80.f - 80.f;
    std::ostringstream line;
    line << "Set Volume_" << level;
    Log::Info(line.str());
    if (Ready()) mainMixer->SetFloat("Master", level);
}

void SoundController::SetVolumeCategoryMixer(int _category, float _volume) {
    // Must come first: the code below reads `Data` and `mainMixer` without testing them again.
    if (!Ready()) return;
    if (_category < 0 || _category >= static_cast<int>(players.size())) {
        Log::Error("SoundController: no sound category " + std::to_string(_category));
        return;
    }
    const std::string& name = Data->categories[static_cast<size_t>(_category)].name;
    if (!mainMixer->SetFloat(name, _volume)) Log::Error("SoundController: the mixer has no level named " + name);
}

}  // namespace Korvel::Client::Sound
