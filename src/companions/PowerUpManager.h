#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "companions/PowerUpContent.h"
#include "companions/PowerUpController.h"
#include "companions/PowerUpData.h"
#include "companions/SummonLevels.h"
#include "core/Singleton.h"
#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

namespace engine {
class Button;
class Random;
class GameObject;
class SecureStore;
}  // namespace engine
class PowerUpHudItem;
class PowerUpProbilityUi;
class PowerUpUi;

/// The special powers: summons them in batches, keeps their levels and copies, selects
/// up to three (slots opened by campaign place), adds the selected powers' bonuses to the
/// hero (through the forge's totals) and, in battle, runs each selected power through
/// cooldown, ready and running, firing its effect on its own or at its button's tap.
///
/// It is the scene's one instance from start-up (its place taken at creation, so
/// `Instance()` never searches). Saved in the tamper-resistant store through its section of
/// the save pipeline: "LvlPw", "CountPw", "DataPW" (the selection), "SavedActiveState", and
/// each power's "lvl_"/"Count_".
class PowerUpManager : public Korvel::Helper::Singleton::Singleton<PowerUpManager>, public SummonLevels {
public:
    static constexpr const char* LvlKey = "LvlPw";
    static constexpr const char* CountKey = "CountPw";
    static constexpr const char* SelectionKey = "DataPW";
    static constexpr const char* AutoKey = "SavedActiveState";
    static constexpr int SlotCount = 3;
    static constexpr const char* NoSlotText = "جای خالی نداری";
    static constexpr const char* AccessText = " دسترسی در ";

    /// One row of the summon table.
    struct Probility {
        std::string _name;
        std::vector<PowerUpData*> _datas;
        std::vector<float> probilites;
        float GetScale(int lvl) const;
        float GetProbilites(int lvl) const { return GetScale(lvl); }
        /// One of the row's powers, uniformly; null for an empty row.
        PowerUpData* GetRandom(engine::Random& random) const;
        size_t Length() const { return _datas.size(); }
    };

    /// One power at run time.
    struct PW {
        enum class State : int32_t { ColdDown = 0, Ready = 1, Running = 2 };
        std::string _name;
        State _state = State::ColdDown;
        PowerUpData* _data = nullptr;
        engine::ObscuredBool _isSellected = false;
        engine::Ref<PowerUpHudItem> _shower;
        float _period = 3;
        PowerUpManager* owner = nullptr;

        /// Selects it when a slot is free and open (else the refusal bubble); the caller
        /// then refreshes (redraw and Save).
        bool Equip();
        bool CancelEquip();
        /// Only when selected and Ready: Running, and its effect spawns.
        void Fire();
        /// Binds the battle button: the power's colour and icon, fill 0, a tap fires.
        void SetShow(PowerUpHudItem* button);
        void Add(int value);
        void Restart();
        /// One physics step of the battle cycle.
        void Step(float fixedStep);
    };

    // Authored (from PowerUpContent).
    std::vector<PowerUpData> datas;
    std::vector<Vector2Int> _unlockedPowers;
    std::vector<engine::Color> backColors;
    Korvel::system::Currency::CurrencyNeeded _priceSummon;
    engine::ObscuredInt _countSummon = 5;
    std::vector<int32_t> _needLvl;
    std::vector<Probility> probilities;
    std::vector<int32_t> _needLvlProbilities;

    engine::ObscuredInt _lvl = 0;
    bool _isAutoActive = false;
    std::vector<PW> _powerUps;
    std::vector<PW*> _sellected;

    // Screens (set by the scene assembly).
    engine::Ref<PowerUpUi> _ui;
    engine::Ref<PowerUpProbilityUi> _detailPanel;
    std::array<engine::Ref<PowerUpHudItem>, SlotCount> showers;
    engine::Ref<engine::Button> _activeAuto_btn;
    engine::Ref<engine::GameObject> _auto_obj, _manualy_obj;

    // Links (set by the scene assembly).
    PowerUpBattle battle;
    /// Rebuilds the hero with the selected powers (the forge's Refresh(true)); unset: none.
    std::function<void()> refreshHero;
    /// Whether a (stage, level) place is reached; unset: the campaign's saved place.
    std::function<bool(Vector2Int)> chekUnlock;

    /// Takes the authored content; call before the manager is first active.
    void SetContent(const PowerUpContent& content);

    int GetCountNeed(int lvl) const;

    // SummonLevels
    int SummonLevel() const override { return _lvl; }
    int SummonCount() const override { return Count(); }
    int CountNeedToLVlUp() const override;
    size_t RowCount() const override { return probilities.size(); }
    std::string RowName(size_t row) const override { return probilities[row]._name; }
    float RowWeight(size_t row, int lvl) const override { return probilities[row].GetScale(lvl); }

    /// The summon: pays the price, draws `_countSummon` powers (a summon level reached
    /// mid-batch sets the weights of the later draws), adds a copy of each, redraws.
    void Make();
    /// One power drawn at the current summon level; null when nothing can be drawn.
    PowerUpData* Draw();
    /// Counts one summon; at CountNeedToLVlUp the summon level rises.
    void CountSummon();
    /// Opens the detail panel for `pw`; its refresh redraws the power screen and saves.
    void Click(PW& pw);
    void Save();
    void Load();
    /// The selection rebuilt: battle buttons, the automatic toggle, the hero.
    void UpdatStateAutomatic();
    /// Whether a power may be selected now (else the refusal bubble at the equip button).
    bool AllowSellect();
    /// The locked slot's bubble: " دسترسی در " level "-" stage.
    static std::string AccessMessage(Vector2Int place);
    void Restart();
    void ChangeState();
    void Automatic();
    /// Spawns `pw`'s effect under the manager, destroyed when it ends.
    void Fire(PW& pw);
    engine::Color GetColor(const PowerUpData& data) const;
    void Show();
    void Refresh();

    int Lvl() const { return _lvl; }
    int Count() const { return count_; }
    /// The selection as saved: the selected names in table order, three entries.
    std::string SelectionJson() const;
    const Korvel::system::Currency::CurrencyNeeded& Price() const { return _priceSummon; }
    std::vector<PW>& PowerUps() { return _powerUps; }
    const std::vector<PW*>& SellectedPowerUps() const { return _sellected; }
    bool SavedActiveState() const { return _isAutoActive; }
    /// The selected powers' health and damage bonuses, in table order.
    std::vector<std::pair<BigDouble, BigDouble>> SelectedBonuses() const;
    /// The hero's bonus of an ability now (0 without a hero).
    float HeroPassive(ItemCategoryData::Ability ability) const;
    PW* Find(const std::string& name);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Write(engine::SecureStore& store) const;
    engine::ObscuredInt count_ = 0;
    void InitAutomatic();
    engine::SecureStore* Store() const;
    void Bubble(const std::string& text) const;
    bool Reached(Vector2Int place) const;
};
