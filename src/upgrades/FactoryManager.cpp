/*
 * Builds the base map and keeps its lock markers current. For each building in the content, Build
 * makes two linked halves: a logic object under the holder, and a button with its markers on the
 * map. The holder can therefore stay active while the map is hidden. Landmark adds further buttons
 * to a finished map, with no tower behind them. Refresh has the listed towers compare their locks
 * with the campaign, both on enable and when the state becomes Upgrade.
 */
#include "upgrades/FactoryManager.h"

#include "core/SpecialData.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "upgrades/BaseTower.h"
#include "upgrades/UpgradesContent.h"

namespace {

// The side of a building's button. The picture, label and lock are scaled from it, and a landmark
// is 1.15 times as large, 264.5.
constexpr float kBuildingSize = 230;

// The map's scenery: grass, a road from the gate to the castle, a few trees.
void BuildGround(engine::GameObject& map, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    engine::UiImage& grass = kit.MakePanel(map, "Ground", theme.Color("baseGround"), {0, 0});
    UiKit::Fill(grass.gameObject());
    engine::UiImage& road = kit.MakeFill(grass.gameObject(), "Road", theme.Color("baseRoad"), {0, 0});
    auto& roadRect = UiKit::Fill(road.gameObject());
    // With the size delta at zero, the anchors alone size the road: from 0.47 to 0.53 it covers 6%
    // of the map's width, over the full height.
    roadRect.SetAnchors({0.47f, 0}, {0.53f, 1});
    roadRect.SetSizeDelta({0, 0});
    // Positions are fractions of the ground's width and height, so the trees keep their places
    // when the map changes size.
    for (auto [x, y] : {std::pair{0.1f, 0.93f}, {0.88f, 0.9f}, {0.12f, 0.08f}, {0.9f, 0.1f}, {0.6f, 0.97f}}) {
        engine::UiImage& tree = kit.MakeIcon(grass.gameObject(), "Tree", "tree", {90, 90});
        UiKit::Place(tree.gameObject(), {x, y}, {0.5f, 0.5f}, {0, 0}, {90, 90});
        tree.color = theme.Color("baseTree");
    }
}

}  // namespace

void FactoryManager::Awake() {
    // The scene is searched only while the list is empty, so towers already listed are not added
    // twice.
    if (!_towres.empty()) return;
    for (BaseTower* tower : scene().FindObjectsOfType<BaseTower>(true)) _towres.push_back(tower);
}

void FactoryManager::UpdateAction(State state) {
    if (state == State::Upgrade) Refresh();
}

void FactoryManager::OnEnable() {
    Refresh();
}

void FactoryManager::Refresh() {
    for (const engine::Ref<BaseTower>& tower : _towres)
        if (tower) tower->Refresh();
}

void FactoryManager::Click(BaseTower& tower) {
    tower.OnClick();
}

void FactoryManager::Show() {
    if (root) root->SetActive(true);
}
void FactoryManager::Hide() {
    if (root) root->SetActive(false);
}

