#pragma once
#include <cstdint>
#include <string>

namespace Korvel {
class ISaveBlob;
}

/// One collectable card: a rarity, the ability it raises (health or damage) and its value
/// by level (a multiplier such as 1.05). Its copies and level are saved in the save blob
/// under the asset name + "_Value" and + "_Level" (read once, written through the card
/// page's save section); level 0 with no copies is locked.
class CardData {
public:
    enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendry = 3 };
    enum class Ability : int32_t { Hp = 0, Damage = 1 };

    /// A value by index: p = L + `pivotIndex`; `a` x `b`^p when geometric, else a + b x p;
    /// rounded up to a whole number when `roundUp`.
    struct Formule {
        bool geometricFormule = false;
        float a = 1;
        float b = 1;
        int32_t pivotIndex = -1;
        bool roundUp = false;
        float Value(int lvl) const;
        /// The integer part plus 1 when `number` exceeds its integer part.
        static float RoundUp(float number);
    };

    std::string assetName;
    int title = 0;       ///< text id of the card-text group
    int nameRarity = 0;  ///< text id of the rarity's name
    std::string icon;
    Rarity rarity = Rarity::Common;
    Ability ability = Ability::Hp;
    Formule value;

    /// Reads the saved copies and level (none without a blob).
    void Read(Korvel::ISaveBlob* blob);
    void Write(Korvel::ISaveBlob& blob) const;

    int count() const { return count_; }
    void count(int value) { count_ = value; }
    int level() const { return level_; }
    void level(int value) { level_ = value; }
    bool Lock() const { return count() == 0 && level() == 0; }
    /// Enough copies to level up by the copies-per-level formula.
    bool avalible(const Formule& need) const;
    float nowValue() const { return value.Value(level()); }
    float nextValue() const { return value.Value(level() + 1); }
    void Add() { count(count() + 1); }
    void Unlock();
    void Upgrade(const Formule& need);

private:
    int count_ = 0;
    int level_ = 0;
};
