#include "game/WorldBackdrop.h"

#include <string>

#include "core/frame/CameraController.h"
#include "core/frame/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Sorting layers of the world: backdrop behind everything the battle adds.
constexpr int kBackdropLayer = -10;

// A sprite of the atlas stretched to `size` world units with its centre at `at`.
engine::SpriteRenderer& Paint(GameObject& parent, const UiKit& kit, std::string name, const std::string& sprite,
                              Vec2 at, Vec2 size, Color color, int order) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = kit.SpriteNamed(sprite);
    renderer.color = color;
    renderer.sortingLayer = kBackdropLayer;
    renderer.sortingOrder = order;
    const Vec2 natural = renderer.sprite.UnitSize();
    object.transform().localPosition = {at.x, at.y, 0};
    if (natural.x > 0 && natural.y > 0) object.transform().localScale = {size.x / natural.x, size.y / natural.y, 1};
    return renderer;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void BuildBattlefield(GameObject& root, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const Color night = theme.Color("backgroundDeep"), dusk = theme.Color("background");
    // The sky fades from night at the top to dusk at the horizon, in bands: the software
    // renderer behind screenshots cannot stretch one small texture over the whole view.
    const Color top = night, horizon = Mix(dusk, Color{0.42f, 0.45f, 0.62f, 1}, 0.7f);
    constexpr int kBands = 32;
    for (int band = 0; band < kBands; ++band) {
        const float t = (band + 0.5f) / kBands;
        for (int column = 0; column < 2; ++column)
            Paint(root, kit, "Sky " + std::to_string(band) + "." + std::to_string(column), "white",
                  {column == 0 ? -3.5f : 3.5f, 7.5f - 12 * t}, {7.02f, 12.f / kBands + 0.02f}, Mix(top, horizon, t), 0);
    }
    Paint(root, kit, "Glow", "glow", {0, -0.5f}, {12, 6}, Color{1, 0.62f, 0.3f, 0.35f}, 1);
    // Far hills: overlapping discs, darker towards the front.
    const float hills[][3] = {{-3.5f, -2.6f, 5}, {-0.5f, -2.9f, 6}, {3, -2.5f, 5.5f}, {5.5f, -2.8f, 4}};
    int order = 2;
    for (const auto& h : hills) {
        Paint(root, kit, "Hill " + std::to_string(order - 1), "circle", {h[0], h[1]}, {h[2], h[2] * 0.6f},
              Mix(night, dusk, 0.55f), order);
        ++order;
    }
    Paint(root, kit, "Ground", "white", {0, -4.6f}, {16, 3.2f}, Color{0.29f, 0.22f, 0.17f, 1}, 10);
    Paint(root, kit, "Grass", "white", {0, -3.05f}, {16, 0.16f}, Color{0.36f, 0.55f, 0.25f, 1}, 11);
    Paint(root, kit, "Castle", "castle", {-1.95f, -2.35f}, {1.3f, 1.3f}, Color::White(), 12);
    auto& tower = Paint(root, kit, "EnemyTower", "tower", {2.0f, -2.4f}, {1.2f, 1.2f}, Color{1, 0.8f, 0.8f, 1}, 12);
    tower.flipX = true;
}

void BuildMap(GameObject& root, const UiKit& kit) {
    Paint(root, kit, "Parchment", "panel", {0, 0}, {5.2f, 9}, Color{0.86f, 0.76f, 0.56f, 1}, 0);
    Paint(root, kit, "MapIcon", "map", {0, 1.5f}, {3, 3}, Color::White(), 1);
    Paint(root, kit, "Castle", "castle", {-1.2f, -1.8f}, {1.2f, 1.2f}, Color::White(), 2);
    Paint(root, kit, "Dungeon", "dungeon", {1.2f, -2.6f}, {1.2f, 1.2f}, Color::White(), 2);
}

}  // namespace

engine::GameObject& BuildWorldBackdrop(engine::Scene& scene, const UiKit& kit) {
    GameObject& battlefield = scene.CreateObject("Battlefield");
    BuildBattlefield(battlefield, kit);
    GameObject& map = scene.CreateObject("Map");
    map.transform().localPosition = {0, CameraController::MapHeight, 0};
    BuildMap(map, kit);
    return battlefield;
}
