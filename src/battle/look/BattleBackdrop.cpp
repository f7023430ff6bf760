/*
 * Turns the looks read from content into scene templates and paints their pictures only when a
 * template is placed. Load yields the looks, and Register adds one BackdropCache to the scene and
 * a template for each look. Placing a template asks the cache for the look's pictures, painting
 * them if they are not among the recent ones, and Build then stacks them as sprites. The cache
 * owns the textures and the sprites only refer to them, so a backdrop on screen depends on the
 * cache keeping its look.
 */
#include "battle/look/BattleBackdrop.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>

#include "battle/look/BackdropPainter.h"
#include "battle/look/LookSprites.h"
#include "frame/kit/UiKit.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;

// Below sorting layer 0, where LookSprite puts its sprites, so the fighters are drawn over the
// backdrop.
constexpr int kBackdropLayer = -10;
constexpr float kWidth = BattleBackdrop::Width;
constexpr float kSkyTop = 6;      // above the tallest view
constexpr float kGroundFoot = -6.5f;

// The painted pictures of one look: sky, glow, silhouettes, ground.
struct Pictures {
    engine::Sprite sky, glow, ground;
    std::vector<engine::Sprite> layers;
    // Every texture behind the sprites above; Release works from this list alone.
    std::vector<engine::TextureId> textures;
};

/// Owns the painted textures of the last few looks the battle placed; painting happens
/// the first time a look is placed, so changing levels within a stage costs nothing.
class BackdropCache final : public engine::Component {
public:
    // Set by Register before the first look is placed. While it is null, uploads give empty
    // sprites and nothing is destroyed.
    engine::IRenderer* renderer = nullptr;

    // The reference points into recent_, whose entries move on the next call, so use it at once
    // and do not keep it.
    const Pictures& For(const BattleBackdrop::Look& look) {
        for (auto it = recent_.begin(); it != recent_.end(); ++it)
            if (it->first == look.name) {
                // Moves the hit to the front and keeps the order of the rest: with A, B, C held,
                // asking for C gives C, A, B. The last entry is therefore the one unused for
                // longest.
                std::rotate(recent_.begin(), it, it + 1);
                return recent_.front().second;
            }
        // Three looks: the one on screen, the one it replaced (destroyed at the end of the
        // frame) and one more, so no texture in use is ever released.
        if (recent_.size() >= 3) {
            // Pictures has no destructor that frees textures, so they must be released before the
            // entry is dropped.
            Release(recent_.back().second);
            recent_.pop_back();
        }
        recent_.insert(recent_.begin(), {look.name, Paint(look)});
        return recent_.front().second;
    }

    void OnDestroy() override {
        for (auto& [name, pictures] : recent_) Release(pictures);
        recent_.clear();
    }

private:
    // Creates the texture, fills it and records its id in `into`, so that Release finds it later.
    // Without a renderer, or when no texture could be created, the result is an empty sprite.
    engine::Sprite Upload(Pictures& into, const BackdropPainter::Picture& picture, float pixelsPerUnit, engine::Vec2 pivot) {
        if (!renderer || picture.width <= 0) return {};
        const engine::TextureId id = renderer->CreateTexture(picture.width, picture.height, engine::TextureFormat::RGBA8);
        if (id == 0) return {};
        renderer->UpdateTexture(id, {0, 0, picture.width, picture.height}, picture.rgba);
        into.textures.push_back(id);
        engine::Sprite sprite = engine::Sprite::WholeTexture(id, {picture.width, picture.height});
        sprite.pixelsPerUnit = pixelsPerUnit;
        sprite.pivot = pivot;
        return sprite;
    }

