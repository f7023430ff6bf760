// Bakes the game's pictures into one atlas at build time:
//   bake_icons STYLE_JSON GAME_ICONS_JSON PICTURES_JSON OUT_PNG OUT_JSON
// Icons come from the game-icons collection, painted in their style colour with a dark
// rim; coloured pictures come from the fluent-emoji-flat collection in their own colours
// (never tinted), with the same rim; the plain UI shapes are drawn here. Fails (non-zero)
// with the reason on any unknown icon, clashing name or bad entry, so a broken style
// never reaches the game.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "atlas/AtlasWriter.h"
#include "platform/render/HexColor.h"
#include "atlas/IconEffects.h"
#include "atlas/IconSet.h"
#include "atlas/ShapePainter.h"
#include "atlas/SvgRasterizer.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "bake_icons: %s\n", message.c_str());
    return 1;
}

struct Rim {
    int pixels = 0;
    engine::Rgba8 colour{0, 0, 0, 192};
};

tools::BakedSprite Sprite(std::string name, engine::Image image, const Rim& rim) {
    tools::BakedSprite sprite;
    sprite.names = {std::move(name)};
    sprite.image = rim.pixels > 0 ? tools::WithOutline(image, rim.pixels, rim.colour) : std::move(image);
    return sprite;
}

/// A coloured picture entry: either the collection's name alone (the sprite is named
/// after it) or {"name", "picture", "outline": bool}.
struct PictureEntry {
    std::string name, picture;
    bool outline = true;
};

std::optional<PictureEntry> ReadPicture(const nlohmann::json& entry) {
    if (entry.is_string()) return PictureEntry{entry.get<std::string>(), entry.get<std::string>(), true};
    if (!entry.is_object()) return std::nullopt;
    PictureEntry picture{entry.value("name", ""), entry.value("picture", ""), entry.value("outline", true)};
    if (picture.name.empty()) picture.name = picture.picture;
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return Fail("usage: bake_icons STYLE_JSON GAME_ICONS_JSON PICTURES_JSON OUT_PNG OUT_JSON");
    std::ifstream styleFile(argv[1]);
    const nlohmann::json style = nlohmann::json::parse(styleFile, nullptr, false);
    if (!style.is_object()) return Fail(std::string(argv[1]) + " is not a JSON object");
    std::string error;
    auto icons = tools::IconSet::Load(argv[2], error);
    if (!icons) return Fail(error);
    auto pictures = tools::IconSet::Load(argv[3], error);
    if (!pictures) return Fail(error);

    const nlohmann::json outline = style.value("outline", nlohmann::json::object());
    Rim rim;
    rim.pixels = outline.value("pixels", 0);
    rim.colour = engine::ParseHexColor(outline.value("color", "#000000C0")).value_or(rim.colour);

    std::vector<tools::BakedSprite> sprites;
    std::set<std::string> names;
    auto claim = [&names](const std::string& name) { return names.insert(name).second; };

    const int pixels = style.value("iconPixels", 128);
    for (const auto& entry : style.value("icons", nlohmann::json::array())) {
        const std::string name = entry.value("name", ""), icon = entry.value("icon", "");
        auto svg = icons->WhiteSvg(icon);
        if (name.empty() || !svg) return Fail("icon entry \"" + name + "\": unknown game-icons name \"" + icon + "\"");
        if (!claim(name)) return Fail("icon \"" + name + "\": the name is used twice");
        auto image = tools::RasterizeSvg(*svg, pixels - 2 * rim.pixels, error);
        if (!image) return Fail("icon \"" + name + "\": " + error);
        if (entry.contains("color")) {
            auto colour = engine::ParseHexColor(entry.value("color", ""));
            if (!colour) return Fail("icon \"" + name + "\": colour must be #RRGGBB or #RRGGBBAA");
            tools::Tint(*image, *colour);
        }
        sprites.push_back(Sprite(name, std::move(*image), rim));
    }

    const int picturePixels = style.value("picturePixels", pixels);
    // One picture asked for under several names is baked once and indexed under each.
    std::map<std::pair<std::string, bool>, size_t> baked;
    for (const auto& entry : style.value("pictures", nlohmann::json::array())) {
        auto picture = ReadPicture(entry);
        if (!picture || picture->name.empty()) return Fail("picture entry " + entry.dump() + ": give a picture name");
        auto svg = pictures->Svg(picture->picture);
        if (!svg) return Fail("picture \"" + picture->name + "\": unknown fluent-emoji-flat name \"" + picture->picture + "\"");
        if (!claim(picture->name))
            return Fail("picture \"" + picture->name + "\": the name is already taken; give it its own with {\"name\": ..., \"picture\": \"" +
                        picture->picture + "\"}");
        const auto key = std::make_pair(picture->picture, picture->outline);
        if (auto it = baked.find(key); it != baked.end()) {
            sprites[it->second].names.push_back(picture->name);
            continue;
        }
        const Rim pictureRim = picture->outline ? rim : Rim{};
        auto image = tools::RasterizeSvg(*svg, picturePixels - 2 * pictureRim.pixels, error);
        if (!image) return Fail("picture \"" + picture->name + "\": " + error);
        baked[key] = sprites.size();
        sprites.push_back(Sprite(picture->name, std::move(*image), pictureRim));
    }

    for (const auto& entry : style.value("shapes", nlohmann::json::array())) {
        auto shape = tools::PaintShape(entry, error);
        if (!shape) return Fail(error);
        for (const std::string& name : shape->names)
            if (!claim(name)) return Fail("shape \"" + name + "\": the name is already taken by an icon or picture");
        sprites.push_back(std::move(*shape));
    }
    if (!tools::WriteAtlas(sprites, 2, 4096, argv[4], argv[5], error)) return Fail(error);
    std::printf("bake_icons: %zu pictures into %s\n", sprites.size(), argv[4]);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
