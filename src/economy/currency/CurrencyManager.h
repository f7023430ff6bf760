#pragma once
#include <string>
#include <vector>

#include "economy/currency/Currency.h"
#include "economy/currency/CurrencyData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "economy/currency/IRewardShower.h"
#include "core/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Korvel::system::Currency {

class ICurrencyShower;

/// The one registry of the game's currencies: loads and saves balances (in the save blob,
/// the scene's Korvel::ISaveBlob service), checks and pays prices, grants rewards at once
/// or with flying icons, reports every earning and spending to the scene's
/// engine::IAnalytics service and notifies the balance displays.
///
/// `data` must be set before the manager wakes (add it inside a construction scope or on
/// an inactive object). Whole-number counts convert to amounts. "category" and "item" are
/// the analytics labels; an empty category reports nothing. One per scene: a second one
/// removes itself (see SceneSingleton).
class CurrencyManager : public Korvel::Helper::Singleton::SceneSingleton<
                            CurrencyManager, Korvel::Helper::Singleton::FindInSceneOrInactive> {
public:
    CurrencyData data;
    int length = 0;
    bool setShower = false;
    engine::Ref<IRewardShower> shower;
    engine::Ref<ICurrencyShower> cashtr;  ///< the display last used as a flying-icon target

    // Instance(): the scene's manager. Used before the manager has woken, it finds it
    // (inactive ones included) and sets it up at once. None when the scene has none.

    Currency* GetCurrency(const std::string& name);
    Currency* GetCurrency(const CurrencyNeeded& needed);
    Currency* GetCurrency(const CurrencyName& currency);
    /// None outside 0 ... length - 1.
    Currency* GetCurrency(int index);

    BigDouble CountCurrency(const std::string& name);
    BigDouble CountCurrency(const CurrencyNeeded& needed);
    BigDouble CountCurrency(const CurrencyName& currency);
    BigDouble CountCurrency(int index);

    bool ChekCount(const std::string& name, int count);
    bool ChekCount(int index, int count, bool flag = false);
    bool ChekCount(const CurrencyNeeded& needed, bool flag = false);
    /// Every entry affordable on its own (not their sum); an empty list passes.
    bool ChekCount(const std::vector<CurrencyNeeded>& list);

    // Spending tests nothing: callers pay through CurrencyNeeded::Use.
    void UseCurrency(const CurrencyNeeded& needed, const std::string& category, const std::string& item);
    /// From the last entry to the first.
    void UseCurrency(const std::vector<CurrencyNeeded>& list, const std::string& category, const std::string& item);
    void UseCurrency(const std::string& name, const BigDouble& amount, const std::string& category,
                     const std::string& item);
    void UseCurrency(int index, const BigDouble& amount, const std::string& category, const std::string& item);
    void UseCurrency(const CurrencyName& currency, const BigDouble& amount, const std::string& category,
                     const std::string& item);

    void AddCurrency(const CurrencyNeeded& needed, const std::string& category, const std::string& item);
    /// First to last.
    void AddCurrency(const std::vector<CurrencyNeeded>& list, const std::string& category, const std::string& item);
    /// Logs the error "not Found" when no currency has that name.
    void AddCurrency(const std::string& name, int count, const std::string& category, const std::string& item);
    void AddCurrency(int index, const BigDouble& amount, const std::string& category, const std::string& item);
    void AddCurrency(const CurrencyName& currency, const BigDouble& amount, const std::string& category,
                     const std::string& item);
    /// Grants with flying icons from `startPos` (count ÷ pieces per icon, credited on
    /// arrival). Without an attached RewardShower or a target display the amount is granted
    /// at once and "Not set Shower" / "Not Found Shower" is logged as an error; an amount
    /// of 0 or less is granted at once.
    void AddCurrency(const CurrencyNeeded& needed, engine::Vec3 startPos, const std::string& category,
                     const std::string& item, int pieces);

    /// Registers a display and its balance callback on currency `index`.
    void AddEvent(int index, const engine::Callback<BigDouble>& callback, ICurrencyShower* display);
    void RemoveEvent(int index, const engine::Callback<BigDouble>& callback, ICurrencyShower* display);

    /// Attaches `rewardShower` when none is attached and it exists.
    void Setshower(IRewardShower* rewardShower);
    void RemoveShower();

    void Awake() override;

private:
    void OnInstanceFound() override { SetUp(); }
    void SetUp();
    bool InRange(int index) const { return index >= 0 && index < length; }
    bool setUp_ = false;
};

}  // namespace Korvel::system::Currency
