/*
 * Runs the special powers from summon to battle. Awake loads the saved numbers and joins the save
 * pipeline, then Start builds `_powerUps` from the summon rows and derives `_sellected` from its
 * flags. The flag `_isSellected` is the source of truth; `_sellected`, the battle buttons and the
 * hero's bonuses follow it only when UpdatStateAutomatic runs, so a selection change must be
 * followed by Save or that call. In battle FixedUpdate steps the selected powers, whose cycle ends
 * in Fire spawning an effect. Raw pointers link the rows to `datas` and the selection to
 * `_powerUps`, so neither vector may grow or be replaced while those links are in use.
 */
#include "companions/PowerUpManager.h"

#include <algorithm>

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/campaign/LevelManager.h"
#include "companions/PowerUpDetailPanel.h"
#include "companions/PowerUpHudItem.h"
#include "companions/PowerUpProbilityUi.h"
#include "companions/PowerUpUi.h"
#include "companions/SummonTable.h"
#include "frame/Guide.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Button.h"

using State = PowerUpManager::PW::State;

// --- Probility ---

float PowerUpManager::Probility::GetScale(int lvl) const {
    return SummonTable::WeightAt(probilites, lvl);
}

PowerUpData* PowerUpManager::Probility::GetRandom(engine::Random& random) const {
    // Must come before the draw, because an empty row has no valid index to return.
    if (_datas.empty()) return nullptr;
    return _datas[size_t(random.Range(0, int(_datas.size())))];
}

// --- PW ---

bool PowerUpManager::PW::Equip() {
    if (!owner || !owner->AllowSellect()) return false;
    _isSellected = true;
    // A newly selected power starts in cooldown, so Fire refuses it until Step has counted its
    // period down.
    _state = State::ColdDown;
    _period = _data ? _data->_pw._duration : 0.5f;
    return true;
}

bool PowerUpManager::PW::CancelEquip() {
    _isSellected = false;
    return true;
}

void PowerUpManager::PW::Fire() {
    if (!_isSellected || _state != State::Ready || !owner) return;
    // The state changes before the effect is spawned, so a second Fire during the spawn is
    // refused. The running time needs no setup here, because Step stored it in `_period` on
    // reaching Ready.
    _state = State::Running;
    owner->Fire(*this);
    engine::Log::Info("Fire_" + _name);
}

void PowerUpManager::PW::SetShow(PowerUpHudItem* button) {
    _shower = button;
    if (!button || !_data || !owner) return;
    PowerUpManager* manager = owner;
    // The tap handler keeps the name and finds the power again, since a reload of `_powerUps`
    // would leave a captured PW pointer dangling.
    const std::string name = _name;
    button->Show(*_data, owner->GetColor(*_data), [manager, name] {
        if (PW* pw = manager->Find(name)) pw->Fire();
    });
}

void PowerUpManager::PW::Add(int value) {
    if (_data) _data->Add(value);
}

void PowerUpManager::PW::Restart() {
    if (_data) _period = _data->_startDelay;
}

void PowerUpManager::PW::Step(float fixedStep) {
    if (!_data || !owner) return;
    const float duration = _data->_pw._duration;
    switch (_state) {
        case State::ColdDown: {
            // The hero's bonus is read on every step: a cooldown of 5 with a 25 percent bonus
            // gives 5 / 1.25 = 4, so 3 seconds left fill the bar to 0.75. A bonus that changes
            // midway rescales the bar but not the time left.
            const float cool = _data->coolDown(owner->HeroPassive(ItemCategoryData::Ability::Skill_Cooldown));
            _period -= fixedStep;
            if (_shower) _shower->SetState(cool > 0 ? _period / cool : 0, false);
            if (_period <= 0) {
                _state = State::Ready;
                // Loaded ahead for the coming run; the Ready state does not count it down, however
                // long the wait.
                _period = duration;
                if (owner->_isAutoActive) Fire();
            }
            break;
        }
        case State::Running:
            _period -= fixedStep;
            if (_shower) _shower->SetState(duration > 0 ? _period / duration : 0, true);
            if (_period <= 0) {
                _state = State::ColdDown;
                _period = _data->coolDown(owner->HeroPassive(ItemCategoryData::Ability::Skill_Cooldown));
                if (owner->_isAutoActive) Fire();
            }
            break;
        // Nothing elapses here; the power waits for a tap or for Automatic.
        case State::Ready:
            break;
    }
}

