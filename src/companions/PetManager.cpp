/*
 * Turns paid summons into owned pets and keeps them across sessions. Make pays, draws a row for
 * each summon by the weights of the current summon level, rolls a pet from it and counts the
 * summon, which may raise the level. Awake restores the level and counters and joins the save
 * pipeline; Start loads the pet list, and loaded_ and damaged_ carry the outcome of that load into
 * Write. The content has to be set before Start, because loading matches saved pets to the
 * templates inside probilities.
 */
#include "companions/PetManager.h"

#include "companions/PetUi.h"
#include "companions/PowerUpProbilityUi.h"
#include "companions/SummonTable.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

void PetManager::SetContent(const PetContent& content) {
    backColors = content.backColors;
    _unlockedPowers = content._unlockedPowers;
    _priceSummon = content._priceSummon;
    _countSummon = content._countSummon;
    _needLvl = content._needLvl;
    probilities = content.probilities;
    _needLvlProbilities = content._needLvlProbilities;
}

engine::SecureStore* PetManager::Secure() const {
    return scene().Service<engine::SecureStore>();
}
engine::PlainStore* PetManager::Plain() const {
    return scene().Service<engine::PlainStore>();
}
std::string PetManager::Key(const char* prefix) const {
    return prefix + gameObject().name();
}

void PetManager::Awake() {
    const engine::SecureStore* secure = Secure();
    _lvl = secure ? secure->GetInt(Key(LvlPrefix), 0) : 0;
    count_ = secure ? secure->GetInt(Key(CountPrefix), 0) : 0;
    const engine::PlainStore* plain = Plain();
    counter_ = plain ? plain->GetInt(PetData::CounterKey, 0) : 0;
    // Joined only after the reads above, so a save cannot put the initial zeros over stored
    // values. The pet list is not loaded yet at this point, and Write leaves it alone until Load
    // has run.
    SavePipeline::Of(scene()).Add(*this,
                                  {.name = "pets", .write = [this](const SaveTargets& t) { Write(t); }});
}

void PetManager::OnDestroy() {
    // The write callback captures this object, so the pipeline must drop it before the object
    // goes.
    SavePipeline::Of(scene()).Remove(*this);
}

void PetManager::Write(const SaveTargets& targets) const {
    if (targets.plain) targets.plain->SetInt(PetData::CounterKey, counter_);
    if (!targets.secure) return;
    targets.secure->SetInt(Key(LvlPrefix), _lvl);
    targets.secure->SetInt(Key(CountPrefix), count_);
    // A list that could not be read stays as found until the player has pets again.
    if (loaded_ || !_Pets.empty()) targets.secure->SetString(ListKey, ToJson());
    if (!damaged_.empty()) targets.secure->SetString(std::string(ListKey) + "Damaged", damaged_);
}

void PetManager::Start() {
    if (_detailPanel) _detailPanel->Show(false);
    Load();
}

int PetManager::GetCountNeed(int lvl) const {
    return SummonTable::Clamped(_needLvl, lvl);
}

int PetManager::CountNeedToLVlUp() const {
    return SummonTable::Clamped(_needLvlProbilities, _lvl);
}

const PetData* PetManager::Draw() {
    // One weight per row, in row order, so the index that comes back from the table addresses
    // probilities directly.
    std::vector<float> weights;
    weights.reserve(probilities.size());
    for (const PetData& row : probilities) weights.push_back(row.GetScale(_lvl));
    const std::optional<size_t> row = SummonTable::Draw(weights, random());
    if (!row) {
        engine::Log::Error("PetManager: summon level " + std::to_string(int(_lvl)) +
                           " has no positive weight");
        return nullptr;
    }
    return &probilities[*row];
}

void PetManager::CountSummon() {
    // The need is that of the level before this summon, and one call raises the level by one at
    // most.
    const SummonTable::Counted counted = SummonTable::Count(count_, CountNeedToLVlUp());
    count_ = counted.count;
    if (counted.levelUp) _lvl = _lvl + 1;
    if (_detailPanel) _detailPanel->Show(false);
}

