#include "game/WorldBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/CameraController.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Sorting layers of the world: backdrop behind everything the battle adds.
constexpr int kBackdropLayer = -10;
// The software renderer behind headless screenshots interpolates texture coordinates in
// 32-bit integers and crashes on large stretched triangles (from about 1000 x 800 pixels
// at 1080 x 1920); pieces of at most this many square world units stay far below that.
constexpr float kMaxPieceArea = 3;

engine::SpriteRenderer& Piece(GameObject& parent, std::string name, const engine::Sprite& sprite, Vec2 at, Vec2 size,
                              Color color, int order) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingLayer = kBackdropLayer;
    renderer.sortingOrder = order;
    const Vec2 natural = sprite.UnitSize();
    object.transform().localPosition = {at.x, at.y, 0};
    if (natural.x > 0 && natural.y > 0) object.transform().localScale = {size.x / natural.x, size.y / natural.y, 1};
    return renderer;
}

// Pixel edges of `count` nearly equal parts of [start, start + length).
int Edge(int start, int length, int count, int i) { return start + int(std::lround(double(length) * i / count)); }

// A sprite of the atlas stretched to `size` world units with its centre at `at`. Larger
// than kMaxPieceArea it is cut into a grid of pieces, each showing its part of the picture
// (a one-colour sprite is repeated whole). Its object is named `name`; the pieces, when
// there are several, are its children.
GameObject& Paint(GameObject& parent, const UiKit& kit, std::string name, const std::string& spriteName, Vec2 at,
                  Vec2 size, Color color, int order, bool flipX = false) {
    const engine::Sprite sprite = kit.SpriteNamed(spriteName);
    const bool plain = spriteName == "white";
    const float side = std::sqrt(kMaxPieceArea);
    const bool large = size.x * size.y > kMaxPieceArea;
    const int cols = large ? std::clamp(int(std::ceil(size.x / side)), 1, plain ? 64 : std::max(1, sprite.rect.w)) : 1;
    const int rows = large ? std::clamp(int(std::ceil(size.y / side)), 1, plain ? 64 : std::max(1, sprite.rect.h)) : 1;
    if (cols == 1 && rows == 1) {
        auto& renderer = Piece(parent, std::move(name), sprite, at, size, color, order);
        renderer.flipX = flipX;
        return renderer.gameObject();
    }
    GameObject& group = parent.CreateChild(std::move(name));
    group.transform().localPosition = {at.x, at.y, 0};
    const engine::IntRect whole = sprite.rect;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            engine::Sprite part = sprite;
            if (!plain) {
                const int x0 = Edge(whole.x, whole.w, cols, col), x1 = Edge(whole.x, whole.w, cols, col + 1);
                const int y0 = Edge(whole.y, whole.h, rows, row), y1 = Edge(whole.y, whole.h, rows, row + 1);
                part.rect = {x0, y0, x1 - x0, y1 - y0};
            }
            // Texture rows grow downwards, the world upwards; a flipped picture mirrors its columns.
            const float left = plain ? float(col) / cols : float(part.rect.x - whole.x) / whole.w;
            const float top = plain ? float(row) / rows : float(part.rect.y - whole.y) / whole.h;
            const Vec2 partSize{size.x * (plain ? 1.f / cols : float(part.rect.w) / whole.w),
                                size.y * (plain ? 1.f / rows : float(part.rect.h) / whole.h)};
            float x = -size.x / 2 + left * size.x + partSize.x / 2;
            if (flipX) x = -x;
            const float y = size.y / 2 - top * size.y - partSize.y / 2;
            auto& renderer = Piece(group, std::to_string(row) + "." + std::to_string(col), part, {x, y}, partSize,
                                   color, order);
            renderer.flipX = flipX;
        }
    return group;
}

void BuildMap(GameObject& root, const UiKit& kit) {
    Paint(root, kit, "Parchment", "panel", {0, 0}, {5.2f, 9}, Color{0.86f, 0.76f, 0.56f, 1}, 0);
    Paint(root, kit, "MapIcon", "map", {0, 1.5f}, {3, 3}, Color::White(), 1);
    Paint(root, kit, "Castle", "castle", {-1.2f, -1.8f}, {1.2f, 1.2f}, Color::White(), 2);
    Paint(root, kit, "Dungeon", "dungeon", {1.2f, -2.6f}, {1.2f, 1.2f}, Color::White(), 2);
}

}  // namespace

engine::GameObject& BuildWorldBackdrop(engine::Scene& scene, const UiKit& kit) {
    // The battle places each stage's own backdrop on the battlefield.
    GameObject& battlefield = scene.CreateObject("Battlefield");
    GameObject& map = scene.CreateObject("Map");
    map.transform().localPosition = {0, CameraController::MapHeight, 0};
    BuildMap(map, kit);
    return battlefield;
}