// --- PowerUpManager ---

void PowerUpManager::SetContent(const PowerUpContent& content) {
    datas = content.powers;
    _unlockedPowers = content._unlockedPowers;
    backColors = content.backColors;
    _priceSummon = content._priceSummon;
    _countSummon = content._countSummon;
    _needLvl = content._needLvl;
    _needLvlProbilities = content._needLvlProbilities;
    probilities.clear();
    for (const PowerUpContent::Row& row : content.probilities) {
        Probility p{row._name, {}, row.probilites};
        // Rows store the addresses of entries in `datas`, so that vector has to be filled before
        // this loop and left alone afterwards. An index past its end is dropped, which can leave a
        // row shorter or empty.
        for (size_t index : row.powers)
            if (index < datas.size()) p._datas.push_back(&datas[index]);
        probilities.push_back(std::move(p));
    }
}

engine::SecureStore* PowerUpManager::Store() const {
    return scene().Service<engine::SecureStore>();
}

void PowerUpManager::Awake() {
    const engine::SecureStore* store = Store();
    // Each power keeps a view of `_needLvl`, not a copy, so the vector must not be resized after
    // this.
    for (PowerUpData& data : datas) data.Attach(store, _needLvl);
    _lvl = store ? store->GetInt(LvlKey, 0) : 0;
    count_ = store ? store->GetInt(CountKey, 0) : 0;
    _isAutoActive = store && store->GetBool(AutoKey, false);
    // Joining the pipeline after the loads means this section writes loaded values, not the
    // defaults.
    SavePipeline::Of(scene()).Add(*this, {.name = "powers", .write = [this](const SaveTargets& targets) {
                                              if (targets.secure) Write(*targets.secure);
                                          }});
}

void PowerUpManager::OnDestroy() {
    // The section's writer captures `this`, so it must leave the pipeline before the manager is
    // gone.
    SavePipeline::Of(scene()).Remove(*this);
}

void PowerUpManager::Write(engine::SecureStore& store) const {
    for (const PowerUpData& data : datas) data.Write(store);
    store.SetInt(LvlKey, _lvl);
    store.SetInt(CountKey, count_);
    store.SetBool(AutoKey, _isAutoActive);
    // Before the first load the selection is the saved one.
    if (!_powerUps.empty()) store.SetString(SelectionKey, SelectionJson());
}

void PowerUpManager::Start() {
    if (_detailPanel) _detailPanel->Show(false);
    // Load has to come first, because InitAutomatic hands out buttons and bonuses from the flags
    // that it restores.
    Load();
    InitAutomatic();
}

int PowerUpManager::GetCountNeed(int lvl) const {
    return SummonTable::Clamped(_needLvl, lvl);
}

int PowerUpManager::CountNeedToLVlUp() const {
    return SummonTable::Clamped(_needLvlProbilities, _lvl);
}

PowerUpData* PowerUpManager::Draw() {
    std::vector<float> weights;
    weights.reserve(probilities.size());
    // Weights are gathered anew for each draw, since CountSummon can raise `_lvl` between two
    // draws of a batch.
    for (const Probility& row : probilities) weights.push_back(row.GetScale(_lvl));
    const std::optional<size_t> row = SummonTable::Draw(weights, random());
    if (!row) {
        engine::Log::Error("PowerUpManager: summon level " + std::to_string(int(_lvl)) +
                           " has no positive weight");
        return nullptr;
    }
    return probilities[*row].GetRandom(random());
}

void PowerUpManager::CountSummon() {
    const SummonTable::Counted counted = SummonTable::Count(count_, CountNeedToLVlUp());
    count_ = counted.count;
    if (counted.levelUp) _lvl = _lvl + 1;
    if (_detailPanel) _detailPanel->Show(false);
}

