#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/IRenderer.h"
#include "platform/render/Sprite.h"

namespace engine {

/// Sprites cut from one baked texture, by name. The JSON beside the picture holds one or
/// more sections of named rectangles in texture pixels (the baker writes "icons"):
///
///     {"icons": {"anvil": {"x": 0, "y": 0, "w": 128, "h": 128}, ...}, ...}
///
/// An entry may add "pivot" {"x","y"} (normalised, default centre), "border"
/// {"left","bottom","right","top"} in pixels (9-slice) and "pixelsPerUnit" (default 100).
/// Entries that do not fit are skipped with a warning. Asking for a missing sprite logs
/// once per name and yields a 1x1 white sprite, so a missing picture never breaks a screen.
///
/// Owns its textures; it must not outlive its renderer.
class SpriteAtlas {
    struct Token {};

public:
    /// nullptr (logged) when the picture or the JSON cannot be read at all.
    static std::unique_ptr<SpriteAtlas> Load(IRenderer& renderer, const std::string& pngPath,
                                             const std::string& jsonPath);
    /// The same from a picture decoded beforehand (possibly before the renderer existed);
    /// its pixels also tell which sprites are opaque inside (Sprite::opaqueInside).
    static std::unique_ptr<SpriteAtlas> Load(IRenderer& renderer, const Image& picture, const std::string& jsonPath);

    SpriteAtlas(Token, IRenderer& renderer, TextureId texture, TextureId white);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const Sprite& Get(const std::string& name) const;
    bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
    size_t size() const { return sprites_.size(); }
    TextureId texture() const { return texture_; }
    const Sprite& fallback() const { return fallback_; }

private:
    // `picture`, when known, tells which sprites are opaque.
    static std::unique_ptr<SpriteAtlas> Load(IRenderer& renderer, const std::function<TextureId()>& upload,
                                             const std::string& jsonPath, const Image* picture);

    IRenderer& renderer_;
    TextureId texture_;
    TextureId white_;
    Sprite fallback_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
