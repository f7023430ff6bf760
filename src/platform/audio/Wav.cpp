/*
 * Builds a complete WAV image in memory: a 44-byte header written field by field, then the samples
 * in the order they stand in the Pcm.
 */
#include "platform/audio/Wav.h"

#include <string_view>

namespace engine {
namespace {
void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }
// Shifting takes the lowest byte first, so the host's byte order doesn't matter: 0x1234 in 2 bytes
// gives 34 12.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    const uint32_t blockAlign = static_cast<uint32_t>(pcm.channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field itself: 44 header bytes less 8 is 36.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);  // size of the PCM format block
    PutLe(out, 1, 2);   // PCM
    PutLe(out, static_cast<uint32_t>(pcm.channels), 2);
    PutLe(out, static_cast<uint32_t>(pcm.sampleRate), 4);
    PutLe(out, static_cast<uint32_t>(pcm.sampleRate) * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, 16, 2);  // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    // The samples' space is made in one step, so the loop can write through a plain pointer.
    out.resize(44 + dataBytes);
    uint8_t* data = out.data() + 44;
    for (int16_t s : pcm.samples) {
        *data++ = static_cast<uint8_t>(static_cast<uint16_t>(s));
        *data++ = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
    }
    return out;
}

}  // namespace engine
