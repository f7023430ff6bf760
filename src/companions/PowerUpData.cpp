#include "companions/PowerUpData.h"

#include "companions/SummonTable.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "platform/store/SecureStore.h"

void PowerUpData::Attach(engine::SecureStore* store, std::span<const int32_t> needLvl) {
    store_ = store;
    needLvl_ = needLvl;
}

int PowerUpData::Lvl() const {
    return store_ ? store_->GetInt(LvlPrefix + assetName, 0) : 0;
}

int PowerUpData::Count() const {
    return store_ ? store_->GetInt(CountPrefix + assetName, 0) : 0;
}

int PowerUpData::GetCountNeed(int lvl) const {
    return SummonTable::Clamped(needLvl_, lvl);
}

std::string PowerUpData::CountString() const {
    return std::to_string(Count()) + "/" + std::to_string(GetCountNeed(Lvl()));
}

float PowerUpData::CountScale() const {
    const int need = GetCountNeed(Lvl());
    return need > 0 ? float(Count()) / float(need) : 1.f;
}

void PowerUpData::Add(int value) {
    if (store_) store_->SetInt(CountPrefix + assetName, Count() + value);
}

bool PowerUpData::Upgrade() {
    const int lvl = Lvl();
    const int need = GetCountNeed(lvl);
    const int count = Count();
    if (!store_ || count < need) return false;
    store_->SetInt(CountPrefix + assetName, count - need);
    store_->SetInt(LvlPrefix + assetName, lvl + 1);
    return true;
}

const std::string& PowerUpData::ExtraChanace() {
    _result.clear();
    const BigDouble damage = Damage();
    const BigDouble hp = Hp();
    if (!damage.IsZero()) _result += "صدمه:" + std::to_string(ToInt(damage)) + "  +  ";
    if (!hp.IsZero()) _result += "سلامتی:" + std::to_string(ToInt(hp));
    return _result;
}
