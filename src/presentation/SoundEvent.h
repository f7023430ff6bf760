#pragma once
#include "platform/core/Component.h"
#include "presentation/SoundIds.h"

namespace Korvel::Client::Sound {

/// Plays a sound from a control's action or an animation event.
class SoundEvent : public engine::Component {
public:
    int sfx = 0;  // a sound id

    /// Plays `sfx` through the scene's SoundController (a warning when there is none).
    void PlaySound();
};

/// Shorthand on a sound id: `SoundExtensions::Play(Sfx::Button)`.
struct SoundExtensions {
    static void Play(Korvel::SpecialData::Sound::Sfx sound);
    static void Play(Korvel::SpecialData::Sound::Music sound);
};

}  // namespace Korvel::Client::Sound
