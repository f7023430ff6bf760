/*
 * Exercises the index, shuffle and pick helpers on in-range, out-of-range, empty and random input.
 * The random tests hand in a generator built from a fixed number and judge results by counting
 * many draws against the share a uniform choice would give. Where order is left to chance, the
 * result is checked as a set instead: same elements, no repeats, nothing foreign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/ArrayHelper.h"
#include "support/LogCapture.h"

using Korvel::Array::ArrayHelper;

TEST(ArrayHelper, GetSaveIndexClampsToTheArray) {
    const std::vector<std::string> three = {"a", "b", "c"};
    // The two extreme ints show that the clamp holds at the limits of the type, where arithmetic
    // on the index could overflow.
    const std::vector<std::pair<int, std::string>> cases = {
        {-5, "a"}, {-1, "a"}, {0, "a"}, {1, "b"}, {2, "c"}, {3, "c"}, {7, "c"}, {INT32_MIN, "a"}, {INT32_MAX, "c"}};
    for (const auto& [index, expected] : cases) EXPECT_EQ(ArrayHelper::GetSaveIndex(three, index), expected) << index;
    const std::array<int, 1> one = {9};
    EXPECT_EQ(ArrayHelper::GetSaveIndex(one, 4), 9);
}

TEST(ArrayHelper, EmptyInputsLogAndGiveADefault) {
    LogCapture log;
    const std::vector<int> empty;
    EXPECT_EQ(ArrayHelper::GetSaveIndex(empty, 0), 0);
    EXPECT_EQ(ArrayHelper::PickRandom(empty), 0);
    // Counts the errors of the two calls above together. It runs before Shuffle, so it says
    // nothing about whether an empty shuffle logs.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(ArrayHelper::Shuffle(empty).empty());
}

TEST(ArrayHelper, ShuffleIsAUniformPermutation) {
    engine::Random random(11);
    const std::vector<int> source = {1, 2, 3};
    std::map<std::vector<int>, int> seen;
    const int trials = 60000;
    for (int k = 0; k < trials; ++k) {
        auto shuffled = ArrayHelper::Shuffle(source, random);
        ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin()));
        ++seen[shuffled];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Three elements have 3! = 6 orders, so each should come up about 60000 / 6 = 10000 times, and
    // 5% allows 500 either way. The standard deviation is about 91, so a uniform shuffle stays
    // well inside.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, trials / 6, trials / 6 * 0.05);
}

TEST(ArrayHelper, PickRandomGivesDistinctElements) {
    engine::Random random(5);
    const std::vector<int> source = {10, 20, 30, 40, 50};
    // The requested count is clamped to the source size: 9 gives 5 elements, and -2 gives none.
    for (int count : {0, 1, 3, 5, 9, -2}) {
        auto picked = ArrayHelper::PickRandom(source, count, random);
        EXPECT_EQ(picked.size(), static_cast<size_t>(std::clamp(count, 0, 5)));
        // Sorting brings equal values side by side, which adjacent_find needs to detect a repeat.
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
        for (int v : picked) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());
    }
    std::map<int, int> single;
    for (int k = 0; k < 10000; ++k) ++single[ArrayHelper::PickRandom(source, random)];
    ASSERT_EQ(single.size(), 5u);
    for (const auto& [value, count] : single) EXPECT_NEAR(count, 2000, 200) << value;
}
