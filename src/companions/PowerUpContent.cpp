/*
 * Reads the authored powers and their summon table into a PowerUpContent and checks them on the
 * way. The helpers each read one part and record what is wrong instead of stopping the load, so
 * one pass can report many problems. Load keeps a fixed order: the powers first, which registers
 * their names, then the table rows, which refer to those names, then the checks across both. It
 * gives content only if no problem was added.
 */
#include "companions/PowerUpContent.h"

#include "companions/ContentForms.h"
#include "platform/content/ContentReader.h"

namespace {

using engine::ContentNode;
using engine::Need;
using namespace companions_content;

std::string_view TypeName(PowerUpData::Type type) {
    static constexpr std::string_view Names[] = {"Type_01", "Type_02", "Type_03",
                                                 "Type_04", "Type_05", "Type_06"};
    const auto i = size_t(type);
    return i < std::size(Names) ? Names[i] : std::string_view{};
}
std::string_view PosName(PowerUpTemplate::PosStart pos) {
    return pos == PowerUpTemplate::PosStart::Zero ? "Zero" : "Player";
}
std::string_view FindName(PowerUpTemplate::FindEnemy find) {
    return find == PowerUpTemplate::FindEnemy::First ? "First" : "Random";
}
constexpr engine::EnumNames<PowerUpData::Type> TypeNames{PowerUpData::TypeCount, TypeName};
constexpr engine::EnumNames<PowerUpTemplate::Kind> KindNames{PowerUpTemplate::KindCount, KindName};
// The count and the name function belong together: PosName and FindName give their second name to
// every value but the first, so a third enum value needs a change in both places.
constexpr engine::EnumNames<PowerUpTemplate::PosStart> PosNames{2, PosName};
constexpr engine::EnumNames<PowerUpTemplate::FindEnemy> FindNames{2, FindName};

void ReadValue(const ContentNode& node, PowerUpData::Value& out) {
    // A missing block is allowed and leaves the defaults; ReadEffect, in contrast, records it as a
    // problem.
    if (!node.exists()) return;
    node.Number("start", out._start, engine::AtLeast(0), Need::Optional);
    node.Number("zarib", out._zarib, engine::AtLeast(0), Need::Optional);
}

void ReadEffect(const ContentNode& node, PowerUpTemplate& out) {
    if (!node.exists()) {
        node.Fail("is missing");
        return;
    }
    using Kind = PowerUpTemplate::Kind;
    node.Enum("kind", KindNames, out.kind);
    node.Enum("posStart", PosNames, out._posStart, Need::Optional);
    ReadPoint(node.Member("pivot"), out._pivot);
    node.Number("lvl", out._lvl, engine::AtLeast(0), Need::Optional);
    ReadFormule(node.Member("damage"), out._damage);
    ReadSound(node, "fireSfx", out.fireSfx);
    node.Number("duration", out._duration, engine::Above(0), Need::Optional);
    node.Text("icon", out.icon, Need::Optional);
    node.Colour("color", out.color, Need::Optional);
    node.Number("destoryDelay", out._destoryDelay, engine::AtLeast(0), Need::Optional);
    node.Number("timeDelay", out._timeDelay, engine::AtLeast(0), Need::Optional);
    // The fields above are read for each kind, those below only for the kind at hand, so an hp
    // given to an area effect is not looked at here.
    switch (out.kind) {
        case Kind::PWAbility:
            ReadFormule(node.Member("hp"), out._hp);
            break;
        case Kind::PWAreaDamage:
            node.Enum("sellect", FindNames, out._sellect, Need::Optional);
            node.Number("areaDamage", out._areaDamage, engine::Above(0), Need::Optional);
            node.Number("NumberRepetitions", out._NumberRepetitions, engine::Between(1, 100), Need::Optional);
            break;
        case Kind::PWAutoTarget:
            node.Number("countTarget", out._countTarget, engine::Between(1, 100), Need::Optional);
            node.Text("bullet", out._bullet, Need::Optional);
            node.Get("areaBullet", out._areaBullet, Need::Optional);
            node.Number("rangeDamage", out._rangeDamage, engine::AtLeast(0), Need::Optional);
            if (node.Get("countBullet", out._countBullet, Need::Optional) && out._countBullet.empty())
                node.Member("countBullet").Fail("is empty");
            ReadPoint(node.Member("spawnPos"), out._spawnPos);
            ReadPoint(node.Member("randomPos"), out._randomPos);
            // Testing the low end against 0 and the high end against the low covers both: [0.2,
            // 0.2] passes, while [0.5, 0.2] and [-1, 2] fail.
            if (ReadPoint(node.Member("spawnDelay"), out._spawnDelay) &&
                (out._spawnDelay.x < 0 || out._spawnDelay.y < out._spawnDelay.x))
                node.Member("spawnDelay").Fail("must be [low, high] with 0 <= low <= high");
            node.Number("bulletLvl", out._bulletLvl, engine::AtLeast(0), Need::Optional);
            break;
        case Kind::PWDamage:
            break;
    }
}

// The first bad count ends the check: [3, 0, 5] is reported once, for the 0. Load ignores the
// result, since it judges by the reader's error count.
bool ReadCounts(const ContentNode& root, std::string_view name, std::vector<int32_t>& out) {
    if (!root.Get(name, out)) return false;
    if (out.empty()) return root.Member(name).Fail("is empty");
    for (int32_t n : out)
        if (n < 1) return root.Member(name).Fail("must hold counts of at least 1");
    return true;
}

}  // namespace