    Pictures Paint(const BattleBackdrop::Look& look) {
        // The silhouettes are most of the pixels: each is painted on a thread of its own
        // while this one paints the sky, the ground and the glow.
        std::vector<std::future<BackdropPainter::Picture>> silhouettes;
        // The tasks hold references into look.layers, so the look must stay unchanged until each
        // result is collected. They only compute pixels; textures are created on the calling
        // thread. The library may also defer a task, which then runs inside get() below.
        for (const BattleBackdrop::Layer& layer : look.layers)
            silhouettes.push_back(std::async(std::launch::async | std::launch::deferred, [&layer] {
                return BackdropPainter::Silhouette(layer, kWidth);
            }));
        Pictures p;
        // Each ramp row changes the colour by less than one step of 8 bits, so nearest
        // sampling shows no bands however far it is stretched.
        p.sky = Upload(p, BackdropPainter::Ramp(look.skyTop, look.skyHorizon, 2, 512), 1, {0.5f, 0});
        // The pivot is at the upper edge, so the ground hangs down from the horizon, while the
        // sky's pivot at its lower edge makes it rise.
        p.ground = Upload(p, BackdropPainter::Ramp(look.groundEdge, look.ground, 2, 256), 1, {0.5f, 1});
        // 256 pixels at 256 / 2.4 per unit make the glow 2.4 units wide, the size Build asks for.
        // With an alpha of 0 the sprite stays invalid and Build leaves it out.
        if (look.glow.a > 0) p.glow = Upload(p, BackdropPainter::Glow(look.glow, 256, 0.28f), 256.f / 2.4f, {0.5f, 0.5f});
        // Results are collected in layer order, whichever finishes first, so picture i belongs to
        // look.layers[i].
        for (auto& silhouette : silhouettes)
            p.layers.push_back(Upload(p, silhouette.get(), BackdropPainter::PixelsPerUnit, {0.5f, 0}));
        return p;
    }

    void Release(Pictures& pictures) {
        if (renderer)
            for (engine::TextureId id : pictures.textures) renderer->DestroyTexture(id);
        // Emptying the list keeps a second call from destroying the same ids again.
        pictures.textures.clear();
    }

    std::vector<std::pair<std::string, Pictures>> recent_;
};

engine::SpriteRenderer& Place(GameObject& parent, std::string name, const engine::Sprite& sprite, engine::Vec2 at,
                              engine::Vec2 size, int order) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayer = kBackdropLayer;
    renderer.sortingOrder = order;
    object.transform().localPosition = {at.x, at.y, 0};
    const engine::Vec2 natural = sprite.UnitSize();
    // Stretches the picture to the wanted size: the 2 x 512 sky at one pixel per unit becomes 9 x
    // 6.15 units with scales of 4.5 and about 0.012. A zero size keeps the natural scale, as the
    // silhouettes need, and an empty sprite must not be divided by.
    if (natural.x > 0 && natural.y > 0 && size.x > 0) object.transform().localScale = {size.x / natural.x, size.y / natural.y, 1};
    return renderer;
}

void Build(GameObject& root, const UiKit& kit, const BattleBackdrop::Look& look, const Pictures& p) {
    const float horizon = BattleBackdrop::HorizonY;
    // The sky begins 0.6 below the horizon, so it overlaps the ground strip and leaves no gap at
    // the seam.
    Place(root, "Sky", p.sky, {0, horizon - 0.6f}, {kWidth, kSkyTop - horizon + 0.6f}, 0);
    if (p.glow.valid()) Place(root, "Glow", p.glow, look.glowAt, {2.4f, 2.4f}, 1);
    // Later layers are drawn in front. Orders start at 2 and the ground has 20, so up to 18 layers
    // stay behind it, and the ground covers whatever they show below the horizon.
    for (size_t i = 0; i < p.layers.size() && i < look.layers.size(); ++i)
        Place(root, "Layer " + std::to_string(i), p.layers[i], {0, look.layers[i].base}, {}, int(2 + i));
    Place(root, "Ground", p.ground, {0, horizon}, {kWidth, horizon - kGroundFoot}, 20);
    // A brighter lip of grass or sand where the field meets the silhouettes.
    engine::SpriteRenderer& lip = LookSprite(root, kit, "Lip", "white", {0, horizon - 0.03f}, kWidth, look.groundEdge, 21, 0.07f);
    // LookSprite leaves its sprites in sorting layer 0, so the lip, and the castle below, have to
    // be moved back by hand.
    lip.sortingLayer = kBackdropLayer;
    lip.color = Color{std::min(1.f, look.groundEdge.r * 1.15f), std::min(1.f, look.groundEdge.g * 1.15f),
                      std::min(1.f, look.groundEdge.b * 1.15f), 1};
    // The player's castle at the left, where the hero comes from.
    engine::SpriteRenderer& castle = LookSprite(root, kit, "Castle", EmojiSprite("castle"), {-2.25f, horizon + 0.5f}, 1.3f,
                                                Color::White(), 22);
    castle.sortingLayer = kBackdropLayer;
}

}  // namespace

