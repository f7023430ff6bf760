/*
 * Keeps one power's level and copy count and turns them into costs, texts and bonuses. Attach must
 * run first, since it supplies both the saved numbers and the need table that Upgrade and the
 * count texts read. Add and Upgrade change memory only; the numbers reach the store when Write is
 * called.
 */
#include "companions/PowerUpData.h"

#include "companions/SummonTable.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "platform/store/SecureStore.h"

void PowerUpData::Attach(const engine::SecureStore* store, std::span<const int32_t> needLvl) {
    needLvl_ = needLvl;
    lvl_ = store ? store->GetInt(LvlPrefix + assetName, 0) : 0;
    count_ = store ? store->GetInt(CountPrefix + assetName, 0) : 0;
}

void PowerUpData::Write(engine::SecureStore& store) const {
    store.SetInt(LvlPrefix + assetName, lvl_);
    store.SetInt(CountPrefix + assetName, count_);
}

int PowerUpData::GetCountNeed(int lvl) const {
    return SummonTable::Clamped(needLvl_, lvl);
}

std::string PowerUpData::CountString() const {
    return std::to_string(Count()) + "/" + std::to_string(GetCountNeed(Lvl()));
}

float PowerUpData::CountScale() const {
    const int need = GetCountNeed(Lvl());
    // A need of 0 or less gives a full bar instead of a division by zero; spare copies push the
    // result above 1, such as 7 of 5 giving 1.4.
    return need > 0 ? float(Count()) / float(need) : 1.f;
}

void PowerUpData::Add(int value) {
    count_ = count_ + value;
}

bool PowerUpData::Upgrade() {
    const int need = GetCountNeed(lvl_);
    // With 7 copies held and a need of 5, the level rises by one and 2 copies stay; one call buys
    // one level at most.
    if (count_ < need) return false;
    count_ = count_ - need;
    lvl_ = lvl_ + 1;
    return true;
}

const std::string& PowerUpData::ExtraChanace() {
    // The text lives in a member, so the returned reference shows the new text after the next
    // call.
    _result.clear();
    const BigDouble damage = Damage();
    const BigDouble hp = Hp();
    if (!damage.IsZero()) _result += "صدمه:" + std::to_string(ToInt(damage)) + "  +  ";
    if (!hp.IsZero()) _result += "سلامتی:" + std::to_string(ToInt(hp));
    return _result;
}
