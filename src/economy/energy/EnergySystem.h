#pragma once
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"
#include "platform/store/Obscured.h"

class EnergyPage;
namespace engine {
class Button;
class SecureStore;
}  // namespace engine

/// Idle generators: each entry fills a pending amount of one currency at a fixed rate up
/// to a cap, also while the game is closed (by the time between the last save and the next
/// load); the player collects every pending amount at once from the energy page.
///
/// Both saved values of an entry live in the tamper-resistant store: name + "_Amount" (the
/// pending amount, whole) and name + "_LastTime" (the moment of the last save as the decimal
/// tick count of the local time). A clock set back before the last save fills nothing and
/// takes nothing away; a "_LastTime" that is no decimal integer is logged, kept under
/// name + "_LastTimeDamaged" and fills nothing.
class EnergySystem : public engine::Component {
public:
    using CurrencyName = Korvel::system::Currency::CurrencyName;
    using CurrencyNeeded = Korvel::system::Currency::CurrencyNeeded;

    /// One generator.
    struct Currency {
        std::string name;  ///< forms the save keys
        CurrencyName typeReward;
        engine::ObscuredInt amountPerInterval = 1;
        engine::ObscuredFloat interval = 60;
        BigDouble maxAmount = BigDouble(100);
        engine::ObscuredFloat timer = 0;  ///< seconds toward the next interval
        BigDouble currentAmount;          ///< pending, not yet granted

        /// What the last Initialize added for the time the game was closed (0 on a first
        /// run); the away panel reports it.
        BigDouble offlineFilled;

        std::string saveKeyTime() const { return name + "_LastTime"; }
        std::string saveKeyAmount() const { return name + "_Amount"; }
        bool isFull() const { return currentAmount >= maxAmount; }
        CurrencyNeeded Reward() const { return CurrencyNeeded(typeReward.type, currentAmount); }

        /// Reads the pending amount and adds the whole intervals since the last save;
        /// returns the seconds since that save (0 without one).
        double Initialize(engine::SecureStore& store, const engine::LocalDateTime& now);
        /// The running fill; stops at the cap (the timer stands still while full).
        void UpdateCurrency(float deltaTime);
        void SaveCurrency(engine::SecureStore& store, const engine::LocalDateTime& now) const;
        /// Logs what was granted; grants nothing itself.
        void GiveToPlayer(const BigDouble& amountGiven) const;

    private:
        void AddIntervals(double intervals);
    };

    engine::Ref<engine::Button> showPanel_btn;
    engine::Ref<EnergyPage> page;
    std::vector<Currency> currencies;

    /// Seconds since the last save, as the last Load found them (0 on a first run or a
    /// clock set back).
    double awaySeconds = 0;
    /// Raised at the end of every Load (start and focus regain) with awaySeconds.
    engine::Event<double> loaded;

    /// Every entry reloads and fills for the time since its last save; binds the show
    /// button once. Runs at start and whenever the application regains focus.
    void Load();
    /// Every entry saves into the scene's secure store (the save pipeline flushes it). The
    /// system's section of the save pipeline does the same at every save point.
    void SaveAll();
    /// Collects every entry (a collect that grants something is reported as
    /// GameEvent::Collect): the amounts fly from `from` (the page's claim button when
    /// unset) to their currency's display; the pending amounts are cleared at once.
    void CliamAll();
    void CliamAll(engine::Vec3 from);
    /// Grants at once what the entries whose typeReward is that very record hold.
    void Cliam(const CurrencyName& currency);
    void Show();
    /// Whether anything is pending.
    bool AnythingPending() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SaveTo(engine::SecureStore& store) const;
    bool bound_ = false;
};
