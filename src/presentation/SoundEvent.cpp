/*
 * Turns a component's stored number or a typed enumerator into one int id and hands it to the
 * current controller; with no controller the request is dropped with a warning, so callers need no
 * check.
 */
#include "presentation/SoundEvent.h"

#include <string>

#include "platform/core/Log.h"
#include "presentation/SoundController.h"

namespace Korvel::Client::Sound {
namespace {

void PlayById(int id) {
    if (SoundController* controller = SoundController::Instance()) controller->Play(id);
    else engine::Log::Warning("Sound: no SoundController to play sound " + std::to_string(id));
}

}  // namespace

void SoundEvent::PlaySound() { PlayById(sfx); }

void SoundExtensions::Play(Korvel::SpecialData::Sound::Sfx sound) { PlayById(static_cast<int>(sound)); }

void SoundExtensions::Play(Korvel::SpecialData::Sound::Music sound) { PlayById(static_cast<int>(sound)); }

}  // namespace Korvel::Client::Sound
