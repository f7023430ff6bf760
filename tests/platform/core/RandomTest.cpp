#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The draws are computed from the engine's output alone (its sequence is fixed by the
// language), so a seed gives these very numbers with any standard library: a game played
// again from a seed is the same game on every machine.
TEST(Random, ASeedGivesTheSameDrawsWithAnyStandardLibrary) {
    engine::Random small(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(small.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{6, 24, 50, 62, 81, 28}));

    engine::Random wide(7);  // a span wider than an int holds
    draws.clear();
    for (int i = 0; i < 4; ++i) draws.push_back(wide.Range(-1000000000, 2000000000));
    EXPECT_EQ(draws, (std::vector<int>{675311015, 1625233250, 842364878, 784333046}));

    engine::Random real(42);
    EXPECT_FLOAT_EQ(real.Range(0.f, 1.f), 0.755155504f);
    EXPECT_FLOAT_EQ(real.Value(), 0.63903141f);
}

TEST(Random, IntegerDrawsCoverTheRangeAndExcludeItsTop) {
    engine::Random random(1);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int d = random.Range(-2, 3);
        ASSERT_GE(d, -2);
        ASSERT_LT(d, 3);
        ++seen[d + 2];
    }
    for (int count : seen) EXPECT_GT(count, 800) << "every value comes up about as often";
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its lower end";
    EXPECT_EQ(random.Range(9, 2), 9);
}

}  // namespace
