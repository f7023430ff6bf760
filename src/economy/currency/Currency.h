#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

namespace Korvel::system::Currency {

class ICurrencyShower;

/// One currency of the registry: its authored settings, its balance, and who watches it.
/// The balance lives in the save blob under two keys (MantissaKey, ExponentKey); every
/// change writes them at once.
class Currency {
public:
    static constexpr const char* MantissaPrefix = "currencyMantissa_";
    static constexpr const char* ExponentPrefix = "currencyExponen_";
    /// Where a saved balance that cannot be read is kept before anything overwrites it.
    static constexpr const char* DamagedMantissaPrefix = "currencyMantissaDamaged_";
    static constexpr const char* DamagedExponentPrefix = "currencyExponenDamaged_";

    // Authored.
    std::string name;  ///< the kind's enumerator name; forms the keys; the analytics id
    bool allowNegative = true;
    bool haveMax = false;  ///< grants are capped at max
    /// The player may see it: a currency that nothing in the game yet pays or spends stays
    /// off screen (balance bar, simulator reports) until the part that uses it switches it on.
    bool shown = true;
    std::string icon;      ///< sprite name in the atlas
    BigDouble firstCount;  ///< balance on the first run
    BigDouble max = 1000;  ///< may be changed at run time (a storage building sets it)
    engine::Event<> noCurrency;  ///< never raised
    /// Called with the new balance after every change.
    engine::Event<BigDouble> changeValueEvents;
    /// Displays registered while active; the last one is the flying icons' target.
    std::vector<engine::Ref<ICurrencyShower>> showers;
    std::string msg;
    /// The display registered when the list last grew to one entry.
    engine::Ref<ICurrencyShower> last;

    const BigDouble& nowCount() const { return nowCount_; }

    /// Loads the balance from the save blob; the first run starts from firstCount and
    /// writes it. A saved text that cannot be read (an empty one too, and a negative one for
    /// a kind that allows no negatives) is logged as an error, copied to the damaged-keys
    /// (unless an earlier damage is kept there) and replaced by firstCount. Calls no callback.
    void Init();
    void Save() const;
    /// Spends without testing; reports to analytics when count > 0 and category is given.
    void UseCurrency(const BigDouble& count, const std::string& category, const std::string& item);
    /// Grants (capped at max when haveMax); reports like UseCurrency.
    void AddCurrency(const BigDouble& count, const std::string& category, const std::string& item);
    bool ChekCount(const BigDouble& count, bool callNoCurrency = false) const;
    BigDouble CountCurrency() const { return nowCount_; }
    BigDouble GetValue() const { return nowCount_; }
    /// Notifies changeValueEvents with the balance, then saves.
    void SetAllCount();

    void AddShower(const engine::Callback<BigDouble>& callback, ICurrencyShower* display);
    void AddAction(const engine::Callback<BigDouble>& callback);
    void RemoveShower(const engine::Callback<BigDouble>& callback, ICurrencyShower* display);
    /// The newest live registered display, else `last`; may be none.
    ICurrencyShower* LastShower() const;

    std::string MantissaKey() const { return MantissaPrefix + name; }
    std::string ExponentKey() const { return ExponentPrefix + name; }

private:
    void Clamp();
    void Report(bool source, const BigDouble& count, const std::string& category, const std::string& item) const;
    void KeepDamaged(const std::string& mantissa, const std::string& exponent) const;

    BigDouble nowCount_;
};

}  // namespace Korvel::system::Currency