std::optional<PowerUpContent> PowerUpContent::Load(engine::ContentReader& reader) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // Counted here so that problems of files read earlier through the same reader do not reject
    // this one.
    const size_t problems = reader.errors().size();
    const ContentNode root = file->root();
    PowerUpContent content;
    root.Get("priceSummon", content._priceSummon);
    root.Number("countSummon", content._countSummon, engine::Between(1, 100));
    ReadCounts(root, "needLvl", content._needLvl);
    ReadCounts(root, "needLvlProbilities", content._needLvlProbilities);

    ReadSlots(root, content._unlockedPowers);
    ReadTypeColours(root, content.backColors);
    engine::ContentNames names(file->name());
    root.Each("powers", [&](const ContentNode& entry, size_t) {
        PowerUpData data;
        // The name is registered with the index the power gets at the push_back below. An entry
        // that fails here is not pushed, so the next power takes that index instead.
        if (!entry.Define("name", names, content.powers.size(), data.assetName)) return;
        if (IsPlainNumber(data.assetName))
            entry.Member("name").Fail("is a plain number, which the pets' keys use");
        entry.Enum("type", TypeNames, data.type);
        entry.Text("title", data._name, Need::Optional);
        entry.Text("description", data._dicreption, Need::Optional);
        entry.Text("icon", data._icon);
        ReadValue(entry.Member("hp"), data._hp);
        ReadValue(entry.Member("damage"), data._damage);
        entry.Number("startDelay", data._startDelay, engine::AtLeast(0), Need::Optional);
        entry.Number("coolDown", data._coolDown, engine::Above(0), Need::Optional);
        ReadEffect(entry.Member("effect"), data._pw);
        // An effect without its own icon takes the power's, so this has to follow both reads.
        if (data._pw.icon.empty()) data._pw.icon = data._icon;
        content.powers.push_back(std::move(data));
    });

    // One flag per power, sized once all powers are in; each row sets the flags of the powers it
    // names.
    std::vector<bool> listed(content.powers.size(), false);
    root.Each("probilities", [&](const ContentNode& entry, size_t) {
        Row row;
        entry.Text("name", row._name);
        ReadWeights(entry, row.probilites);
        const ContentNode powers = entry.Member("powers");
        if (!powers.json().is_array() || powers.json().empty()) {
            powers.Fail("must list the row's powers");
        } else {
            // A reference that does not resolve is skipped, and the rest of the row is still read.
            for (size_t i = 0; i < powers.json().size(); ++i)
                if (auto index = powers.At(i).ReadReference(names)) {
                    row.powers.push_back(*index);
                    if (*index < listed.size()) listed[*index] = true;
                }
        }
        content.probilities.push_back(std::move(row));
    });
    // With rows of [0, 1] and [1, 3] over four powers, the flags end as yes, yes, no, yes, and
    // power 2 is reported.
    for (size_t i = 0; i < content.powers.size(); ++i)
        if (!listed[i])
            root.Member("powers").At(i).Fail("is in no row of the summon table: it could never be drawn");
    // Pointers into the rows are taken only now, since a push_back into content.probilities could
    // move the rows and leave them dangling.
    std::vector<const std::vector<float>*> weights;
    for (const Row& row : content.probilities) weights.push_back(&row.probilites);
    CheckLevels(root.Member("probilities"), weights);

    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}
