#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companions/PetContent.h"
#include "companions/PetData.h"
#include "companions/SummonLevels.h"
#include "core/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

namespace engine {
class PlainStore;
class SecureStore;
}  // namespace engine
class PetUi;
class PowerUpProbilityUi;

/// The pets: summons them in batches (each an individual with a running number, rolled
/// health, damage and abilities), keeps the summon level and the owned list. Pets have no
/// part in battle. Saved through its section of the save pipeline: "LvlPet"/"CountPet" + the
/// object's name and "DataPet" in the tamper-resistant store, "CounterPet" in the plain store.
class PetManager : public Korvel::Helper::Singleton::Singleton<PetManager>, public SummonLevels {
public:
    using Pet = PetData::Pet;
    static constexpr const char* LvlPrefix = "LvlPet";
    static constexpr const char* CountPrefix = "CountPet";
    static constexpr const char* ListKey = "DataPet";

    // Authored.
    std::vector<engine::Color> backColors;
    std::vector<Vector2Int> _unlockedPowers;
    Korvel::system::Currency::CurrencyNeeded _priceSummon;
    engine::ObscuredInt _countSummon = 5;
    std::vector<int32_t> _needLvl;
    std::vector<PetData> probilities;
    std::vector<int32_t> _needLvlProbilities;

    engine::ObscuredInt _lvl = 0;
    std::vector<Pet> _Pets;

    engine::Ref<PetUi> _ui;
    engine::Ref<PowerUpProbilityUi> _detailPanel;

    void SetContent(const PetContent& content);
    void Make();
    /// The row of one draw at the current summon level; null when nothing can be drawn.
    const PetData* Draw();
    void CountSummon();
    void Save();
    void Load();
    void Show();
    engine::Color GetColor(PetData::Type type) const;
    int GetCountNeed(int lvl) const;
    /// The template an owned pet names, or null.
    const PetController* Template(const std::string& name) const;

    /// The owned list in its saved form, and back (null for a text that is not one).
    std::string ToJson() const;
    std::optional<std::vector<Pet>> FromJson(const std::string& json) const;

    // SummonLevels
    int SummonLevel() const override { return _lvl; }
    int SummonCount() const override { return count_; }
    int CountNeedToLVlUp() const override;
    size_t RowCount() const override { return probilities.size(); }
    std::string RowName(size_t row) const override { return probilities[row]._category; }
    float RowWeight(size_t row, int lvl) const override { return probilities[row].GetScale(lvl); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Write(const struct SaveTargets& targets) const;
    engine::ObscuredInt count_ = 0;
    int counter_ = 0;
    bool loaded_ = false;
    std::string damaged_;  ///< a saved list that could not be read, kept aside
    engine::SecureStore* Secure() const;
    engine::PlainStore* Plain() const;
    std::string Key(const char* prefix) const;
};
