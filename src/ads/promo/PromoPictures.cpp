/*
 * Fetches pictures by address, keeps them as PNG files and puts them into UI images.
 * DownloadSprite checks the network and starts Load, which takes the cached file when its recorded
 * size matches and otherwise downloads, checks and saves the picture. Show then uploads it, one
 * texture per address, held in textures_ until OnDestroy. The sizes of files saved in this run sit
 * in cached_, and the save pipeline copies them to the plain store for later runs.
 */
#include "ads/promo/PromoPictures.h"

#include <algorithm>
#include <cctype>

#include "frame/SavePipeline.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/UiImage.h"

namespace Korvel::Server {

// Drops the query and fragment, then takes the segment before the last one:
// "pics/game_7/icon.png?v=2" gives "game_7". The last segment itself is not used.
std::optional<std::string> PromoPictures::CacheName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto scheme = path.find("://");
    // The scheme goes first, or its slashes would count as path separators. An address with only a
    // host and a file name then has a single slash and is refused.
    if (scheme != std::string::npos) path = path.substr(scheme + 3);
    const auto last = path.rfind('/');
    // The test for 0 keeps last - 1 below from wrapping around.
    if (last == std::string::npos || last == 0) return std::nullopt;
    const auto before = path.rfind('/', last - 1);
    if (before == std::string::npos) return std::nullopt;
    std::string name = path.substr(before + 1, last - before - 1);
    // Dots and separators are not allowed, so a name such as ".." cannot lead out of the folder.
    // The unsigned char matters, because isalnum is undefined for negative values.
    const bool plain = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    if (!plain) return std::nullopt;
    return name;
}

std::filesystem::path PromoPictures::Folder() const {
    auto* folder = scene().Service<engine::DataFolder>();
    return folder ? folder->File(FolderName) : std::filesystem::path();
}

bool PromoPictures::Reachable() const {
    auto* platform = scene().Service<engine::IDevicePlatform>();
    if (platform && platform->IsNetworkReachable()) return true;
    engine::Log::Info("No Intenet");
    return false;
}

void PromoPictures::DownloadSprite(const std::string& _url, engine::Ref<engine::UiImage> _img,
                                   std::function<void()> _endCall) {
    if (!Reachable()) return;
    StartRoutine(Load(_url, std::move(_img), std::move(_endCall)));
}

std::optional<engine::Sprite> PromoPictures::Show(const std::string& url, const engine::Image& picture) {
    // A known address returns its first sprite and ignores the picture passed in, so no second
    // texture is made whose handle would replace the first.
    if (auto known = textures_.find(url); known != textures_.end()) return known->second;
    auto* renderer = scene().Service<engine::IRenderer>();
    if (!renderer) return std::nullopt;
    engine::Sprite sprite;
    sprite.name = url;
    sprite.texture = renderer->LoadTexture(picture);
    // A failed upload is not remembered, so a later call for the address tries again.
    if (!sprite.texture) return std::nullopt;
    sprite.rect = {0, 0, picture.width(), picture.height()};
    sprite.textureSize = {picture.width(), picture.height()};
    textures_.emplace(url, sprite);
    return sprite;
}

// The parameters are taken by value because they must survive the suspension during the download.
engine::Routine PromoPictures::Load(std::string url, engine::Ref<engine::UiImage> img, std::function<void()> endCall) {
    const std::optional<std::string> name = CacheName(url);
    if (!name) {
        engine::Log::Warning("Promotion: the picture address " + url + " gives no plain file name; not loaded");
        co_return;
    }
    const std::filesystem::path file = Folder() / *name;
    std::optional<engine::Image> picture;
    std::error_code ignored;
    // Both the size record and the file are needed, since either can be there without the other.
    // The error-code form of exists reports a failure as false instead of throwing.
    if (const std::optional<Cached> size = CachedSize(url); size && std::filesystem::exists(file, ignored)) {
        picture = engine::Image::LoadPng(file.string());
        const bool sizeKept = picture && picture->width() == size->width && picture->height() == size->height;
        if (!sizeKept) picture.reset();  // a damaged cache file: downloaded again
    }
    if (!picture) {
        auto* http = scene().Service<engine::HttpClient>();
        if (!http) co_return;
        auto call = http->Send({"GET", url, {}, ""});
        while (!call->Done()) co_await engine::NextFrame{};
        const engine::HttpReply& reply = call->Reply();
        // The byte limit is tested before decoding, so an oversized body never reaches the
        // decoder.
        if (!reply.Succeeded() || reply.body.size() > MaxBytes) {
            engine::Log::Info("Promotion: the picture " + url + " did not come (" +
                                 (reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error) + ")");
            co_return;
        }
        picture = engine::Image::Decode(reply.body);
        // The side limit is inclusive: 2048 pixels pass and 2049 do not.
        if (!picture || picture->width() > MaxSide || picture->height() > MaxSide) {
            engine::Log::Warning("Promotion: " + url + " is not a picture of at most " + std::to_string(MaxSide) +
                                 " pixels a side");
            co_return;
        }
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ignored);
        // Recorded only after the file was written, so a failed save leaves no new record for it.
        // The picture is still shown from memory, and folder errors ignored above surface here as
        // a failed save.
        if (picture->SavePng(file.string())) cached_[url] = {picture->width(), picture->height()};
    }
    if (auto sprite = Show(url, *picture); sprite && img) {
        img->SetSprite(*sprite);
        img->color = engine::Color::White();  // the picture in its own colours, not the placeholder's
    }
    // Each early co_return above skips this call, so a caller waiting on it hears nothing about a
    // refused or failed picture.
    if (endCall) endCall();
}

// This run's records come first because the store may not have them yet. A stored picture takes
// three keys: the address itself set to 1, and the address with "w" and "h" added for its size.
std::optional<PromoPictures::Cached> PromoPictures::CachedSize(const std::string& url) const {
    if (auto known = cached_.find(url); known != cached_.end()) return known->second;
    auto* store = scene().Service<engine::PlainStore>();
    if (!store || store->GetInt(url) != 1) return std::nullopt;
    return Cached{store->GetInt(url + "w"), store->GetInt(url + "h")};
}

void PromoPictures::Awake() {
    SavePipeline::Of(scene()).Add(*this, {.name = "promoted pictures", .write = [this](const SaveTargets& t) {
        if (!t.plain) return;
        for (const auto& [url, size] : cached_) {
            t.plain->SetInt(url, 1);
            t.plain->SetInt(url + "w", size.width);
            t.plain->SetInt(url + "h", size.height);
        }
    }});
}

void PromoPictures::OnDestroy() {
    // The writer captures this, so it is removed before the component goes.
    SavePipeline::Of(scene()).Remove(*this);
    if (auto* renderer = scene().Service<engine::IRenderer>())
        for (auto& [url, sprite] : textures_) renderer->DestroyTexture(sprite.texture);
    // The map is cleared after its textures are destroyed, so none of the dead handles can be
    // given out again.
    textures_.clear();
}

}  // namespace Korvel::Server
