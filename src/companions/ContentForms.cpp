/*
 * Reads and checks the small shapes that several content files have in common. Readers that return
 * bool write the result to `out` and report a bad value on its own node, so the message points at
 * the faulty entry. ReadSlots, ReadTypeColours and CheckLevels return nothing; their callers learn
 * of a problem only from the reported errors.
 */
#include "companions/ContentForms.h"

#include <algorithm>

#include "platform/render/HexColor.h"
#include "presentation/SoundIds.h"

namespace companions_content {

namespace {

using Korvel::SpecialData::Sound::Sfx;

std::string_view SfxName(Sfx sfx) {
    return Korvel::SpecialData::Sound::SoundName(int(sfx));
}
constexpr engine::EnumNames<Sfx> SfxNames{Korvel::SpecialData::Sound::SfxCount, SfxName};

}  // namespace

bool ReadPoint(const engine::ContentNode& node, engine::Vec2& out, engine::Need need) {
    // An absent optional point counts as success and leaves `out` as it was, so the caller's
    // default survives.
    if (!node.exists()) return need == engine::Need::Optional || node.Fail("is missing");
    std::vector<float> pair;
    if (!engine::ReadValue(node.json(), pair) || pair.size() != 2) return node.Fail("must be [x, y]");
    out = {pair[0], pair[1]};
    return true;
}

bool ReadPlace(const engine::ContentNode& node, Vector2Int& out) {
    std::vector<int32_t> pair;
    if (!node.exists()) return node.Fail("is missing");
    if (!engine::ReadValue(node.json(), pair) || pair.size() != 2 || pair[0] < 1 || pair[1] < 1)
        return node.Fail("must be [stage, level], both from 1");
    out = {pair[0], pair[1]};
    return true;
}

bool ReadFormule(const engine::ContentNode& node, PowerUpFormule& out) {
    if (!node.exists()) return true;
    bool ok = node.Number("startValue", out._startValue, {}, engine::Need::Optional);
    // The read stands before `&& ok` so that it runs even after an earlier failure; one pass then
    // reports every bad member.
    ok = node.Number("factor", out._factor, {}, engine::Need::Optional) && ok;
    return node.Get("hesabi", out._hesabi, engine::Need::Optional) && ok;
}

bool ReadSound(const engine::ContentNode& parent, std::string_view name, int& out) {
    // Starting from the current `out` keeps the caller's default when the member is absent.
    Sfx sfx = Sfx(out);
    if (!parent.Enum(name, SfxNames, sfx, engine::Need::Optional)) return false;
    out = int(sfx);
    return true;
}

bool ReadWeights(const engine::ContentNode& row, std::vector<float>& out) {
    if (!row.Get("probilites", out)) return false;
    if (out.empty()) return row.Member("probilites").Fail("is empty");
    // Written as `!(w >= 0)` rather than `w < 0` so that NaN, which fails every comparison, is
    // rejected as well.
    if (std::any_of(out.begin(), out.end(), [](float w) { return !(w >= 0); }))
        return row.Member("probilites").Fail("has a negative weight");
    return true;
}

// Sums the weights of all rows at each level, a shorter row repeating its last entry. Rows {1, 0}
// and {0} give 1 at level 0 but 0 + 0 at level 1, which is reported. Empty rows add nothing, and
// if no row has entries there is no level to check.
void CheckLevels(const engine::ContentNode& table, const std::vector<const std::vector<float>*>& rows) {
    size_t levels = 0;
    for (const auto* row : rows) levels = std::max(levels, row->size());
    for (size_t lvl = 0; lvl < levels; ++lvl) {
        float total = 0;
        for (const auto* row : rows)
            if (!row->empty()) total += (*row)[std::min(lvl, row->size() - 1)];
        if (total <= 0)
            table.Fail("summon level " + std::to_string(lvl) + " has every weight 0: nothing could be drawn");
    }
}

void ReadSlots(const engine::ContentNode& root, std::vector<Vector2Int>& out) {
    const engine::ContentNode slots = root.Member("unlockedPowers");
    if (!slots.json().is_array() || slots.json().size() != 3) {
        slots.Fail("must list three [stage, level] places, one per slot");
        return;
    }
    for (size_t i = 0; i < 3; ++i) {
        Vector2Int place;
        // A bad place is reported and skipped, so `out` can end up shorter than three and its
        // indexes no longer match the slots; use it only when no error was reported.
        if (ReadPlace(slots.At(i), place)) out.push_back(place);
    }
}

void ReadTypeColours(const engine::ContentNode& root, std::vector<engine::Color>& out) {
    const engine::ContentNode colours = root.Member("backColors");
    if (!colours.json().is_array() || colours.json().size() != 6) {
        colours.Fail("must list six colours, one per type");
        return;
    }
    for (size_t i = 0; i < colours.json().size(); ++i) {
        const engine::Json& entry = colours.json()[i];
        const std::optional<engine::Color> c =
            entry.is_string() ? engine::ParseHexColorValue(entry.get<std::string>()) : std::nullopt;
        // Bad colours are skipped too, so an index matches its type only if all six parsed.
        if (c)
            out.push_back(*c);
        else
            colours.At(i).Fail("is not a \"#RRGGBB\" colour");
    }
}

// "12" passes, while "", "-1" and "1a" do not: a sign or a letter is enough to make a name no
// plain number.
bool IsPlainNumber(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace companions_content
