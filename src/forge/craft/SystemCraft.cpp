/*
 * Runs the forge: it takes payment, waits, makes items, and then lets the player or the automatic
 * mode wear or sell them. New items queue in cashInventory, worn ones sit in playerInventory with
 * one per slot, and indexProb selects the catalogue level that crafts and upgrades use. Awake must
 * come before Start, since it rebuilds the authored lists that Load falls back on. A change of
 * equipment goes through Refresh, which updates the screens, the hero and then the power.
 * SavePipeline can call Settle during a strike so that paid hammers are not lost.
 */
#include "forge/craft/SystemCraft.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/ICurrencyShower.h"
#include "economy/reward/GlobalRewardShower.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/InventoryJson.h"
#include "frame/Guide.h"
#include "frame/SavePipeline.h"
#include "frame/TutorialManager.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"
#include "presentation/SoundController.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Sfx = Korvel::SpecialData::Sound::Sfx;
using Item = ItemCategoryData::Item;

void Play(Sfx sfx) {
    if (auto* sound = Korvel::Client::Sound::SoundController::Instance()) sound->Play(sfx);
}

// Health and power damage of a list plus the powers' bonuses.
std::pair<BigDouble, BigDouble> Totals(const std::vector<Item>& items,
                                       std::span<const SystemCraft::PowerStats> pws) {
    BigDouble hp = 0, damage = 0;
    for (const SystemCraft::PowerStats& p : pws) {
        hp += p.Hp;
        damage += p.Damage;
    }
    for (const Item& item : items) {
        if (item.isDamage) damage += item.Damage();
        if (item.isHp) hp += item.hp;
    }
    return {hp, damage};
}

// The summed Health bonus in percent, which the hero applies to its maximum health.
float HealthBonus(const std::vector<Item>& items) {
    float bonus = 0;
    for (const Item& item : items)
        for (const auto& a : item.abilities)
            if (a.ability == ItemCategoryData::Ability::Health) bonus += a.value;
    return bonus;
}

}  // namespace

// --- Crafting ---

void SystemCraft::Craft() {
    // One strike at a time: a second tap during the wait must not take payment again.
    if (_crafting) return;
    price.type = typePriceCraft.type;
    price.count = autoCraft ? std::max(1, static_cast<int>(autoCraft->countMakeItem)) : 1;
    if (price.Use("Craft", "")) {
        craftRoutine_ = StartRoutine(Crafting());
    } else {
        ShowGuide("چکش نداری");
        // While the mode is active, Show switches it off instead of opening the panel, so running
        // out of hammers ends the automatic loop.
        if (AutoActive()) autoCraft->Show();
    }
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->Next(TutorialManager::Step::Click);
}

engine::Routine SystemCraft::Crafting() {
    ui.Crafting.Invoke();
    _crafting = true;
    co_await engine::WaitForSeconds{CraftSeconds};
    // Both are cleared before the items are made, so a Settle during the offer wait below finds no
    // strike in flight and does not make the items again.
    _crafting = false;
    craftRoutine_ = 0;
    MakeItems();
    for (int made = std::max(1, autoCraft ? static_cast<int>(autoCraft->countMakeItem) : 1); made > 0; --made)
        Korvel::GameEvents::Report(scene(), Korvel::GameEvent::Craft);
    ui.ShowCashInventory.Invoke();
    co_await engine::WaitForSeconds{OfferSeconds};
    ChekAutoWork();
}

void SystemCraft::MakeItems() {
    ProbilityData* level = nowProb();
    if (!level) return;
    const int count = autoCraft ? std::max(1, static_cast<int>(autoCraft->countMakeItem)) : 1;
    for (int i = 0; i < count; ++i)
        if (std::optional<Item> item = level->GetItem(random())) AddInentory(std::move(*item));
}

void SystemCraft::ChekAutoWork() {
    // Worn on their own first, so what they replace is judged (and sold) with the rest.
    if (AutoActive() && autoCraft->wearBetter)
        for (size_t i = 0; i < cashInventory.size();) {
            if (!autoCraft->AllowAdd(cashInventory[i])) {
                ++i;
                continue;
            }
            PutOn(i);  // strictly raises the power, so this ends
            Refresh(false);
            Play(Sfx::Equip);
        }
    // Goes backwards because Sell erases the entry, which would shift the ones not yet judged. The
    // bound is tested again since Sell raises events and may start a craft before it returns. With
    // the mode off AllowAdd accepts everything, so nothing is sold here.
    for (size_t i = cashInventory.size(); i-- > 0;)
        if (i < cashInventory.size() && autoCraft && !autoCraft->AllowAdd(cashInventory[i])) Sell(i);
    if (AutoActive() && cashInventory.empty()) {
        ui.ShowCashInventory.Invoke();
        Craft();
    }
}