// Each tower keeps a pointer to its building's data inside `content`, so `content` must outlive
// the towers.
FactoryManager& FactoryManager::Build(engine::GameObject& page, engine::GameObject& holder, const UiKit& kit,
                                      UpgradesContent& content) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& mapObject = kit.MakeRect(page, "Base", {0, 0});
    UiKit::Fill(mapObject);
    BuildGround(mapObject, kit);
    auto& map = mapObject.AddComponent<FactoryManager>();
    map.root = &mapObject;
    for (const std::unique_ptr<UpgradesContent::Building>& building : content.buildings) {
        engine::GameObject& object = holder.CreateChild(building->data.assetName);
        BaseTower* tower = nullptr;
        {
            // The widgets are set before the building wakes (it names itself from its data).
            auto scope = holder.scene().Construct();
            // A kind other than Producer becomes a Storage.
            tower = building->kind == UpgradesContent::Kind::Producer
                        ? static_cast<BaseTower*>(&object.AddComponent<Producer>())
                        : static_cast<BaseTower*>(&object.AddComponent<Storage>());
            tower->data = &building->data;
            tower->_unlcok = building->unlock;

            engine::Button& button =
                kit.MakeButton(mapObject, building->data.assetName, "", theme.Color("panelLight"),
                               {kBuildingSize, kBuildingSize}, building->icon, theme.Size("textNormal"));
            UiKit::Place(button.gameObject(), building->at, {0.5f, 0.5f}, {0, 0},
                         {kBuildingSize, kBuildingSize});
            if (engine::GameObject* icon = button.gameObject().Find("Icon"))
                UiKit::Place(*icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                             {kBuildingSize * 0.7f, kBuildingSize * 0.7f});
            tower->button = &button;
            const engine::Ref<BaseTower> target(tower);
            // OnClick is virtual, so one handler serves both kinds: a producer may collect its
            // stock, while a storage goes straight to the unlock test.
            SetOnlyClick(tower->button, engine::Callback<>([target] {
                             if (target) target->OnClick();
                         }));
            const engine::Vec2 label{kBuildingSize * 1.5f, theme.Size("textNormal") * 1.5f};
            // Created empty; BaseTower::Awake fills in the building's name from its data.
            engine::Text& name =
                kit.MakeLabel(button.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                              label, engine::HAlign::Center, true, true);
            // The label's top edge is pinned to the button's bottom edge, so the name hangs below
            // the building.
            UiKit::Place(name.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, 0}, label);
            tower->name_txt = &name;
            const float lockSize = kBuildingSize * 0.4f;
            engine::UiImage& lock = kit.MakeIcon(button.gameObject(), "Lock", "lock", {lockSize, lockSize});
            // Starting from the top left corner, the lock's centre moves a third of its size
            // inwards. At 92 units that is about 30.7 right and down, so the lock straddles the
            // corner.
            UiKit::Place(lock.gameObject(), {0, 1}, {0.5f, 0.5f}, {lockSize / 3, -lockSize / 3},
                         {lockSize, lockSize});
            tower->lock_obj = &lock.gameObject();
            // Only a producer has stock to collect, so a storage gets no ready marker.
            if (auto* producer = dynamic_cast<Producer*>(tower)) {
                const float mark = theme.Size("iconMedium");
                engine::UiImage& ready = kit.MakePanel(button.gameObject(), "Ready", theme.Color("accent"),
                                                       {mark, mark}, "circle");
                UiKit::Place(ready.gameObject(), {1, 1}, {0.5f, 0.5f}, {-mark / 4, -mark / 4}, {mark, mark});
                // The currency's number is read as an enumerator, whose name is also the name of
                // the coin's sprite.
                const auto kind = static_cast<Korvel::SpecialData::NameCurrency>(building->data.item.type);
                engine::UiImage& coin =
                    kit.MakeIcon(ready.gameObject(), "Icon", Korvel::SpecialData::CurrencyEnumName(kind),
                                 {mark * 0.7f, mark * 0.7f});
                UiKit::Place(coin.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                             {mark * 0.7f, mark * 0.7f});
                producer->readyReward = &ready.gameObject();
            }
        }
        map._towres.push_back(tower);
    }
    return map;
}

// Needs a map whose `root` is set, as Build leaves it. No click action is attached here, and the
// landmark is not added to the tower list, so Refresh does not touch it.
engine::Button& FactoryManager::Landmark(FactoryManager& map, const UiKit& kit, std::string name,
                                         const std::string& title, const std::string& icon, engine::Vec2 at) {
    const UiTheme& theme = kit.theme();
    const float size = kBuildingSize * 1.15f;
    engine::Button& button =
        kit.MakeButton(*map.root, std::move(name), "", theme.Color("panel"), {size, size}, icon);
    UiKit::Place(button.gameObject(), at, {0.5f, 0.5f}, {0, 0}, {size, size});
    if (engine::GameObject* picture = button.gameObject().Find("Icon"))
        UiKit::Place(*picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.72f, size * 0.72f});
    const engine::Vec2 label{size * 1.5f, theme.Size("textNormal") * 1.5f};
    engine::Text& text = kit.MakeLabel(button.gameObject(), "Name", title, theme.Size("textNormal"),
                                       theme.Color("accent"), label, engine::HAlign::Center, true, true);
    UiKit::Place(text.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, 0}, label);
    return button;
}
