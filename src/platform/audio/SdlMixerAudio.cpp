/*
 * Plays clips through SDL_mixer, using each source id as the mixer channel of the same number.
 * Open starts SDL audio and the mixer with no channels, and OnSourcesAdded grows the channel count
 * as sources arrive. AddClip loads samples into device-format chunks; StartSource plays such a
 * chunk, or a resampled copy that ChunkFor makes once per clip and pitch and then keeps. A
 * process-wide flag admits one open object at a time, and the destructor clears it after shutting
 * the mixer down.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/Wav.h"
#include "platform/core/Log.h"

namespace engine {

void SdlMixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

namespace {
bool deviceOpen = false;  // SDL_mixer has one device per process

bool Exists(const std::string& path) {
    struct stat st;
    // stat succeeds for directories and sockets too, and both kinds are looked for below.
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Whether a sound device could be there at all. Without sound hardware and without a
// sound server, SDL tries every audio driver in turn (tens to a hundred milliseconds of
// start-up) only to fail; a driver chosen by SDL_AUDIODRIVER is always tried.
bool MayHaveSoundDevice() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    if (Exists("/dev/snd")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // getenv may return null, which must not reach the string constructor.
    const std::string dir = runtime && *runtime ? runtime : "";
    return !dir.empty() && (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0"));
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(int frequency) {
    if (deviceOpen) {
        Log::Error("Audio: the audio device is already open");
        return nullptr;
    }
    if (!MayHaveSoundDevice()) {
        Log::Warning("Audio: no sound device or sound server: the game runs silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: SDL audio did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("Audio: no audio device: ") + Mix_GetError());
        // The subsystem was started just above, so this exit has to stop it again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int actualFrequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The device may settle on a format or channel count other than the one asked for. ChunkFor
    // needs the real values to step through the samples.
    Mix_QuerySpec(&actualFrequency, &format, &channels);
    if (format != AUDIO_S16SYS) Log::Warning("Audio: device is not 16-bit; pitch changes are not heard");
    Mix_AllocateChannels(0);  // channel ids are our source ids, allocated as sources are added
    deviceOpen = true;
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(channels, format == AUDIO_S16SYS));
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops before the chunks are freed, and they are freed before the mixer closes. Left
    // to the members' own destructors, the chunks would be freed after Mix_CloseAudio.
    Mix_HaltChannel(-1);
    pitched_.clear();
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

ClipId SdlMixerAudio::AddClip(const Pcm& pcm) {
    const std::vector<uint8_t> wav = EncodeWav(pcm);
    // The mixer converts the samples into its own device-format buffer, so `wav` need only live
    // through this call. The final 1 makes the mixer close the stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error(std::string("Audio: clip not loaded: ") + Mix_GetError());
        return NoClip;
    }
    clips_.emplace_back(chunk);
    return static_cast<ClipId>(clips_.size()) - 1;
}

void SdlMixerAudio::Stop(int source) {
    // The check matters beyond range: channel -1 means every channel to SDL_mixer.
    if (ValidSource(source)) Mix_HaltChannel(source);
}

bool SdlMixerAudio::IsPlaying(int source) const { return ValidSource(source) && Mix_Playing(source) != 0; }

bool SdlMixerAudio::ValidClip(ClipId clip) const {
    return clip >= 0 && clip < static_cast<ClipId>(clips_.size());
}

bool SdlMixerAudio::OnSourcesAdded(int first, int count, int group) {
    // The call takes the new total, not an increment: 4 sources added after 8 ask for 12.
    if (Mix_AllocateChannels(first + count) != first + count) {
        Log::Error("Audio: could not allocate " + std::to_string(first + count) + " channels");
        return false;
    }
    // Returns how many channels it grouped, not 0, on success.
    if (Mix_GroupChannels(first, first + count - 1, group) < 0) {
        Log::Error(std::string("Audio: channels not grouped: ") + Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudio::OnRouted(int source, int group) { Mix_GroupChannel(source, group); }

bool SdlMixerAudio::StartSource(int source, ClipId clip, float pitch, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (Mix_PlayChannel(source, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: play failed: ") + Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudio::ApplyGain(int source, float gain) {
    // Gain 1 becomes 128, the mixer's full volume, and 0.5 becomes 64.
    Mix_Volume(source, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

// Returns the chunk to play for a clip at a pitch; the chunk stays owned by this object.
Mix_Chunk* SdlMixerAudio::ChunkFor(ClipId clip, float pitch) {
    Mix_Chunk* original = clips_[static_cast<size_t>(clip)].get();
    // Pitch is rounded to hundredths, so 1.004 plays the original and nearby pitches share one
    // cached copy.
    const long key = std::lround(pitch * 100.f);
    if (key == 100 || !sixteenBit_ || deviceChannels_ <= 0) return original;
    auto found = pitched_.find({clip, key});
    if (found != pitched_.end()) return found->second.chunk.get();

    // Linear resampling of the device-format samples: pitch p plays 1/p as long.
    const float step = static_cast<float>(key) / 100.f;
    const auto* in = reinterpret_cast<const int16_t*>(original->abuf);
    const size_t ch = static_cast<size_t>(deviceChannels_);
    const size_t inFrames = original->alen / (2 * ch);
    // 1000 frames at step 2 become 500, and at step 0.5 become 2000. At least one frame is kept,
    // so an empty clip yields one silent frame.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<float>(inFrames) / step));
    Pitched p;
    p.samples.resize(outFrames * ch);
    for (size_t i = 0; i < outFrames && inFrames > 0; ++i) {
        const float pos = static_cast<float>(i) * step;
        // Both neighbours are held to the last frame, so a position at the end repeats it instead
        // of reading past the buffer. At step 1.5, output frame 3 lies at 4.5, halfway between
        // input frames 4 and 5.
        const size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
        const size_t i1 = std::min(i0 + 1, inFrames - 1);
        const float frac = pos - static_cast<float>(i0);
        for (size_t c = 0; c < ch; ++c) {
            const float a = in[i0 * ch + c];
            const float b = in[i1 * ch + c];
            p.samples[i * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    // The chunk points into `samples` without copying, so the two must live together. Moving the
    // vector into the map hands over the same buffer, which keeps the pointer valid.
    p.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                    static_cast<Uint32>(p.samples.size() * sizeof(int16_t))));
    // Without a chunk the clip is still heard, at its normal pitch.
    if (!p.chunk) return original;
    return pitched_.emplace(std::pair{clip, key}, std::move(p)).first->second.chunk.get();
}

}  // namespace engine
