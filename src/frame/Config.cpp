/*
 * Builds the Config from a content file plus the theme's era colours. Load hands both arrow names
 * to ReadSprite, reads the colours itself, and gives a result only when each of these reads
 * succeeded.
 */
#include "frame/Config.h"

#include <string>

#include "frame/kit/UiTheme.h"
#include "platform/content/ContentReader.h"
#include "platform/render/SpriteAtlas.h"

namespace {

bool ReadSprite(const engine::ContentNode& doc, const char* member, const engine::SpriteAtlas* atlas,
                engine::Sprite& out) {
    std::string name;
    if (!doc.Text(member, name)) return false;
    // Without an atlas the name must still be present, but it is not checked and the sprite stays
    // empty.
    if (!atlas) return true;
    if (!atlas->Has(name)) return doc.Member(member).Fail("names no sprite of the atlas: " + name);
    out = atlas->Get(name);
    return true;
}

}  // namespace

std::optional<Config> Config::Load(engine::ContentReader& reader, const UiTheme& theme,
                                   const engine::SpriteAtlas* atlas) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    const engine::ContentNode doc = file->root();
    if (!doc.json().is_object()) {
        doc.Fail("is not a JSON object");
        return std::nullopt;
    }
    Config config;
    // Each reader runs so that every problem of the file is listed at once; an absent
    // colour keeps its default.
    bool ok = ReadSprite(doc, "arrowUp", atlas, config.arrowUp);
    // The call stands left of `&& ok` on purpose: the other way round, an earlier failure would
    // short-circuit it and its problems would go unreported.
    ok = ReadSprite(doc, "arrowDown", atlas, config.arrowDown) && ok;
    ok = doc.Colour("trueColor", config.trueColor, engine::Need::Optional) && ok;
    ok = doc.Colour("falseColor", config.falseColor, engine::Need::Optional) && ok;
    if (!ok) return std::nullopt;
    config.stageClrs = theme.eraColors();
    return config;
}