void SystemCraft::AddInentory(Item item) {
    item.newItem = true;
    engine::Log::Info(InventoryJson::Write({item}));
    cashInventory.push_back(std::move(item));
}

void SystemCraft::ShowRepititiveITem() {
    if (cashInventory.empty()) return;
    // Auto-craft that sells everything, or wears on its own what it keeps, asks nothing.
    if (AutoActive() && (autoCraft->wearBetter || CanSellAllCashInventory())) return;
    // Only the front of the queue is offered; Equip acts on that same entry.
    cashItem_ = EquippedIndex(cashInventory[0].part);
    ui.ShowRepititveItem.Invoke(cashItem(), cashInventory[0]);
}

// Moves a queued item into its slot and returns whether another item had to come off. The index
// must be within the queue. An item taken off lands at the same queue position, so the queue keeps
// its length; with an empty slot the entry is removed and the queue gets one shorter.
bool SystemCraft::PutOn(size_t index) {
    // The slot's equipped item, found again: the list may have changed since the offer.
    cashItem_ = EquippedIndex(cashInventory[index].part);
    Item incoming = std::move(cashInventory[index]);
    if (!cashItem_) {
        playerInventory.push_back(std::move(incoming));
        cashInventory.erase(cashInventory.begin() + static_cast<std::ptrdiff_t>(index));
        return false;
    }
    Item old = std::move(playerInventory[*cashItem_]);
    playerInventory.erase(playerInventory.begin() + static_cast<std::ptrdiff_t>(*cashItem_));
    playerInventory.push_back(std::move(incoming));
    cashInventory[index] = std::move(old);
    // The new item was appended, so its index is now the last one; the old index points at
    // something else after the erase.
    cashItem_ = playerInventory.size() - 1;
    return true;
}

void SystemCraft::Equip() {
    if (cashInventory.empty()) return;
    // After a swap the item taken off is at the front of the queue, so it is offered in turn and
    // the player can sell it or put it back on.
    if (PutOn(0)) ui.ShowRepititveItem.Invoke(cashItem(), cashInventory[0]);
    Refresh(false);
    SavePipeline::Of(scene()).Moment(SaveMoment::Equip);
    Play(Sfx::Equip);
    // However late the choice comes after the offer, auto-craft goes on from it (an item
    // taken off that it would not keep is sold, and an empty queue strikes again).
    if (AutoActive() && !_crafting) ChekAutoWork();
}

void SystemCraft::Sell(size_t index) {
    if (index >= cashInventory.size()) return;
    engine::Log::Info("----> Sell");
    // Price and currency are copied before the erase below, because the credit callbacks may run
    // after the item is gone.
    const BigDouble share = cashInventory[index].price / BigDouble(SaleParts);
    const CurrencyName kind = typeSell;
    auto credit = [kind, share] {
        if (auto* currencies = Korvel::system::Currency::CurrencyManager::Instance())
            currencies->AddCurrency(kind, share, "", "");
    };
    ::RewardShower* shower = scene().FindObjectOfType<::RewardShower>(true);
    const UiKit* kit = scene().Service<UiKit>();
    const engine::Sprite sprite = kit ? kit->SpriteNamed(kind.GetSprite()) : engine::Sprite{};
    const engine::Vec2 from = ui.anvilPosition ? ui.anvilPosition() : engine::Vec2{};
    engine::Vec2 to = from;
    // Without a counter on screen the target stays at the starting point.
    if (auto* counter = kind.GetLastShower()) to = {counter->posShow().x, counter->posShow().y};
    for (int i = 0; i < SaleParts; ++i) {
        // The price is paid in SaleParts equal shares. With a shower, each share is handed over as
        // its callback; without one it is credited at once.
        if (shower)
            shower->Show(sprite, from, to, credit);
        else
            credit();
    }

    cashInventory.erase(cashInventory.begin() + static_cast<std::ptrdiff_t>(index));
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::Sale);
    ui.ShowCashInventory.Invoke();
    // A sale ends the "new" marking of what is worn; AddInentory sets it on each forged item.
    for (Item& item : playerInventory) item.newItem = false;
    if (AutoActive() && cashInventory.empty()) {
        ui.ShowCashInventory.Invoke();
        Craft();
    }
    Save();
    SavePipeline::Of(scene()).Moment(SaveMoment::Sale);
    Play(Sfx::Coin_Drop);
}