void PetManager::Make() {
    if (!_priceSummon.Use("", "")) return;
    std::vector<Pet> batch;
    for (int i = 0; i < _countSummon; ++i) {
        // A failed draw adds no pet but is still counted below. The count follows the draw, so a
        // level gained on the third summon of five applies to the fourth and fifth.
        if (const PetData* row = Draw()) batch.push_back(row->GetPet(random(), counter_));
        CountSummon();
    }
    // Appended in draw order, which keeps the newest pet at the end, where PetUi starts its
    // listing.
    for (Pet& pet : batch) _Pets.push_back(std::move(pet));
    // Kept with the price at the next save point: no panel would save them otherwise.
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
    if (_ui) _ui->Refresh();
}

void PetManager::Save() {
    SavePipeline::Of(scene()).Moment(SaveMoment::Equip);
}

void PetManager::Load() {
    engine::SecureStore* store = Secure();
    const std::string saved = store ? store->GetString(ListKey) : std::string();
    if (saved.empty()) {
        loaded_ = true;
        return;
    }
    if (std::optional<std::vector<Pet>> pets = FromJson(saved)) {
        _Pets = std::move(*pets);
        loaded_ = true;
        return;
    }
    // Kept aside rather than overwritten by the next save.
    engine::Log::Error("PetManager: the saved pets cannot be read; kept under DataPetDamaged");
    // loaded_ stays false here, so Write leaves the text under ListKey alone while there are no
    // pets. After the next summon the new list replaces it, and the old text remains under the
    // damaged key.
    damaged_ = saved;
}

void PetManager::Show() {
    if (_ui) _ui->Show();
}

engine::Color PetManager::GetColor(PetData::Type type) const {
    // A negative type turns into a huge index and falls to white like any other without a colour:
    // with 4 colours, type 3 takes the last one and type 4 is white.
    const auto i = size_t(type);
    return i < backColors.size() ? backColors[i] : engine::Color::White();
}

// The first match in row order wins, so a name used in two rows leads to the earlier one. The
// pointer leads into probilities and holds only while those rows stay in place.
const PetController* PetManager::Template(const std::string& name) const {
    for (const PetData& row : probilities)
        for (const PetController& pet : row._pets)
            if (pet.name == name) return &pet;
    return nullptr;
}

std::string PetManager::ToJson() const {
    engine::Json list = engine::Json::array();
    for (const Pet& pet : _Pets) {
        engine::Json abilities = engine::Json::array();
        for (const auto& a : pet._abilities)
            abilities.push_back({{"name", a.name}, {"ability", int(a.ability)}, {"value", a.value}});
        // The template pointer is not saved, only its name in _petString, from which FromJson
        // finds it again. _lvl and _open go out as empty objects and are not read back.
        list.push_back({{"_name", pet._name},
                        {"_petString", pet._petString},
                        {"type", int(pet.type)},
                        {"_abilities", std::move(abilities)},
                        {"_hp", pet._hp},
                        {"_damage", pet._damage},
                        {"_lvl", engine::Json::object()},
                        {"_open", engine::Json::object()}});
    }
    return list.dump();
}

std::optional<std::vector<PetData::Pet>> PetManager::FromJson(const std::string& json) const {
    const engine::JsonParseResult parsed = engine::ParseJson(json, {8u << 20, 8});
    if (!parsed || !parsed.value->is_array()) return std::nullopt;
    std::vector<Pet> pets;
    for (const engine::Json& entry : *parsed.value) {
        // One entry that is no object rejects the whole list, so Load keeps the full text aside
        // instead of a shortened list being saved over it.
        if (!entry.is_object()) return std::nullopt;
        Pet pet;
        engine::ReadField(entry, "_name", pet._name);
        engine::ReadField(entry, "_petString", pet._petString);
        engine::ReadField(entry, "type", pet.type);
        // Null when the content has no such name; the pet still stays in the list.
        pet._pet = Template(pet._petString);
        if (const engine::Json* list = engine::FindMember(entry, "_abilities"); list && list->is_array())
            for (const engine::Json& a : *list) {
                ItemCategoryData::AbilityItem item;
                engine::ReadField(a, "name", item.name);
                engine::ReadField(a, "ability", item.ability);
                engine::ReadField(a, "value", item.value);
                pet._abilities.push_back(std::move(item));
            }
        if (const engine::Json* hp = engine::FindMember(entry, "_hp")) engine::from_json(*hp, pet._hp);
        if (const engine::Json* damage = engine::FindMember(entry, "_damage"))
            engine::from_json(*damage, pet._damage);
        pets.push_back(std::move(pet));
    }
    return pets;
}