void PowerUpManager::Make() {
    // An unpaid price ends the summon before anything is drawn or counted.
    if (!_priceSummon.Use("", "")) return;
    std::vector<PowerUpData*> drawn;
    // A negative count would become a huge size once cast, so it is held at 0.
    drawn.reserve(size_t(std::max(0, int(_countSummon))));
    for (int i = 0; i < _countSummon; ++i) {
        // Draw before counting: if the third of five summons raises the level, the third still
        // uses the old weights and the fourth uses the new ones.
        drawn.push_back(Draw());
        CountSummon();
    }
    // Failed draws are null and skipped; a power drawn twice appears twice and gains two copies.
    for (PowerUpData* data : drawn)
        if (data) data->Add(1);
    // Copies are added before this moment is signalled, so a save made on it includes them.
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
    Refresh();
}

void PowerUpManager::Refresh() {
    if (_ui && _ui->root && _ui->root->activeSelf()) _ui->Show();
}

void PowerUpManager::Click(PW& pw) {
    if (!_ui || !_ui->detailPanel) return;
    _ui->detailPanel->Show(&pw, [this] {
        if (_ui) _ui->Show();
        Save();
    });
}

PowerUpManager::PW* PowerUpManager::Find(const std::string& name) {
    for (PW& pw : _powerUps)
        if (pw._name == name) return &pw;
    return nullptr;
}

void PowerUpManager::Load() {
    // `_sellected` points into `_powerUps`, so both are emptied together; the selection is rebuilt
    // later by UpdatStateAutomatic, once the list has stopped growing.
    _sellected.clear();
    _powerUps.clear();
    for (const Probility& row : probilities)
        for (PowerUpData* data : row._datas) {
            if (Find(data->assetName)) continue;  // a power listed in two rows is one power
            PW pw;
            pw._name = data->assetName;
            pw._data = data;
            pw.owner = this;
            _powerUps.push_back(std::move(pw));
        }
    engine::SecureStore* store = Store();
    const std::string saved = store ? store->GetString(SelectionKey) : std::string();
    if (saved.empty()) return;
    const engine::JsonParseResult parsed = engine::ParseJson(saved, {1u << 16, 4});
    if (!parsed || !parsed.value->is_array()) {
        engine::Log::Error("PowerUpManager: the saved selection cannot be read (" + parsed.error + ")");
        return;
    }
    // Null entries fill unused slots and are passed over, as are names no longer in the table; a
    // repeated name sets the same flag again.
    for (const engine::Json& entry : *parsed.value)
        if (entry.is_string())
            if (PW* pw = Find(entry.get<std::string>())) pw->_isSellected = true;
}

std::string PowerUpManager::SelectionJson() const {
    // The array has SlotCount entries: with only "a" selected it is ["a",null,null]. Names are
    // read from the flags, so the result is right even before `_sellected` is rebuilt.
    engine::Json names = engine::Json::array();
    for (const PW& pw : _powerUps)
        if (pw._isSellected && names.size() < SlotCount) names.push_back(pw._name);
    while (names.size() < SlotCount) names.push_back(nullptr);
    return names.dump();
}

void PowerUpManager::Save() {
    SavePipeline::Of(scene()).Moment(SaveMoment::Equip);
    UpdatStateAutomatic();
}

void PowerUpManager::UpdatStateAutomatic() {
    if (_auto_obj) _auto_obj->SetActive(_isAutoActive);
    if (_manualy_obj) _manualy_obj->SetActive(!_isAutoActive);
    _sellected.clear();
    size_t button = 0;
    for (PW& pw : _powerUps) {
        if (!pw._isSellected) continue;
        // Buttons go to selected powers in table order. A power beyond the last button gets none,
        // yet still joins `_sellected` and so still steps and gives its bonuses.
        pw.SetShow(button < showers.size() ? showers[button].get() : nullptr);
        ++button;
        _sellected.push_back(&pw);
    }
    // Continues from the first unused button: with one power selected, the second and third are
    // hidden.
    for (; button < showers.size(); ++button)
        if (PowerUpHudItem* shower = showers[button].get()) shower->Hide();
    if (_activeAuto_btn) _activeAuto_btn->gameObject().SetActive(!_sellected.empty());
    // Comes last because a hero rebuild that asks for SelectedBonuses must find the new
    // `_sellected`.
    if (refreshHero) refreshHero();
}

