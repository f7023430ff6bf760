/*
 * Finds a currency by name or index and forwards checks, payments, grants and display
 * registrations to it; the balances themselves live in the Currency objects of `data`. SetUp loads
 * them once and has to run before an index lookup finds anything. An unknown currency counts as a
 * balance of 0, is never affordable, and is skipped when spending. A grant with flying icons goes
 * to the attached reward shower, or is credited directly when there is nothing to fly or nowhere
 * to fly to.
 */
#include "economy/currency/CurrencyManager.h"

#include <algorithm>

#include "core/ISaveBlob.h"
#include "economy/currency/ICurrencyShower.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Korvel::system::Currency {

void CurrencyManager::Awake() { SetUp(); }

// Reached from both Awake and OnInstanceFound, whichever comes first. The flag is raised before
// the work, so a second call, even one made while the first is running, does not load the balances
// again.
void CurrencyManager::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    // InRange tests against this copy of the size, so until it is set every index lookup gives
    // null.
    length = static_cast<int>(data.currencies.size());
    if (!ISaveBlob::Current()) engine::Log::Error("CurrencyManager: no save blob; balances are neither loaded nor saved");
    // Without a save blob each currency still gets a balance, its firstCount.
    for (Currency& currency : data.currencies) currency.Init();
    // A shower attached before set-up is kept. When the search finds none, Setshower ignores the
    // null and flying grants fall back to direct ones.
    if (!setShower) Setshower(scene().FindObjectOfType<IRewardShower>(true));
}

// Compares exact names and returns the first match. The pointer leads into data.currencies, so it
// is valid only until that vector is resized or replaced.
Currency* CurrencyManager::GetCurrency(const std::string& name) {
    for (Currency& currency : data.currencies)
        if (currency.name == name) return &currency;
    return nullptr;
}
Currency* CurrencyManager::GetCurrency(const CurrencyNeeded& needed) { return GetCurrency(needed.type); }
Currency* CurrencyManager::GetCurrency(const CurrencyName& currency) { return GetCurrency(currency.type); }
Currency* CurrencyManager::GetCurrency(int index) {
    return InRange(index) ? &data.currencies[static_cast<size_t>(index)] : nullptr;
}

namespace {
BigDouble CountOf(const Currency* currency) { return currency ? currency->CountCurrency() : BigDouble(0.0); }
}  // namespace

BigDouble CurrencyManager::CountCurrency(const std::string& name) { return CountOf(GetCurrency(name)); }
BigDouble CurrencyManager::CountCurrency(const CurrencyNeeded& needed) { return CountOf(GetCurrency(needed)); }
BigDouble CurrencyManager::CountCurrency(const CurrencyName& currency) { return CountOf(GetCurrency(currency)); }
BigDouble CurrencyManager::CountCurrency(int index) { return CountOf(GetCurrency(index)); }

// An unknown name fails even for a count of 0.
bool CurrencyManager::ChekCount(const std::string& name, int count) {
    const Currency* currency = GetCurrency(name);
    return currency && currency->ChekCount(count);
}
bool CurrencyManager::ChekCount(int index, int count, bool flag) {
    const Currency* currency = GetCurrency(index);
    return currency && currency->ChekCount(count, flag);
}
bool CurrencyManager::ChekCount(const CurrencyNeeded& needed, bool flag) {
    const Currency* currency = GetCurrency(needed);
    return currency && currency->ChekCount(needed.count, flag);
}
// Each entry is compared with the full balance: with 100 in hand, two entries of 60 of the same
// kind both pass, although together they need 120.
bool CurrencyManager::ChekCount(const std::vector<CurrencyNeeded>& list) {
    for (const CurrencyNeeded& needed : list)
        if (!ChekCount(needed)) return false;
    return true;
}

