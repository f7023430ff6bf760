#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace Korvel::Array {

/// Array functions over any sized range with random access (std::vector, std::array, spans).
class ArrayHelper {
public:
    /// The element at `index` clamped to the array: below 0 the first, past the end the
    /// last. An empty array logs an error and gives a value-initialised element.
    template <class C>
    static const auto& GetSaveIndex(const C& array, int index) {
        using T = std::decay_t<decltype(array[0])>;
        const auto size = static_cast<int64_t>(std::size(array));
        if (size == 0) return EmptyFallback<T>("GetSaveIndex");
        return array[static_cast<size_t>(std::clamp<int64_t>(index, 0, size - 1))];
    }

    /// The elements in a uniformly random order: each gets a fresh random 128-bit key and
    /// the sequence is sorted by the keys. Draws from the current scene's random source.
    template <class C>
    static auto Shuffle(const C& source) {
        return Shuffle(source, SceneRandom());
    }
    template <class C>
    static auto Shuffle(const C& source, engine::Random& random) {
        using T = std::decay_t<decltype(source[0])>;
        struct Keyed {
            uint64_t high, low;
            size_t index;
        };
        std::vector<Keyed> keys;
        keys.reserve(std::size(source));
        for (size_t k = 0; k < std::size(source); ++k) keys.push_back({random.NextU64(), random.NextU64(), k});
        std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
            return a.high != b.high ? a.high < b.high : a.low != b.low ? a.low < b.low : a.index < b.index;
        });
        std::vector<T> out;
        out.reserve(keys.size());
        for (const Keyed& k : keys) out.push_back(source[k.index]);
        return out;
    }

    /// `count` distinct elements in random order (all of them when the source is shorter).
    template <class C>
    static auto PickRandom(const C& source, int count) {
        return PickRandom(source, count, SceneRandom());
    }
    template <class C>
    static auto PickRandom(const C& source, int count, engine::Random& random) {
        auto shuffled = Shuffle(source, random);
        shuffled.resize(std::min(shuffled.size(), static_cast<size_t>(std::max(count, 0))));
        return shuffled;
    }

    /// One element chosen uniformly. An empty source logs an error and gives a
    /// value-initialised element.
    template <class C>
    static auto PickRandom(const C& source) {
        return PickRandom(source, SceneRandom());
    }
    template <class C>
    static auto PickRandom(const C& source, engine::Random& random) {
        using T = std::decay_t<decltype(source[0])>;
        if (std::size(source) == 0) return T(EmptyFallback<T>("PickRandom"));
        return T(std::move(PickRandom(source, 1, random).front()));
    }

private:
    template <class T>
    static const T& EmptyFallback(const char* function) {
        engine::Log::Error(std::string("ArrayHelper.") + function + ": empty array");
        static const T fallback{};
        return fallback;
    }
    // The scene's seeded source keeps runs repeatable; without a scene, a fixed one.
    static engine::Random& SceneRandom() {
        if (engine::Scene* scene = engine::Scene::Current()) return scene->random();
        static engine::Random fallback;
        return fallback;
    }
};

}  // namespace Korvel::Array