// True when the automatic mode would reject the whole queue. With the mode off AllowAdd accepts
// each item, so only an empty queue gives true.
bool SystemCraft::CanSellAllCashInventory() const {
    if (!autoCraft) return cashInventory.empty();
    return std::none_of(cashInventory.begin(), cashInventory.end(),
                        [&](const Item& item) { return autoCraft->AllowAdd(item); });
}

void SystemCraft::Settle() {
    // Hammers paid for a craft still striking become its items now.
    if (!_crafting) return;
    // The waiting routine has to be stopped first, or it would wake later and make the items a
    // second time.
    StopRoutine(craftRoutine_);
    craftRoutine_ = 0;
    _crafting = false;
    MakeItems();
    ui.ShowCashInventory.Invoke();
}

// --- Equipment and power ---

std::optional<size_t> SystemCraft::EquippedIndex(Type part) const {
    for (size_t i = 0; i < playerInventory.size(); ++i)
        if (playerInventory[i].part == part) return i;
    return std::nullopt;
}

// The pointer refers into playerInventory and is good only until that list next changes.
const Item* SystemCraft::Equipped(Type part) const {
    const std::optional<size_t> i = EquippedIndex(part);
    return i ? &playerInventory[*i] : nullptr;
}

const Item* SystemCraft::cashItem() const {
    // cashItem_ is a remembered index and the list may have shrunk since, so it is checked again
    // before use.
    return cashItem_ && *cashItem_ < playerInventory.size() ? &playerInventory[*cashItem_] : nullptr;
}

void SystemCraft::Refresh(bool first) {
    ui.Refresh.Invoke();
    // The hero is rebuilt before UpdatePower, which reads the live hero's figures and would
    // otherwise show the power of the old equipment.
    if (refreshHero) refreshHero(playerInventory);
    ui.ShowCashInventory.Invoke();
    UpdatePower(first);
}

void SystemCraft::UpdatePower(bool _First) {
    std::optional<HeroStats> hero = liveHero ? liveHero() : std::nullopt;
    if (hero) {
        _hp = hero->maxHp;
        _damage = hero->gunDamage;
    } else {
        // No hero yet: what the hero rebuild would make of the equipment.
        const std::vector<PowerStats> pws = selectedPowers ? selectedPowers() : std::vector<PowerStats>{};
        CalculateHPDamage(playerInventory, pws);
        _hp = _hp * BigDouble(1.0 + HealthBonus(playerInventory) / 100.0);
    }
    power = CalculatePower(_hp, _damage);
    ui.ShowPower.Invoke(power);
    // On the first pass there is no earlier power to compare with, so only the total is shown.
    if (!_First) ui.ShowChangePower.Invoke(power, previusPower);
    previusPower = power;
}

BigDouble SystemCraft::CalculatePower(const BigDouble& hp, const BigDouble& damage) {
    // One point of damage weighs as much as ten of health: 20 damage and 300 health give (200 +
    // 300) * 13 = 6500.
    return (damage * BigDouble(10) + hp) * BigDouble(13);
}

std::pair<BigDouble, BigDouble> SystemCraft::CalculateHPDamage(const Inventory& /*items*/,
                                                               std::span<const PowerStats> pws) {
    const auto [hp, damage] = Totals(playerInventory, pws);
    _hp = hp;
    _damage = damage;
    return {hp, damage};
}

// Rates a given list without touching _hp, _damage or the shown power, so it can be used for
// trials. A health bonus of 25 percent multiplies the health total by 1.25.
BigDouble SystemCraft::PowerOf(const Inventory& items) const {
    const std::vector<PowerStats> pws = selectedPowers ? selectedPowers() : std::vector<PowerStats>{};
    const auto [hp, damage] = Totals(items, pws);
    return CalculatePower(hp * BigDouble(1.0 + HealthBonus(items) / 100.0), damage);
}

