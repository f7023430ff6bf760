/*
 * Gives prices and currency references their live data, and reads both from JSON. They hold only a
 * kind number, and each query looks the currency up again through the scene's CurrencyManager, so
 * no pointer to a currency is kept. Use is the paying path: it tests the balance, spends, then
 * asks for a save.
 */
#include "economy/currency/CurrencyNeeded.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/content/ContentReader.h"
#include "frame/SavePipeline.h"

namespace Korvel::system::Currency {

namespace {

// Null when the scene has no manager or the kind is out of range. The callers turn that into a
// balance of 0, an empty icon name, no display or a refused payment.
Currency* Find(int32_t type) {
    CurrencyManager* manager = CurrencyManager::Instance();
    return manager ? manager->GetCurrency(static_cast<int>(type)) : nullptr;
}

BigDouble BalanceOf(int32_t type) {
    const Currency* currency = Find(type);
    return currency ? currency->CountCurrency() : BigDouble(0.0);
}

std::string IconOf(int32_t type) {
    const Currency* currency = Find(type);
    return currency ? currency->icon : std::string();
}

ICurrencyShower* LastShowerOf(int32_t type) {
    const Currency* currency = Find(type);
    return currency ? currency->LastShower() : nullptr;
}

}  // namespace

CurrencyNeeded::CurrencyNeeded(SpecialData::NameCurrency kind, BigDouble amount)
    : CurrencyNeeded(static_cast<int32_t>(kind), amount) {}

CurrencyNeeded::CurrencyNeeded(int32_t kind, BigDouble amount) : type(kind), count(amount) { RebuildName(); }

// A count of 1500 gives "1.5K --> " and the kind's name. The text is not refreshed by itself, so
// call this after changing type or count.
void CurrencyNeeded::RebuildName() {
    name = FormatCash(count) + " --> " + SpecialData::CurrencyEnumName(static_cast<SpecialData::NameCurrency>(type));
}

bool CurrencyNeeded::Available() const {
    const Currency* currency = Find(type);
    return currency && currency->ChekCount(count);
}

bool CurrencyNeeded::Chek(bool callNoEvent) const {
    const Currency* currency = Find(type);
    return currency && currency->ChekCount(count, callNoEvent);
}

// Currency::UseCurrency tests nothing, so the check has to come first; on false the balance is
// untouched. A balance equal to the price is enough: 100 pays 100 and leaves 0.
bool CurrencyNeeded::Use(const std::string& category, const std::string& item) const {
    Currency* currency = Find(type);
    if (!currency || !currency->ChekCount(count)) return false;
    currency->UseCurrency(count, category, item);
    // Asked for after spending, when the currency has already written its reduced balance to the
    // save blob.
    SavePipeline::Ask(SaveMoment::Purchase);
    return true;
}

BigDouble CurrencyNeeded::nowValue() const { return BalanceOf(type); }
std::string CurrencyNeeded::GetSprite() const { return IconOf(type); }
ICurrencyShower* CurrencyNeeded::GetLastShower() const { return LastShowerOf(type); }

BigDouble CurrencyName::nowValue() const { return BalanceOf(type); }
std::string CurrencyName::GetSprite() const { return IconOf(type); }
ICurrencyShower* CurrencyName::GetLastShower() const { return LastShowerOf(type); }

// Accepts a kind by name or by number from 0 to CurrencyCount - 1. `out` is written only on
// success.
bool ReadKind(const engine::Json& value, int32_t& out) {
    std::string text;
    if (engine::ReadValue(value, text)) {
        for (int kind = 0; kind < SpecialData::CurrencyCount; ++kind)
            if (text == SpecialData::CurrencyEnumName(static_cast<SpecialData::NameCurrency>(kind))) {
                out = kind;
                return true;
            }
        // A text that names no kind fails here and is not tried as a number.
        return false;
    }
    int32_t kind = 0;
    if (!engine::ReadValue(value, kind) || kind < 0 || kind >= SpecialData::CurrencyCount) return false;
    out = kind;
    return true;
}

bool ReadValue(const engine::Json& value, CurrencyNeeded& out) {
    const engine::Json* type = engine::FindMember(value, "type");
    const engine::Json* count = engine::FindMember(value, "count");
    // Read into a temporary, so a failure halfway leaves `out` as it was.
    CurrencyNeeded read;
    if (!type || !count || !ReadKind(*type, read.type) || !engine::ReadValue(*count, read.count)) return false;
    read.RebuildName();
    out = std::move(read);
    return true;
}

bool ReadValue(const engine::Json& value, CurrencyName& out) {
    const engine::Json* type = engine::FindMember(value, "type");
    int32_t kind = 0;
    if (!type || !ReadKind(*type, kind)) return false;
    out.type = kind;
    return true;
}

}  // namespace Korvel::system::Currency
