#pragma once
#include <string>
#include <vector>

#include "economy/energy/EnergySystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower_Item;
}

/// One generator's row on the energy page: its currency's icon, its rate, the progress
/// toward the next interval and what is pending.
class EnergySystemItemShower : public engine::Component {
public:
    /// Shown under the interval, after a line break.
    static constexpr const char* SecondsText = "\nثانیه";

    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> speed_txt;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::UiImage> progesbar_img;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower_Item> rewardShower;
    const EnergySystem::Currency* currency = nullptr;

    void Show(const EnergySystem::Currency& entry, const std::string& title);
    void UpdateShower();
    bool GetState() const;
    void Hide();
};

/// The page that shows every generator and collects them all at once.
class EnergyPage : public engine::Component {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<EnergySystem> energy;
    engine::Ref<engine::Button> claim_btn;
    engine::Ref<engine::Button> back_btn;
    bool show = false;
    std::vector<engine::Ref<EnergySystemItemShower>> shower;
    /// Raised whenever the page closes (its owner puts the page state back).
    engine::Event<> hidden;
    /// The generators' titles on their rows, in the entries' order.
    std::vector<std::string> titles;

    void Show();
    void Hide();
    /// Collects everything, then closes.
    void Claim();

    void Start() override;
    void FixedUpdate() override;

    /// Builds the page (a dialog over a dimmer, hidden) under `canvas` with one row per
    /// generator of `energy`, and wires both.
    static EnergyPage& Build(engine::GameObject& canvas, const UiKit& kit, EnergySystem& energy,
                             std::vector<std::string> titles);

private:
    bool bound_ = false;
};
