/*
 * Keeps one card's copies and level, and evaluates the level formulas behind its value and the
 * copies an upgrade costs.
 */
#include "companions/CardData.h"

#include <cmath>

#include "core/ISaveBlob.h"

float CardData::Formule::Value(int lvl) const {
    // With a pivotIndex of -1, level 1 gives p = 0 and the result is a in both forms.
    const int p = lvl + pivotIndex;
    float v = geometricFormule ? a * std::pow(b, float(p)) : a + b * float(p);
    if (roundUp) v = RoundUp(v);
    return v;
}

float CardData::Formule::RoundUp(float number) {
    // 2.1 becomes 3, while 2 stays 2.
    const float whole = std::trunc(number);
    return number > whole ? whole + 1 : number;
}

void CardData::Read(Korvel::ISaveBlob* blob) {
    count_ = blob ? blob->GetInt(assetName + "_Value", 0) : 0;
    level_ = blob ? blob->GetInt(assetName + "_Level", 0) : 0;
}

void CardData::Write(Korvel::ISaveBlob& blob) const {
    blob.SetInt(assetName + "_Value", count_);
    blob.SetInt(assetName + "_Level", level_);
}

bool CardData::avalible(const Formule& need) const {
    return need.Value(level()) <= float(count());
}

void CardData::Unlock() {
    // The first copy is counted too, so it already goes towards the next upgrade.
    level(1);
    Add();
}

void CardData::Upgrade(const Formule& need) {
    const float copies = need.Value(level());
    // Tested before paying, so the count cannot drop below zero.
    if (copies > float(count())) return;
    count(count() - int(copies));
    level(level() + 1);
}
