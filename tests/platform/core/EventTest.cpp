/*
 * Checks callback events, the random generator and the calendar clock on their own, with no scene
 * involved. The event tests add and remove handlers and compare what each Invoke records, which
 * pins down call order, equality of bindings and removal in the middle of a call. The random test
 * holds draws to their bounds and to their seed. The clock tests turn fields into a time and back,
 * then compare times across UTC offsets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"

using namespace engine;

namespace {
struct Listener {
    // Not owned: both listeners write to the test's vector, so one list shows the order of calls
    // across objects.
    std::vector<int>* out;
    int id;
    void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(EventTest, CallsInOrderAndRemovesByEquality) {
    std::vector<int> got;
    Listener a{&got, 1}, b{&got, 2};
    Event<int> e;
    e += Callback<int>::Bind(&a, &Listener::On);
    e += Callback<int>::Bind(&b, &Listener::On);
    e += Callback<int>::Bind(&a, &Listener::On);
    e.Invoke(5);
    // The id times 100 plus the argument tells who was called: 1 * 100 + 5 = 105. The same binding
    // added twice is called twice.
    EXPECT_EQ(got, (std::vector<int>{105, 205, 105}));
    // A fresh binding of the same object and method is equal: removes the last one added.
    e -= Callback<int>::Bind(&a, &Listener::On);
    got.clear();
    e.Invoke(1);
    // Order shows which copy went: removing the first one would have left 201 before 101.
    EXPECT_EQ(got, (std::vector<int>{101, 201}));
    Callback<int> lambda([&](int v) { got.push_back(v); });
    e += lambda;
    e -= Callback<int>([&](int v) { got.push_back(v); });  // a different lambda: no effect
    EXPECT_EQ(e.Count(), 3u);
    e -= lambda;
    EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, HandlerMayRemoveItselfDuringInvoke) {
    Event<> e;
    int calls = 0;
    Callback<> self;
    // The lambda holds self by reference, so at call time it removes whatever self then holds,
    // which equals the copy added to the event.
    self = Callback<>([&] { ++calls; e -= self; });
    e += self;
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(RandomTest, IntegerDrawsExcludeUpperFloatDrawsIncludeBoth) {
    Random r(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        const float f = r.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow);
    // With equal bounds the excluded upper end leaves no value to draw, and the bound itself comes
    // back.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(ClockTest, CalendarFieldsRoundTrip) {
    struct Case { int y, mo, d, h, mi, s; };
    for (Case c : {Case{1, 1, 1, 0, 0, 0}, Case{2024, 2, 29, 23, 59, 59}, Case{1970, 1, 1, 0, 0, 0},
                   Case{2100, 12, 31, 12, 30, 5}}) {
        // The last argument is the UTC offset in minutes. Fields must come back in local time,
        // even for 0001-01-01 00:00, whose UTC instant lies 3.5 hours before the epoch.
        const auto t = LocalDateTime::FromFields(c.y, c.mo, c.d, c.h, c.mi, c.s, 1234567, 210);
        const auto f = t.ToFields();
        EXPECT_EQ(f.year, c.y);
        EXPECT_EQ(f.month, c.mo);
        EXPECT_EQ(f.day, c.d);
        EXPECT_EQ(f.hour, c.h);
        EXPECT_EQ(f.minute, c.mi);
        EXPECT_EQ(f.second, c.s);
        EXPECT_EQ(f.subTicks, 1234567);
    }
    EXPECT_EQ(LocalDateTime::FromFields(1, 1, 2, 0, 0, 0).SecondsSinceEpoch(), 86400.0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(LocalDateTime::FromFields(1970, 1, 1, 0, 0, 0).DayNumber(), 719162);
}

TEST(ClockTest, SecondsSinceUsesTheUtcTimeLine) {
    // 12:00 less 210 minutes is 08:30 UTC, so both values name the same instant although their
    // fields differ.
    const auto tehran = LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 0, 210);
    const auto utc = LocalDateTime::FromFields(2024, 3, 1, 8, 30, 0, 0, 0);
    EXPECT_EQ(tehran.SecondsSince(utc), 0.0);
    FakeClock clock(tehran);
    clock.Advance(150.5);
    EXPECT_DOUBLE_EQ(clock.Now().SecondsSince(tehran), 150.5);
    const auto sys = SystemClock().Now().ToFields();
    EXPECT_GE(sys.year, 2024);
}
