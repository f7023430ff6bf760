#pragma once
#include "platform/numeric/BigDouble.h"

/// An effect's amount by level: `_startValue` + `_factor` x L when `_hesabi` (arithmetic),
/// else `_startValue` x `_factor` to the power L. Special-power effects and pets share it.
struct PowerUpFormule {
    BigDouble _startValue = BigDouble(100.0);
    BigDouble _factor = BigDouble(5.0);
    bool _hesabi = true;

    BigDouble Value(int lvl) const;
};
