/*
 * Computes a level's amount by addition or by powers: start 100 and factor 5 give 110 or 2500 at
 * level 2.
 */
#include "companions/PowerUpFormule.h"

BigDouble PowerUpFormule::Value(int lvl) const {
    if (_hesabi) return _startValue + _factor * BigDouble(double(lvl));
    return _startValue * BigDouble::Pow(_factor, double(lvl));
}
