#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

/// A hash of the settings a layout reads (FNV-1a over their bytes), so that one number per
/// component tells whether any of them changed since the last pass.
class LayoutKey {
public:
    template <class T>
    LayoutKey& operator<<(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
        return *this;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
