#pragma once
#include <string>

#include "online/transfer/ProgressCode.h"
#include "platform/numeric/BigDouble.h"

/// What a progress code holds that a player recognises: the coin and gem balances and the
/// campaign place, read the way the game reads them (a value the code lacks reads as the
/// game's starting value would: zero balances, the first level).
struct ProgressSummary {
    BigDouble coins = 0;
    BigDouble gems = 0;
    int stage = 1;  ///< counted from 1, as the stage title shows it
    int level = 1;

    static ProgressSummary Of(const ProgressValues& values);
    /// The Persian lines of the import question.
    std::string Text() const;
};
