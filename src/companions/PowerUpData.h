#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "companions/PowerUpTemplate.h"
#include "platform/numeric/BigDouble.h"
#include "platform/store/Obscured.h"

namespace engine {
class SecureStore;
}

/// One special power as authored, with its level and copy count (saved in the
/// tamper-resistant store under "lvl_" and "Count_" + the asset name: read once, written
/// through the power manager's save section).
class PowerUpData {
public:
    /// Selects the power's background colour.
    enum class Type : int32_t { Type_01 = 0, Type_02, Type_03, Type_04, Type_05, Type_06 };
    static constexpr int TypeCount = 6;

    /// A flat amount by level: `_start` + L x `_zarib`.
    struct Value {
        BigDouble _start = BigDouble(5.0);
        BigDouble _zarib = BigDouble(5.0);
        BigDouble At(int lvl) const { return _start + BigDouble(double(lvl)) * _zarib; }
    };

    static constexpr const char* LvlPrefix = "lvl_";
    static constexpr const char* CountPrefix = "Count_";

    std::string assetName;
    Type type = Type::Type_01;
    std::string _name = "قدرت ویژه";
    std::string _dicreption = "قدرت ویژه";
    std::string _icon;
    PowerUpTemplate _pw;
    Value _hp, _damage;
    float _startDelay = 2;
    float _coolDown = 5;
    std::string _result;

    /// Reads the saved level and count (none without a store) and keeps the copies needed
    /// by level (the manager's `_needLvl`, which must outlive it).
    void Attach(const engine::SecureStore* store, std::span<const int32_t> needLvl);
    /// Writes the level and count.
    void Write(engine::SecureStore& store) const;

    int Lvl() const { return lvl_; }
    int Count() const { return count_; }
    /// Copies needed to level up at `lvl` (the last entry past the end).
    int GetCountNeed(int lvl) const;
    /// count "/" need.
    std::string CountString() const;
    float CountScale() const;
    const std::string& Icon() const { return _icon; }
    const std::string& Name() const { return _name; }
    const std::string& Dicreption() const { return _dicreption; }
    const PowerUpTemplate& PW() const { return _pw; }
    /// The cooldown shortened by the hero's Skill_Cooldown bonus (percent).
    float coolDown(float skillCooldown) const { return _coolDown / (1 + skillCooldown / 100); }
    BigDouble Hp() const { return _hp.At(Lvl()); }
    BigDouble Damage() const { return _damage.At(Lvl()); }
    void Add(int value);
    /// Spends the copies of one level-up when held; false (nothing changed) otherwise.
    bool Upgrade();
    /// "صدمه:" damage "  +  " "سلامتی:" health, each part only when not 0.
    const std::string& ExtraChanace();

private:
    std::span<const int32_t> needLvl_;
    engine::ObscuredInt lvl_ = 0, count_ = 0;
};
