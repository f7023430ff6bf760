#pragma once
#include <optional>
#include <vector>

#include "companions/CardData.h"
#include "economy/currency/CurrencyNeeded.h"

namespace engine {
class ContentReader;
}

/// The cards as authored (`Cards.json`): every card, the draw rows with their weights,
/// the copies needed by level and the prices of a pack of 1 and of 10.
struct CardContent {
    static constexpr const char* FileName = "Cards";

    /// A draw row: its cards (indices into `cards`) and its weight in percent.
    struct Posibilty {
        std::vector<size_t> cards;
        float value = 1;
    };

    std::vector<CardData> cards;
    std::vector<Posibilty> posibilties;
    CardData::Formule level;
    Korvel::system::Currency::CurrencyNeeded price_1, price_10;

    /// Reads and checks the file (titles of the card-text group, rows that can be drawn,
    /// every card in a row); problems go to `reader`.
    static std::optional<CardContent> Load(engine::ContentReader& reader);
};
