/*
 * Turns the authored card file into a CardContent, resolving the names written there into enum
 * values, text ids and card indices. The name functions at the top serve the enum readers and the
 * text lookup. Load reads the cards before the draw rows, because a row refers to its cards by
 * name and those names are known once the card list has been read. A problem is reported to the
 * reader and reading goes on, so one pass can collect several; the content is returned if this
 * file added none.
 */
#include "companions/CardContent.h"

#include "platform/content/ContentReader.h"
#include "presentation/LanguageIds.h"

namespace {

using engine::ContentNode;
using engine::Need;
using Cards = Korvel::SpecialData::Language::Cards;

// A value past the table gives an empty view instead of a read beyond the array; a negative one
// becomes huge through size_t and takes the same path.
std::string_view RarityName(CardData::Rarity r) {
    static constexpr std::string_view Names[] = {"Common", "Rare", "Epic", "Legendry"};
    const auto i = size_t(r);
    return i < std::size(Names) ? Names[i] : std::string_view{};
}
std::string_view AbilityName(CardData::Ability a) {
    return a == CardData::Ability::Hp ? "Hp" : "Damage";
}
constexpr engine::EnumNames<CardData::Rarity> RarityNames{4, RarityName};
constexpr engine::EnumNames<CardData::Ability> AbilityNames{2, AbilityName};

// The ids from Wooden_Shield to Castle are treated as one unbroken run, so the table in TextName
// has to follow the enumeration's order: the name at position i belongs to id kFirstText + i.
constexpr int kFirstText = int(Cards::Wooden_Shield);
constexpr int kTextCount = int(Cards::Castle) - kFirstText + 1;
std::string_view TextName(Cards id) {
    static constexpr std::string_view Names[] = {
        "Wooden_Shield",  "Viking_Helmet", "Health_Potion",  "Metal_Armor",    "Battle_Axe",     "War_Axe",
        "Hammer",         "Sword",         "Justice_Shield", "Samurai_Helmet", "Mega_Sword",     "Rapid_Bow",
        "Common",         "Rare",          "Epic",           "Legendry",       "Justice_Swords", "Mace",
        "Special_Shield", "Immune_System", "Deadly_Poison",  "Castle"};
    const int i = int(id) - kFirstText;
    return i >= 0 && i < int(std::size(Names)) ? Names[size_t(i)] : std::string_view{};
}
// The group's keys, by name, as text ids (the enumeration starts at 3000).
std::string_view TextAt(int i) {
    return TextName(Cards(kFirstText + i));
}
bool ReadText(const ContentNode& entry, std::string_view name, int& out) {
    const engine::Json* value = engine::FindMember(entry.json(), name);
    std::string text;
    if (!value || !engine::ReadValue(*value, text))
        return entry.Member(name).Fail("must name a key of the card texts");
    for (int i = 0; i < kTextCount; ++i)
        if (TextAt(i) == text) {
            out = kFirstText + i;
            return true;
        }
    return entry.Member(name).Fail("is not a key of the card texts");
}

// The object itself is required, its members are not. With the defaults of CardData::Formule the
// result is 1 + 1 x (L - 1), which is the level itself.
void ReadFormule(const ContentNode& node, CardData::Formule& out) {
    if (!node.exists()) {
        node.Fail("is missing");
        return;
    }
    node.Get("geometricFormule", out.geometricFormule, Need::Optional);
    node.Number("a", out.a, {}, Need::Optional);
    node.Number("b", out.b, {}, Need::Optional);
    node.Number("pivotIndex", out.pivotIndex, {}, Need::Optional);
    node.Get("roundUp", out.roundUp, Need::Optional);
}

}  // namespace

std::optional<CardContent> CardContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // Errors may already be in the reader from earlier work, so the end of Load compares with this
    // count instead of testing for an empty list.
    const size_t problems = reader.errors().size();
    const ContentNode root = file->root();
    CardContent content;
    root.Get("price_1", content.price_1);
    root.Get("price_10", content.price_10);
    ReadFormule(root.Member("level"), content.level);
    engine::ContentNames names(file->name());
    root.Each("cards", [&](const ContentNode& entry, size_t) {
        CardData card;
        // The index registered with the name is the list's size before push_back, which is where
        // the card lands. A refused name returns before push_back, so names and cards stay in
        // step.
        if (!entry.Define("name", names, content.cards.size(), card.assetName)) return;
        ReadText(entry, "title", card.title);
        ReadText(entry, "nameRarity", card.nameRarity);
        entry.Text("icon", card.icon);
        entry.Enum("rarity", RarityNames, card.rarity);
        entry.Enum("ability", AbilityNames, card.ability);
        ReadFormule(entry.Member("value"), card.value);
        content.cards.push_back(std::move(card));
    });
    std::vector<bool> listed(content.cards.size(), false);
    int total = 0;
    root.Each("posibilties", [&](const ContentNode& entry, size_t) {
        Posibilty row;
        entry.Number("value", row.value, engine::AtLeast(0));
        // Truncated to hundredths in the same way as CardController::RandomCard: 12.5 counts as
        // 1250, while 0.005 counts as 0 and cannot satisfy the check on the total below.
        total += int(row.value * 100);
        const ContentNode cards = entry.Member("cards");
        if (!cards.json().is_array() || cards.json().empty()) {
            cards.Fail("must list the row's cards");
        } else {
            for (size_t i = 0; i < cards.json().size(); ++i)
                if (auto index = cards.At(i).ReadReference(names)) {
                    row.cards.push_back(*index);
                    if (*index < listed.size()) listed[*index] = true;
                }
        }
        content.posibilties.push_back(std::move(row));
    });
    if (total <= 0) root.Member("posibilties").Fail("has every weight 0");
    for (size_t i = 0; i < listed.size(); ++i)
        if (!listed[i]) root.Member("cards").At(i).Fail("is in no draw row: it could never be drawn");
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
