#include "platform/store/Obscured.h"

#include <random>

namespace engine::detail {

std::uint64_t NextObscureMask() {
    // splitmix64 over a per-thread state seeded once from the system: cheap enough for
    // every write of a hot counter, and unpredictable across runs.
    thread_local std::uint64_t state = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace engine::detail
