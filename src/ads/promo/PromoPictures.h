#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace engine {
class Image;
class UiImage;
}

namespace Korvel::Server {

/// The promoted games' pictures: downloaded once, kept as PNG files in the data folder's
/// "promo" folder, and shown from there afterwards. A picture's file is named after the
/// second-to-last segment of its address; a name that is not plain (letters, digits, '_'
/// and '-', at most 64) is refused, so no address can write outside that folder. Downloads
/// larger than MaxBytes or MaxSide pixels a side are refused too.
class PromoPictures : public engine::Component {
public:
    static constexpr std::size_t MaxBytes = 2u << 20;
    static constexpr int MaxSide = 2048;
    static constexpr const char* FolderName = "promo";

    /// The cache file's name for a picture address, or none when it cannot be a file name.
    static std::optional<std::string> CacheName(const std::string& url);

    /// Shows the picture at `_url` in `_img` (from the cache, else downloaded and cached),
    /// then runs `_endCall`. Without network reachability nothing happens ("No Intenet").
    void DownloadSprite(const std::string& _url, engine::Ref<engine::UiImage> _img,
                        std::function<void()> _endCall = {});

    /// The loading itself, for a routine that waits for it (`co_await`); `endCall` runs
    /// only when the picture was shown. Asks nothing of the network's reachability.
    engine::Routine Load(std::string url, engine::Ref<engine::UiImage> img, std::function<void()> endCall);
    /// Whether the platform reports a network ("No Intenet" logged when not).
    bool Reachable() const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Cached {
        int width = 0, height = 0;
    };
    /// Pictures cached in this run, by address; the save pipeline writes their keys.
    std::map<std::string, Cached> cached_;
    std::optional<Cached> CachedSize(const std::string& url) const;
    std::filesystem::path Folder() const;
    /// A texture for the picture (kept for the run, one per address).
    std::optional<engine::Sprite> Show(const std::string& url, const engine::Image& picture);
    std::map<std::string, engine::Sprite> textures_;
};

}  // namespace Korvel::Server
