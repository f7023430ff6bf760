/*
 * Checks that the Obscured wrappers act like the plain numbers they hold while their memory
 * doesn't show the value. Most tests run arithmetic, comparisons and conversions through the
 * operators; the last one looks at the raw bytes of the objects.
 */
#include "platform/store/Obscured.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Copies the bytes of the object and the plain value, then compares at each offset, aligned or
// not. Copying with memcpy avoids the conversion operator, which would hand back the unmasked
// value.
template <typename T>
bool BytesContain(const Obscured<T>& obscured, T plain) {
    unsigned char object[sizeof obscured], pattern[sizeof plain];
    std::memcpy(object, &obscured, sizeof obscured);
    std::memcpy(pattern, &plain, sizeof plain);
    for (size_t at = 0; at + sizeof plain <= sizeof obscured; ++at)
        if (std::memcmp(object + at, pattern, sizeof plain) == 0) return true;
    return false;
}

TEST(Obscured, IntegersBehaveAsPlainIntegers) {
    ObscuredInt a = 7;
    EXPECT_EQ(a + 3, 10);
    EXPECT_EQ(a * a, 49);
    EXPECT_EQ(a / 2, 3);
    EXPECT_EQ(a % 4, 3);
    EXPECT_EQ(-a, -7);
    EXPECT_EQ(a++, 7);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(++a, 9);
    EXPECT_EQ(a--, 9);
    EXPECT_EQ(--a, 7);
    a += 5;
    EXPECT_EQ(a, 12);
    a -= 20;
    EXPECT_EQ(a, -8);
    a *= -2;
    EXPECT_EQ(a, 16);
    // Division truncates as for int: 16 / 3 is 5, and 5 % 3 then leaves 2.
    a /= 3;
    EXPECT_EQ(a, 5);
    a %= 3;
    EXPECT_EQ(a, 2);

    ObscuredInt b = 2;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b = 3;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b >= 3);
    EXPECT_TRUE(1 < b);
    int plain = b;
    EXPECT_EQ(plain, 3);
}

TEST(Obscured, FloatsKeepEveryBit) {
    ObscuredFloat f = 0.1f;
    f += 0.2f;
    EXPECT_EQ(static_cast<float>(f), 0.1f + 0.2f);
    f = -0.0f;
    // -0.0f == 0.0f is true, so only the sign bit shows whether the value was kept exactly.
    EXPECT_TRUE(std::signbit(static_cast<float>(f)));
    ObscuredDouble d = 1e308;
    // The product overflows to infinity, which must be stored and read back like any other value.
    d *= 10;
    EXPECT_TRUE(std::isinf(static_cast<double>(d)));
    d = 63844531200.1234567;
    EXPECT_EQ(d, 63844531200.1234567);
    EXPECT_EQ(d / 2, 63844531200.1234567 / 2);
    ObscuredFloat timer = 1.f;
    timer -= 0.25f;
    EXPECT_FLOAT_EQ(timer, 0.75f);
    EXPECT_TRUE(timer > 0.5f);
}

TEST(Obscured, Int64AndBoolKeepTheirRange) {
    // 2^40 doesn't fit in 32 bits, so a mask or a conversion of int width would lose it.
    ObscuredInt64 big = int64_t{1} << 40;
    big += 1;
    EXPECT_EQ(big, (int64_t{1} << 40) + 1);
    big = INT64_MIN;
    EXPECT_EQ(big, INT64_MIN);

    ObscuredBool flag;
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_TRUE(flag);
    EXPECT_FALSE(!flag);
    if (!flag) ADD_FAILURE();
    ObscuredBool copy = flag;
    EXPECT_TRUE(copy);
}

TEST(Obscured, MemoryNeverHoldsThePlainValueAndChangesOnEveryWrite) {
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
        ObscuredInt coins = 123456789;
        hits += BytesContain(coins, 123456789);
        ObscuredDouble amount = 98765.4321;
        hits += BytesContain(amount, 98765.4321);
    }
    // Masked bytes can equal the plain pattern by chance, so one hit in the 200 checks is allowed.
    EXPECT_LE(hits, 1) << "a value held in clear can be found by a memory scanner";

    ObscuredInt value = 42;
    unsigned char before[sizeof value], after[sizeof value];
    std::memcpy(before, &value, sizeof value);
    value = 42;  // the same value again is stored under a new mask
    std::memcpy(after, &value, sizeof value);
    EXPECT_NE(std::memcmp(before, after, sizeof value), 0);
    // Copying must go through the masking too. A bytewise copy would leave two identical patterns
    // in memory.
    ObscuredInt copy = value;
    EXPECT_EQ(copy, 42);
    EXPECT_NE(std::memcmp(&copy, &value, sizeof value), 0) << "a copy is re-masked";
}

}  // namespace