// The balance is not tested here. Where negatives are not allowed, Currency clamps the result:
// paying 50 out of 30 leaves 0, while the report still carries 50.
void CurrencyManager::UseCurrency(const CurrencyNeeded& needed, const std::string& category, const std::string& item) {
    if (Currency* currency = GetCurrency(needed)) currency->UseCurrency(needed.count, category, item);
}
void CurrencyManager::UseCurrency(const std::vector<CurrencyNeeded>& list, const std::string& category,
                                  const std::string& item) {
    // Each entry notifies, saves and reports on its own, so this order is the one the balance
    // callbacks see.
    for (auto it = list.rbegin(); it != list.rend(); ++it) UseCurrency(*it, category, item);
}
void CurrencyManager::UseCurrency(const std::string& name, const BigDouble& amount, const std::string& category,
                                  const std::string& item) {
    if (Currency* currency = GetCurrency(name)) currency->UseCurrency(amount, category, item);
}
void CurrencyManager::UseCurrency(int index, const BigDouble& amount, const std::string& category,
                                  const std::string& item) {
    if (Currency* currency = GetCurrency(index)) currency->UseCurrency(amount, category, item);
}
void CurrencyManager::UseCurrency(const CurrencyName& currency, const BigDouble& amount, const std::string& category,
                                  const std::string& item) {
    UseCurrency(currency.type, amount, category, item);
}

// Goes through the index overload, so an unknown kind is logged there.
void CurrencyManager::AddCurrency(const CurrencyNeeded& needed, const std::string& category, const std::string& item) {
    AddCurrency(needed.type, needed.count, category, item);
}
void CurrencyManager::AddCurrency(const std::vector<CurrencyNeeded>& list, const std::string& category,
                                  const std::string& item) {
    for (const CurrencyNeeded& needed : list) AddCurrency(needed, category, item);
}
void CurrencyManager::AddCurrency(const std::string& name, int count, const std::string& category,
                                  const std::string& item) {
    if (Currency* currency = GetCurrency(name)) currency->AddCurrency(count, category, item);
    else engine::Log::Error("not Found");
}
void CurrencyManager::AddCurrency(int index, const BigDouble& amount, const std::string& category,
                                  const std::string& item) {
    // A grant to a kind that does not exist would vanish without a trace.
    if (Currency* currency = GetCurrency(index)) currency->AddCurrency(amount, category, item);
    else engine::Log::Error("not Found");
}
void CurrencyManager::AddCurrency(const CurrencyName& currency, const BigDouble& amount, const std::string& category,
                                  const std::string& item) {
    AddCurrency(currency.type, amount, category, item);
}

// Either the shower takes over the whole grant or it is credited here in full, never both. An
// unknown currency has no display to aim at, so it ends in the direct grant, which logs the
// missing kind.
void CurrencyManager::AddCurrency(const CurrencyNeeded& needed, engine::Vec3 startPos, const std::string& category,
                                  const std::string& item, int pieces) {
    // Nothing flies for an empty grant, nor for a currency the player never sees.
    const Currency* currency = GetCurrency(needed);
    if (!(needed.count > BigDouble(0.0)) || (currency && !currency->shown)) {
        AddCurrency(needed, category, item);
        return;
    }
    const char* message = "Not set Shower";
    // Both are tested because the flag stays true when the attached shower has been destroyed and
    // the reference has become null.
    if (setShower && shower) {
        cashtr = needed.GetLastShower();
        if (ICurrencyShower* target = cashtr.get()) {
            // Fewer than one piece would launch no icon and credit nothing.
            shower->Show(needed, category, item, startPos, target->posShow(), std::max(pieces, 1));
            // The balance has not changed yet; crediting it is now the shower's part.
            return;
        }
        message = "Not Found Shower";
    }
    // The player gets the amount even though no icon can fly. The error then tells which end was
    // missing, the reward shower or the currency's display.
    AddCurrency(needed, category, item);
    engine::Log::Error(message);
}

// With a null display only the callback is registered.
void CurrencyManager::AddEvent(int index, const engine::Callback<BigDouble>& callback, ICurrencyShower* display) {
    if (Currency* currency = GetCurrency(index)) currency->AddShower(callback, display);
}
// Pass the same callback and display as to AddEvent, since they are what the entries are matched
// by.
void CurrencyManager::RemoveEvent(int index, const engine::Callback<BigDouble>& callback, ICurrencyShower* display) {
    if (Currency* currency = GetCurrency(index)) currency->RemoveShower(callback, display);
}

// The first live shower wins; a later one is taken only after RemoveShower or once the attached
// one has been destroyed.
void CurrencyManager::Setshower(IRewardShower* rewardShower) {
    if ((setShower && shower) || !rewardShower) return;
    shower = rewardShower;
    setShower = true;
}

// SetUp does not search a second time, so flying icons return only after another call of
// Setshower.
void CurrencyManager::RemoveShower() {
    shower.Reset();
    setShower = false;
}

}  // namespace Korvel::system::Currency