bool SystemCraft::Beats(const Item& item) const {
    const std::optional<size_t> slot = EquippedIndex(item.part);
    if (!slot) return true;
    // The trial is made on a copy with the slot's item replaced. Both sides are rated from lists
    // rather than from the live hero, and the comparison is strict, so an item of equal power does
    // not count as better.
    Inventory with = playerInventory;
    with[*slot] = item;
    return PowerOf(with) > PowerOf(playerInventory);
}

// --- Catalogue ---

const ItemPart* SystemCraft::GetItemPart(const Item& item) const {
    LevelItemData* era = catalogue ? catalogue->Era(item.stage) : nullptr;
    return era ? era->GetItemPart(item) : nullptr;
}

bool SystemCraft::UpdateValue(Item& item) const {
    LevelItemData* era = catalogue ? catalogue->Era(item.stage) : nullptr;
    return era && era->UpdateValue(item);
}

int SystemCraft::levelCount() const {
    return catalogue ? static_cast<int>(catalogue->probilities().size()) : 0;
}

// Null when there is no catalogue or the index lies outside the table, which callers must handle.
ProbilityData* SystemCraft::nowProb() const {
    if (indexProb < 0 || indexProb >= levelCount()) return nullptr;
    return &catalogue->probilities()[static_cast<size_t>(indexProb)];
}

ProbilityData* SystemCraft::nextProb() const {
    if (indexProb + 1 >= levelCount()) return nullptr;
    return &catalogue->probilities()[static_cast<size_t>(indexProb + 1)];
}

// Also true without a catalogue, where the level count is 0, so no upgrade is attempted then.
bool SystemCraft::IsMax() const { return indexProb + 1 >= levelCount(); }

// --- Forge level-up ---

void SystemCraft::Upgrade() {
    ProbilityData* level = nowProb();
    if (!level || IsMax()) return;
    // Each call pays one step. The call that pays the last step does not start the wait; the next
    // call does.
    if (level->isMax()) {
        // A wait already running is not started over.
        if (timerFunc && !timerFunc->active) timerFunc->StartTimer();
    } else {
        level->Upgrade(true);
    }
    ui.ShowUpgradePanel.Invoke(false);
}

SystemCraft::CurrencyNeeded SystemCraft::SkipPrice() {
    _cashPrice.type = static_cast<int32_t>(NameCurrency::Gem);
    _cashPrice.count = 0;
    if (indexProb > 1 && timerFunc && !timerFunc->IsEnd()) {
        const int per = std::max(1, static_cast<int>(timePriceMultiply));
        // Each begun block of waiting time costs one gem: with 1000 left and a block of 420,
        // floor(2.38) + 1 = 3. The block is held at 1 or more above so that the division cannot be
        // by zero.
        _cashPrice.count = std::floor(static_cast<double>(timerFunc->timeRemind) / per) + 1;
    }
    return _cashPrice;
}

bool SystemCraft::Skip() {
    if (!timerFunc || !timerFunc->active || timerFunc->Ready()) return false;
    // Paid before the wait ends, so a skip is never free.
    const CurrencyNeeded cost = SkipPrice();
    // When the gems cannot be paid, the wait simply goes on.
    if (cost.count > BigDouble(0) && !cost.Use("", "")) return false;
    timerFunc->End();
    ui.ShowUpgradePanel.Invoke(false);
    return true;
}

void SystemCraft::LvlUp() {
    // Moves up only after the wait has finished.
    if (IsMax() || !timerFunc || !timerFunc->Ready()) return;
    indexProb += 1;
    // At once: the wait is reset in the store now, so the new level must be there too.
    if (engine::SecureStore* store = Store()) store->SetInt(IndexProbKey, indexProb);
    timerFunc->ResetData();
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::ForgeLevelUp);
    SavePipeline::Of(scene()).Moment(SaveMoment::ForgeLevelUp);
    ui.ShowUpgradePanel.Invoke(true);
    Play(Sfx::LvlUp);
    // The level read here is already the new one, so the timer is given that level's wait.
    if (ProbilityData* level = nowProb())
        timerFunc->SetInformation(level->timeToLvlUp, engine::Callback<>::Bind(this, &SystemCraft::Ready));
}

// --- Saving ---

engine::SecureStore* SystemCraft::Store() const { return scene().Service<engine::SecureStore>(); }

bool SystemCraft::IsJsonValid(const std::string& json) const {
    std::string error;
    return catalogue && InventoryJson::Read(json, *catalogue, false, error).has_value();
}

