#pragma once
#include <cstddef>
#include <string>

/// What the summon-level panel shows of a summon table (the special powers' or the
/// pets'): the current summon level, the summons made towards the next, and each row's
/// weight at any level.
class SummonLevels {
public:
    virtual ~SummonLevels() = default;
    virtual int SummonLevel() const = 0;
    virtual int SummonCount() const = 0;
    virtual int CountNeedToLVlUp() const = 0;
    virtual size_t RowCount() const = 0;
    virtual std::string RowName(size_t row) const = 0;
    virtual float RowWeight(size_t row, int lvl) const = 0;
};
