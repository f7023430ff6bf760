#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/store/Obscured.h"

class LevelItemData;

/// One forge level: the weights of the eras its crafts come from and the payment steps and
/// wait of its upgrade to the next level. The number of steps paid is saved.
class ProbilityData {
public:
    /// One era row; the weights of one level read as percentages.
    struct Probilty {
        std::string name;    ///< label: weight "/" total "_" scale "% -> " era name
        float probilty = 1;  ///< weight
        float scale = 0;     ///< share of the table in whole percent
        LevelItemData* item = nullptr;
    };

    /// Save key prefix of `indexPrice`, followed by the asset name.
    static constexpr const char* IndexPrefix = "Index";

    std::string assetName;
    std::vector<Probilty> probilties;
    std::vector<Korvel::system::Currency::CurrencyNeeded> priceUpgrade;
    int32_t timeToLvlUp = 60;

    /// Weighted draw of an era row, remembered in index(); -1 only for an empty table.
    int GetNumber(engine::Random& random);
    /// A new item of a drawn era; nullopt only for broken data (logged).
    std::optional<ItemCategoryData::Item> GetItem(engine::Random& random);
    /// The row drawn last, -1 before any draw.
    int index() const { return _index; }

    int32_t indexPrice() const { return indexPrice_; }
    void indexPrice(int32_t value);
    std::string IndexKey() const { return IndexPrefix + assetName; }
    /// Every payment step paid (also true for a level without steps).
    bool isMax() const;
    /// Share of the steps paid, 0 … 1; 1 for a level without steps.
    float scaleUpgarde() const;
    /// The next step to pay; an empty price (no currency amount) once all are paid.
    Korvel::system::Currency::CurrencyNeeded nowPriceUpgrade() const;
    /// Pays the next step ("Upgrade", "Probilty"): false and nothing changed when it
    /// cannot be paid or nothing is left to pay; when paid and `_lvlUp`, one step more.
    bool Upgrade(bool _lvlUp);

    /// Reads indexPrice from the store (a damaged value is kept within 0 … steps) and writes
    /// every later change through to it; with no store the value lives in memory only.
    void AttachStore(engine::SecureStore* store);
    /// Rewrites each row's share and label from the weights, as the asset tooling does.
    void RebuildLabels();

private:
    int _index = -1;
    engine::SecureStore* store_ = nullptr;
    engine::ObscuredInt indexPrice_ = 0;
};
