#pragma once
#include <cstdint>

namespace engine {

// A local date and time: ticks of 100 ns since 0001-01-01 00:00:00 on the local calendar,
// and the UTC offset in force at that moment.
struct LocalDateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    int64_t ticks = 0;
    int32_t offsetMinutes = 0;

    double SecondsSinceEpoch() const { return static_cast<double>(ticks) / TicksPerSecond; }
    // Seconds from other to this, on the UTC time line (so a change of offset is not a jump).
    double SecondsSince(const LocalDateTime& other) const {
        const int64_t utc = ticks - int64_t(offsetMinutes) * 60 * TicksPerSecond;
        const int64_t utcOther = other.ticks - int64_t(other.offsetMinutes) * 60 * TicksPerSecond;
        return static_cast<double>(utc - utcOther) / TicksPerSecond;
    }
    LocalDateTime AddSeconds(double s) const {
        return {ticks + static_cast<int64_t>(s * TicksPerSecond), offsetMinutes};
    }
    // Calendar fields of the local time.
    struct Fields {
        int year, month, day, hour, minute, second;
        int64_t subTicks;  // 0 .. 9,999,999
    };
    Fields ToFields() const;
    static LocalDateTime FromFields(int year, int month, int day, int hour, int minute, int second,
                                    int64_t subTicks = 0, int32_t offsetMinutes = 0);
    // Days since 0001-01-01 (the local calendar day); changes at local midnight.
    int64_t DayNumber() const { return ticks / (TicksPerSecond * 86400); }
    bool operator==(const LocalDateTime&) const = default;
};

// The wall clock, injected so tests and the simulator can set the date.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock final : public IWallClock {
public:
    LocalDateTime Now() const override;
};

class FakeClock final : public IWallClock {
public:
    explicit FakeClock(LocalDateTime start = LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 0, 210))
        : now_(start) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime t) { now_ = t; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    LocalDateTime now_;
};

}  // namespace engine
