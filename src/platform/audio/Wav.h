#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Pcm.h"

namespace engine {

/// A RIFF/WAVE file image (16-bit PCM) of the samples, ready for Mix_LoadWAV_RW from memory.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

}  // namespace engine