bool PowerUpManager::Reached(Vector2Int place) const {
    return chekUnlock ? chekUnlock(place) : LevelManager::ChekUnlock(scene(), place);
}

void PowerUpManager::Bubble(const std::string& text) const {
    Guide* guide = Guide::Instance();
    if (!guide) return;
    engine::Vec3 at{};
    if (_ui && _ui->detailPanel && _ui->detailPanel->equip_btn())
        at = _ui->detailPanel->equip_btn()->transform().position();
    guide->Show(text, at);
}

bool PowerUpManager::AllowSellect() {
    // The powers selected now: what the screen's last redraw counted, unless the
    // selection changed since.
    int n = 0;
    for (const PW& pw : _powerUps) n += pw._isSellected ? 1 : 0;
    if (n >= SlotCount) {
        Bubble(NoSlotText);
        return false;
    }
    // The number already selected is the index of the next slot, so with one power selected the
    // second place in the list decides. A slot without an entry is tested against a default place.
    const Vector2Int place = size_t(n) < _unlockedPowers.size() ? _unlockedPowers[size_t(n)] : Vector2Int{};
    if (!Reached(place)) {
        Bubble(AccessMessage(place));
        return false;
    }
    return true;
}

std::string PowerUpManager::AccessMessage(Vector2Int place) {
    // The parts are swapped for display: a place with x 2 and y 5 ends in "5-2".
    return AccessText + std::to_string(place.y) + "-" + std::to_string(place.x);
}

void PowerUpManager::Restart() {
    for (PW& pw : _powerUps) pw.Restart();
}

void PowerUpManager::InitAutomatic() {
    if (_activeAuto_btn) {
        _activeAuto_btn->onClick.Clear();
        _activeAuto_btn->onClick.Add([self = engine::Ref<PowerUpManager>(this)] {
            if (self) self->ChangeState();
        });
    }
    UpdatStateAutomatic();
}

void PowerUpManager::ChangeState() {
    _isAutoActive = !_isAutoActive;
    UpdatStateAutomatic();
    // Step fires on its own only at the moment a cooldown ends, so powers already waiting in Ready
    // need this push when the automatic mode is turned on.
    if (_isAutoActive) Automatic();
}

void PowerUpManager::Automatic() {
    // Firing may not change the list, but a copy keeps the walk safe.
    const std::vector<PW*> selected = _sellected;
    for (PW* pw : selected) pw->Fire();
}

void PowerUpManager::Fire(PW& pw) {
    if (!pw._data) return;
    PowerUpController& effect = pw._data->_pw.Instantiate(gameObject(), pw._name);
    // The battle link must be in place before Run starts the effect.
    effect.battle = battle;
    // The end callback holds a Ref and tests it, as the effect's object may already be gone when
    // the callback runs.
    const engine::Ref<engine::GameObject> object(&effect.gameObject());
    effect.Run(effect._lvl, [object] {
        if (object) object->scene().Destroy(*object);
    });
}

engine::Color PowerUpManager::GetColor(const PowerUpData& data) const {
    const auto i = size_t(data.type);
    // The cast makes a negative type a very large index, so it falls back to white just like one
    // past the last colour.
    return i < backColors.size() ? backColors[i] : engine::Color::White();
}

void PowerUpManager::Show() {
    if (_ui) _ui->Show();
}

std::vector<std::pair<BigDouble, BigDouble>> PowerUpManager::SelectedBonuses() const {
    std::vector<std::pair<BigDouble, BigDouble>> out;
    for (const PW* pw : _sellected)
        if (pw->_data) out.emplace_back(pw->_data->Hp(), pw->_data->Damage());
    return out;
}

float PowerUpManager::HeroPassive(ItemCategoryData::Ability ability) const {
    const Characater* hero = battle.Hero();
    // Without a hero the bonus is 0, which leaves cooldowns at their full length.
    return hero ? hero->GetPassive(ability) : 0.f;
}

void PowerUpManager::FixedUpdate() {
    // While this reports false no timer moves, so cooldowns and runs pause and resume where they
    // stopped.
    if (!EnemyManager::IsActive()) return;
    const float step = time().deltaTime;
    for (PW* pw : _sellected) pw->Step(step);
}