void SystemCraft::Save() {
    engine::Log::Info("-----------------> Save              ");
    engine::SecureStore* store = Store();
    if (!store || !catalogue) return;
    // `last` changes only after a successful write. A list that fails the check leaves the stored
    // text as it was and is tried again at the next Save.
    auto write = [&](const char* key, const Inventory& list, bool onePerSlot, std::string& last) {
        std::string json = InventoryJson::Write(list);
        if (json == last) return;  // unchanged since it was last checked and written
        std::string error;
        if (!InventoryJson::WritesBack(list, json, *catalogue, onePerSlot, error)) {
            engine::Log::Error(std::string("SystemCraft: the ") + key + " list would not read back (" + error +
                               "); not saved");
            return;
        }
        store->SetString(key, json);
        last = std::move(json);
    };
    // Equipment holds one item per slot, whereas the queue may hold several for the same slot,
    // hence the different flags.
    write(InventoryKey, playerInventory, true, cashSave);
    write(InventoryCashKey, cashInventory, false, cashSaveWait);
    store->SetInt(IndexProbKey, indexProb);
}

SystemCraft::Inventory SystemCraft::LoadList(const char* key, const Inventory& fallback, bool onePerSlot) {
    engine::SecureStore* store = Store();
    // A missing key is an ordinary first start and uses the fallback without an error.
    if (!store || !catalogue || !store->HasKey(key)) return fallback;
    const std::string text = store->GetString(key);
    std::string error;
    std::optional<Inventory> items = InventoryJson::Read(text, *catalogue, onePerSlot, error);
    if (!items) {
        const std::string backup = std::string(key) + DamagedSuffix;
        // An earlier backup is kept: it is the oldest damaged text, the one worth a look.
        if (!store->HasKey(backup)) store->SetString(backup, text);
        engine::Log::Error(std::string("SystemCraft: the saved ") + key + " cannot be read (" + error +
                           "); kept under " + backup + ", starting again from the authored list");
        return fallback;
    }
    return std::move(*items);
}

void SystemCraft::Load() {
    playerInventory = LoadList(InventoryKey, startInventory, true);
    // The hero needs a weapon: a list without one gets the starting gun back.
    if (!Equipped(Type::Gun))
        for (const Item& item : startInventory)
            if (item.part == Type::Gun) {
                engine::Log::Warning("SystemCraft: the equipment had no gun; the starting gun is back");
                playerInventory.push_back(item);
                break;
            }
    cashInventory = LoadList(InventoryCashKey, {}, false);
    if (engine::SecureStore* store = Store())
        indexProb = std::clamp(store->GetInt(IndexProbKey, 0), 0, std::max(0, levelCount() - 1));
    Refresh(true);
}

// --- Lifecycle ---

bool SystemCraft::AutoActive() const { return autoCraft && autoCraft->active; }

void SystemCraft::ShowGuide(const std::string& text) const {
    if (Guide* guide = Guide::Instance())
        guide->Show(text, ui.craftButtonPosition ? ui.craftButtonPosition() : engine::Vec3{});
}

void SystemCraft::Awake() {
    // The hooks capture this object, so OnDestroy has to take them out again.
    SavePipeline::Of(scene()).Add(
        *this,
        {.name = "forge craft", .settle = [this] { Settle(); }, .inFlight = [this] { return _crafting; }});
    if (engine::SecureStore* store = Store())
        indexProb = std::clamp(store->GetInt(IndexProbKey, 0), 0, std::max(0, levelCount() - 1));
    price = CurrencyNeeded(typePriceCraft.type, 1);
    // The authored lists point into the catalogue only once rebuilt.
    for (Inventory* list : {&startInventory, &playerInventory, &cashInventory})
        for (Item& item : *list) {
            UpdateValue(item);
            item.item = GetItemPart(item);
        }
    if (timerFunc)
        if (ProbilityData* level = nowProb())
            timerFunc->SetInformation(level->timeToLvlUp, engine::Callback<>::Bind(this, &SystemCraft::Ready));
}

void SystemCraft::Start() {
    Load();
    if (autoCraft) {
        // Linked before Init, whose events may reach listeners that ask for the current level
        // through this reference.
        autoCraft->systemCraft = this;
        autoCraft->Init();
    }
    UpdatePower(true);
}

void SystemCraft::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }
