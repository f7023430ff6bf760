#include "frame/Config.h"

#include <string>

#include "frame/kit/UiTheme.h"
#include "platform/content/ContentReader.h"
#include "platform/render/HexColor.h"
#include "platform/render/SpriteAtlas.h"

namespace {

constexpr const char* kFile = "Config.json";

bool ReadColor(engine::ContentReader& reader, const engine::Json& doc, const char* member, engine::Color& out) {
    const engine::Json* value = engine::FindMember(doc, member);
    if (!value) return true;  // the default colour stands
    std::optional<engine::Color> colour;
    if (value->is_string()) colour = engine::ParseHexColorValue(value->get<std::string>());
    if (!colour) {
        reader.Fail(kFile, std::string("/") + member, "is not a #RRGGBB or #RRGGBBAA colour");
        return false;
    }
    out = *colour;
    return true;
}

bool ReadSprite(engine::ContentReader& reader, const engine::Json& doc, const char* member,
                const engine::SpriteAtlas* atlas, engine::Sprite& out) {
    std::string name;
    if (!reader.Require(doc, kFile, "", member, name)) return false;
    if (!atlas) return true;
    if (!atlas->Has(name)) {
        reader.Fail(kFile, std::string("/") + member, "names no sprite of the atlas: " + name);
        return false;
    }
    out = atlas->Get(name);
    return true;
}

}  // namespace

std::optional<Config> Config::Load(engine::ContentReader& reader, const UiTheme& theme,
                                   const engine::SpriteAtlas* atlas) {
    std::optional<engine::Json> doc = reader.Load(AssetName);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        reader.Fail(kFile, "", "is not a JSON object");
        return std::nullopt;
    }
    Config config;
    // Each reader runs so that every problem of the file is listed at once.
    bool ok = ReadSprite(reader, *doc, "arrowUp", atlas, config.arrowUp);
    ok = ReadSprite(reader, *doc, "arrowDown", atlas, config.arrowDown) && ok;
    ok = ReadColor(reader, *doc, "trueColor", config.trueColor) && ok;
    ok = ReadColor(reader, *doc, "falseColor", config.falseColor) && ok;
    if (!ok) return std::nullopt;
    config.stageClrs = theme.eraColors();
    return config;
}