std::optional<std::vector<BattleBackdrop::Look>> BattleBackdrop::Load(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    // The reader may already hold problems from other content, so success is judged by whether the
    // count grew.
    const size_t before = reader.errors().size();
    std::vector<Look> looks;
    engine::ContentNames names(file->name());
    static const char* const kShapes[] = {"hills", "mountains", "trees", "rocks", "dunes", "towers"};
    file->root().Each("looks", [&](const engine::ContentNode& entry, size_t i) {
        Look look;
        // The glow is optional in the content; starting from a clear colour makes a missing entry
        // mean no glow.
        look.glow = Color{0, 0, 0, 0};
        entry.Define("name", names, i, look.name);
        entry.Colour("skyTop", look.skyTop);
        entry.Colour("skyHorizon", look.skyHorizon);
        entry.Colour("ground", look.ground);
        entry.Colour("groundEdge", look.groundEdge);
        entry.Colour("glow", look.glow, engine::Need::Optional);
        std::vector<float> at;
        // Anything but exactly two numbers leaves the default position in place.
        if (engine::ReadField(entry.json(), "glowAt", at) && at.size() == 2) look.glowAt = {at[0], at[1]};
        entry.Each("layers", [&](const engine::ContentNode& l, size_t) {
            Layer layer;
            if (l.Text("shape", layer.shape) &&
                std::find_if(std::begin(kShapes), std::end(kShapes), [&](const char* s) { return layer.shape == s; }) ==
                    std::end(kShapes))
                l.Member("shape").Fail("is not one of hills, mountains, trees, rocks, dunes, towers");
            l.Colour("color", layer.color);
            engine::ReadField(l.json(), "base", layer.base);
            engine::ReadField(l.json(), "seed", layer.seed);
            l.Number("height", layer.height, engine::Bounds{0, true, 6}, engine::Need::Optional);
            // A layer is kept even after a bad field, so the remaining entries are still checked;
            // the error count at the end discards the whole result.
            look.layers.push_back(layer);
        }, engine::Need::Optional, true);
        looks.push_back(std::move(look));
    });
    if (reader.errors().size() != before) return std::nullopt;
    return looks;
}

void BattleBackdrop::Register(engine::Scene& scene, const UiKit& kit, const std::vector<Look>& looks) {
    GameObject& holder = scene.CreateObject("BackdropCache");
    auto& cache = holder.AddComponent<BackdropCache>();
    cache.renderer = scene.Service<engine::IRenderer>();
    engine::Ref<BackdropCache> ref = &cache;
    // The templates keep this pointer, so the kit must live as long as they can be placed. The
    // look is captured by value, so the caller's list need not.
    const UiKit* k = &kit;
    for (const Look& look : looks) {
        scene.RegisterPrefab(look.name, [ref, k, look](engine::Scene& s, GameObject* parent) -> GameObject& {
            GameObject& root = parent ? parent->CreateChild(look.name) : s.CreateObject(look.name);
            // Stands in when the cache is gone: the root still gets its lip and castle, with no
            // painted pictures. It is static because Build takes a reference.
            static const Pictures kNone;
            Build(root, *k, look, ref ? ref->For(look) : kNone);
            return root;
        });
    }
}
