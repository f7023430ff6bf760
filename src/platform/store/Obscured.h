#pragma once
#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {
/// A fresh random mask for an obscured value (not the game's seeded random source, so
/// masking never changes a replayable run).
std::uint64_t NextObscureMask();

template <std::size_t Size>
struct MaskBits;
template <>
struct MaskBits<1> {
    using Type = std::uint8_t;
};
template <>
struct MaskBits<4> {
    using Type = std::uint32_t;
};
template <>
struct MaskBits<8> {
    using Type = std::uint64_t;
};
}  // namespace detail

template <typename T>
concept Obscurable = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, bool> || std::same_as<T, std::int64_t>;

/// A number kept masked in memory, so a memory scanner searching for the shown value does
/// not find it. The bits are XOR-ed with a random per-instance mask, which changes on every
/// write. It reads and writes as a plain `T`: arithmetic, comparison, ++/--, compound
/// assignment and implicit conversion all work as they would on `T`.
template <Obscurable T>
class Obscured {
    using Bits = typename detail::MaskBits<sizeof(T)>::Type;

public:
    Obscured(T value = T{}) { Set(value); }  // NOLINT: implicit, so it reads as a plain T
    Obscured(const Obscured& other) { Set(other.Get()); }
    Obscured& operator=(const Obscured& other) {
        Set(other.Get());
        return *this;
    }
    Obscured& operator=(T value) {
        Set(value);
        return *this;
    }

    operator T() const { return Get(); }  // NOLINT: implicit by design
    T Get() const { return std::bit_cast<T>(static_cast<Bits>(masked_ ^ mask_)); }
    void Set(T value) {
        mask_ = static_cast<Bits>(detail::NextObscureMask());
        masked_ = static_cast<Bits>(std::bit_cast<Bits>(value) ^ mask_);
    }

    Obscured& operator+=(T v) requires(!std::same_as<T, bool>) { return *this = Get() + v; }
    Obscured& operator-=(T v) requires(!std::same_as<T, bool>) { return *this = Get() - v; }
    Obscured& operator*=(T v) requires(!std::same_as<T, bool>) { return *this = Get() * v; }
    Obscured& operator/=(T v) requires(!std::same_as<T, bool>) { return *this = Get() / v; }
    Obscured& operator%=(T v) requires std::integral<T> &&(!std::same_as<T, bool>) {
        return *this = Get() % v;
    }
    Obscured& operator++() requires(!std::same_as<T, bool>) { return *this += T{1}; }
    Obscured& operator--() requires(!std::same_as<T, bool>) { return *this -= T{1}; }
    T operator++(int) requires(!std::same_as<T, bool>) {
        const T old = Get();
        ++*this;
        return old;
    }
    T operator--(int) requires(!std::same_as<T, bool>) {
        const T old = Get();
        --*this;
        return old;
    }

private:
    Bits masked_ = 0;
    Bits mask_ = 0;
};

using ObscuredInt = Obscured<int>;
using ObscuredInt64 = Obscured<std::int64_t>;
using ObscuredFloat = Obscured<float>;
using ObscuredDouble = Obscured<double>;
using ObscuredBool = Obscured<bool>;

}  // namespace engine
