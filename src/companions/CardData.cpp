#include "companions/CardData.h"

#include <cmath>

#include "core/ISaveBlob.h"

float CardData::Formule::Value(int lvl) const {
    const int p = lvl + pivotIndex;
    float v = geometricFormule ? a * std::pow(b, float(p)) : a + b * float(p);
    if (roundUp) v = RoundUp(v);
    return v;
}

float CardData::Formule::RoundUp(float number) {
    const float whole = std::trunc(number);
    return number > whole ? whole + 1 : number;
}

int CardData::count() const {
    return blob_ ? blob_->GetInt(assetName + "_Value", 0) : 0;
}
void CardData::count(int value) {
    if (blob_) blob_->SetInt(assetName + "_Value", value);
}
int CardData::level() const {
    return blob_ ? blob_->GetInt(assetName + "_Level", 0) : 0;
}
void CardData::level(int value) {
    if (blob_) blob_->SetInt(assetName + "_Level", value);
}

bool CardData::avalible(const Formule& need) const {
    return need.Value(level()) <= float(count());
}

void CardData::Unlock() {
    level(1);
    Add();
}

void CardData::Upgrade(const Formule& need) {
    const float copies = need.Value(level());
    if (copies > float(count())) return;
    count(count() - int(copies));
    level(level() + 1);
}
