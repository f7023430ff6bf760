// Bakes the game's pictures into one atlas at build time:
//   bake_icons STYLE_JSON GAME_ICONS_JSON OUT_PNG OUT_JSON
// Icons come from the game-icons collection, painted in their style colour with a dark
// rim; the plain UI shapes are drawn here. Fails (non-zero) with the reason on any
// unknown icon or bad entry, so a broken style never reaches the game.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Fail("usage: bake_icons STYLE_JSON GAME_ICONS_JSON OUT_PNG OUT_JSON");
    std::ifstream styleFile(argv[1]);
    const nlohmann::json style = nlohmann::json::parse(styleFile, nullptr, false);
    if (!style.is_object()) return Fail(std::string(argv[1]) + " is not a JSON object");
    std::string error;
    auto icons = tools::IconSet::Load(argv[2], error);
    if (!icons) return Fail(error);

    const int pixels = style.value("iconPixels", 128);
    const nlohmann::json outline = style.value("outline", nlohmann::json::object());
    const int rim = outline.value("pixels", 0);
    const engine::Rgba8 rimColour = engine::ParseHexColor(outline.value("color", "#000000C0")).value_or(engine::Rgba8{0, 0, 0, 192});

    std::vector<tools::BakedSprite> sprites;
    for (const auto& entry : style.value("icons", nlohmann::json::array())) {
        const std::string name = entry.value("name", ""), icon = entry.value("icon", "");
        auto svg = icons->WhiteSvg(icon);
        if (name.empty() || !svg) return Fail("icon entry \"" + name + "\": unknown game-icons name \"" + icon + "\"");
        auto image = tools::RasterizeSvg(*svg, pixels - 2 * rim, error);
        if (!image) return Fail("icon \"" + name + "\": " + error);
        if (entry.contains("color")) {
            auto colour = engine::ParseHexColor(entry.value("color", ""));
            if (!colour) return Fail("icon \"" + name + "\": colour must be #RRGGBB or #RRGGBBAA");
            tools::Tint(*image, *colour);
        }
        tools::BakedSprite sprite;
        sprite.names = {name};
        sprite.image = rim > 0 ? tools::WithOutline(*image, rim, rimColour) : std::move(*image);
        sprites.push_back(std::move(sprite));
    }
    for (const auto& entry : style.value("shapes", nlohmann::json::array())) {
        auto shape = tools::PaintShape(entry, error);
        if (!shape) return Fail(error);
        sprites.push_back(std::move(*shape));
    }
    if (!tools::WriteAtlas(sprites, 2, 4096, argv[3], argv[4], error)) return Fail(error);
    std::printf("bake_icons: %zu pictures into %s\n", sprites.size(), argv[3]);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
