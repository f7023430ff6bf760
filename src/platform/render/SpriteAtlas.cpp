/*
 * Builds a name-to-sprite map from a texture and its JSON description, then answers lookups from
 * it. Both public loaders wrap their way of making the texture in a callback and hand it to the
 * private `Load`, which parses the JSON, uploads, and checks each entry through `ReadSprite`. A
 * picture already in memory is also scanned, so that sprites with a solid inside can be marked.
 * After loading, the sprite map no longer changes; `Get` only adds to the set of names already
 * reported missing.
 */
#include "platform/render/SpriteAtlas.h"

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing key and a value that is not a number both give nullopt, so callers treat them alike.
std::optional<float> Number(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

// Reads {"x":..,"y":..} or [x, y]; leaves `out` when absent or malformed.
void ReadPair(const json& value, Vec2& out) {
    // Both coordinates must be numbers: {"x": 0.2} alone changes nothing, and a sprite's pivot
    // stays at its centre.
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        out = {value[0].get<float>(), value[1].get<float>()};
    else if (value.is_object())
        if (auto x = Number(value, "x"), y = Number(value, "y"); x && y) out = {*x, *y};
}

// The array form runs left, bottom, right, top, and one bad element leaves `out` untouched. In the
// object form each side stands alone, and a missing one becomes 0.
void ReadBorder(const json& value, SpriteBorder& out) {
    if (value.is_array() && value.size() == 4) {
        std::array<float, 4> v{};
        for (size_t i = 0; i < 4; ++i) {
            if (!value[i].is_number()) return;
            v[i] = value[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
    } else if (value.is_object()) {
        out.left = Number(value, "left").value_or(0);
        out.bottom = Number(value, "bottom").value_or(0);
        out.right = Number(value, "right").value_or(0);
        out.top = Number(value, "top").value_or(0);
    }
}

// A sprite from one entry, or nullopt (with the reason) when it does not fit the texture.
std::optional<Sprite> ReadSprite(const std::string& name, const json& entry, TextureId texture, PixelSize size,
                                 std::string& reason) {
    auto x = Number(entry, "x"), y = Number(entry, "y"), w = Number(entry, "w"), h = Number(entry, "h");
    if (!x || !y || !w || !h) {
        reason = "no x, y, w, h";
        return std::nullopt;
    }
    Sprite s;
    s.name = name;
    s.texture = texture;
    s.textureSize = size;
    // The casts drop fractions before the bounds check: a width of 0.5 becomes 0 and is refused,
    // while 12.9 becomes 12.
    s.rect = {int(*x), int(*y), int(*w), int(*h)};
    if (s.rect.x < 0 || s.rect.y < 0 || s.rect.w <= 0 || s.rect.h <= 0 || s.rect.x + s.rect.w > size.width ||
        s.rect.y + s.rect.h > size.height) {
        reason = "rectangle outside the texture";
        return std::nullopt;
    }
    if (auto it = entry.find("pivot"); it != entry.end()) ReadPair(*it, s.pivot);
    if (auto it = entry.find("border"); it != entry.end()) ReadBorder(*it, s.border);
    if (auto ppu = Number(entry, "pixelsPerUnit"); ppu && *ppu > 0) s.pixelsPerUnit = *ppu;
    return s;
}

// Whether every pixel of the sprite's rectangle inside its borders has full alpha. The scan
// stops at the first pixel that has not: most pictures are icons with clear corners.
bool OpaqueInside(const Image& picture, const Sprite& s) {
    // The rectangle was checked against the texture's size, so its coordinates index this picture
    // correctly only when both sizes agree.
    if (picture.width() != s.textureSize.width || picture.height() != s.textureSize.height) return false;
    // Rounding up counts a partly bordered column as border: x 10, w 20, left 2.5 and right 4 scan
    // columns 13 to 25.
    const int x0 = s.rect.x + int(std::ceil(s.border.left)),
              x1 = s.rect.x + s.rect.w - int(std::ceil(s.border.right));
    // Rows run downwards, so the top border moves the first row and the bottom border the last.
    const int y0 = s.rect.y + int(std::ceil(s.border.top)),
              y1 = s.rect.y + s.rect.h - int(std::ceil(s.border.bottom));
    // Borders that meet or cross leave no inside; without this test the loops would find no clear
    // pixel and report it opaque.
    if (x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = picture.data() + size_t(y) * size_t(picture.pitch());
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(IRenderer& renderer, const std::string& pngPath,
                                               const std::string& jsonPath) {
    // The upload is passed as a callback so that it runs only once the JSON has parsed.
    return Load(
        renderer, [&] { return renderer.LoadTexture(pngPath); }, jsonPath, nullptr);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(IRenderer& renderer, const Image& picture, const std::string& jsonPath) {
    return Load(
        renderer, [&] { return renderer.LoadTexture(picture); }, jsonPath, &picture);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(IRenderer& renderer, const std::function<TextureId()>& upload,
                                               const std::string& jsonPath, const Image* picture) {
    std::ifstream in(jsonPath);
    // With exceptions turned off, a syntax error yields a discarded value, as does a file that did
    // not open; the object test below catches both.
    const json doc = in ? json::parse(in, nullptr, false) : json(json::value_t::discarded);
    if (!doc.is_object()) {
        Log::Error("SpriteAtlas: cannot read " + jsonPath);
        return nullptr;
    }
    const TextureId texture = upload();
    if (!texture) return nullptr;  // the renderer has logged why
    const TextureId white = renderer.CreateTexture(1, 1, TextureFormat::RGBA8);
    static constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 255};
    renderer.UpdateTexture(white, {0, 0, 1, 1}, kWhite);
    // From here the atlas owns both textures and its destructor releases them. The constructor is
    // public because make_unique has to call it.
    auto atlas = std::make_unique<SpriteAtlas>(Token{}, renderer, texture, white);

    const PixelSize size = renderer.TextureSize(texture);
    for (const auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) continue;  // metadata such as a version number
        for (const auto& [name, entry] : entries.items()) {
            if (!entry.is_object()) continue;
            // This reason stands only when the name is taken; otherwise `ReadSprite` sets its own
            // on failure. Sections share one set of names and are visited in key order, so "icons"
            // wins over "ui".
            std::string reason = "a second sprite of that name";
            std::optional<Sprite> sprite;
            if (!atlas->Has(name)) sprite = ReadSprite(name, entry, texture, size, reason);
            // Without a decoded picture the flag stays false.
            if (sprite && picture) sprite->opaqueInside = OpaqueInside(*picture, *sprite);
            if (sprite)
                atlas->sprites_.emplace(name, std::move(*sprite));
            else
                Log::Warning("SpriteAtlas: skipped " + section + "/" + name + " in " + jsonPath + ": " + reason);
        }
    }
    return atlas;
}

SpriteAtlas::SpriteAtlas(Token, IRenderer& renderer, TextureId texture, TextureId white)
    : renderer_(renderer), texture_(texture), white_(white) {
    fallback_ = Sprite::WholeTexture(white, {1, 1}, "fallback");
}

SpriteAtlas::~SpriteAtlas() {
    renderer_.DestroyTexture(texture_);
    renderer_.DestroyTexture(white_);
}

const Sprite& SpriteAtlas::Get(const std::string& name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // `insert` reports true only for a name not yet in the set, which limits the warning to the
    // first request.
    if (reportedMissing_.insert(name).second) Log::Warning("SpriteAtlas: no sprite named " + name);
    return fallback_;
}

}  // namespace engine
