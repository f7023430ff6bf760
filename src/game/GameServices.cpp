#include "game/GameServices.h"

#include <future>
#include <utility>

#include "online/transfer/ProgressImport.h"
#include "platform/app/AppHost.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"
#include "online/Data.h"
#include "platform/core/Scene.h"
#include "presentation/GameFonts.h"

namespace {

// What a start found damaged in the stores, or empty.
std::string FoundDamage(const engine::PlainStore& plain, const engine::SecureStore& secure) {
    if (plain.FoundDamaged()) return "the plain store was damaged";
    if (secure.FoundDamaged()) return "the secure store was damaged";
    if (std::string error; !Data::StoredBlobReads(plain, error)) return "the save blob cannot be read (" + error + ")";
    return {};
}

// A start that found its stores damaged restores the newest backup that reads: at once
// without a window, else once the player agrees (the game scene shows the offer).
void OfferRestore(GameServices& services, bool headless) {
    services.restoreReason = FoundDamage(*services.plainStore, *services.secureStore);
    if (services.restoreReason.empty()) return;
    auto backup = engine::StoreBackups::NewestReadable(*services.folder);
    if (!backup) return;  // the damaged rules alone: the damage kept aside, defaults played
    if (headless)
        services.RestoreBackup(*backup, true);
    else  // kept out of the rotation while the damaged stores are played
        services.restoreOffer = engine::StoreBackups::Pin(*backup);
}

// The content that needs neither the renderer nor the style, each file read once.
struct WorldContent {
    explicit WorldContent(const std::filesystem::path& data) : reader(data) {}
    engine::ContentReader reader;
    std::optional<Korvel::system::Currency::CurrencyData> currencies;
    std::optional<std::vector<BattleBackdrop::Look>> backdrops;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    std::optional<CampaignData> campaign;
    std::optional<ForgeContent> forge;
};

WorldContent ReadWorldContent(const std::filesystem::path& data) {
    WorldContent content(data);
    content.currencies = Korvel::system::Currency::CurrencyData::Load(content.reader);
    content.backdrops = BattleBackdrop::Load(content.reader);
    content.catalogue = EquipmentCatalogue::Load(content.reader);
    content.campaign = CampaignData::Load(content.reader, content.catalogue.get());
    if (content.catalogue) content.forge = ForgeContent::Load(content.reader, *content.catalogue);
    return content;
}

}  // namespace

bool GameServices::Open(engine::AppHost& host, const engine::IWallClock& clock, std::string& error) {
    this->host = &host;
    this->clock = &clock;
    assets = engine::AssetPaths::FromBuild();
    // Every content file is read and checked at start, each once, so that a broken one
    // refuses the start with every problem listed instead of surfacing when first played.
    // Most of it is read on a worker while the stores, pictures, fonts and sounds open
    // (or at the wait below when no thread can be had); an early return waits for it.
    std::future<WorldContent> worldContent =
        std::async(std::launch::async | std::launch::deferred, ReadWorldContent, assets.Data());
    folder = engine::DataFolder::Open(host.options().dataDir);
    if (!folder) {
        error = "no writable data folder (" + (host.options().dataDir.empty() ? engine::DataFolder::DefaultPath().string()
                                                                           : host.options().dataDir) + ")";
        return false;
    }
    settings = engine::Settings::Load(folder->Path());
    plainStore = engine::PlainStore::Open(*folder);
    secureStore = engine::SecureStore::Open(*folder, settings.StoreKeyBytes());
    if (!plainStore || !secureStore) {
        error = "the preference stores in " + folder->Path().string() + " cannot be opened";
        return false;
    }
    // Before anything reads the stores: the progress the player chose to import. It replaces
    // whatever they held, so damage found in them is no reason for a restore any more.
    const bool imported = ProgressImport::ApplyPending(*folder, *plainStore, *secureStore);
    backups = std::make_unique<engine::StoreBackups>(*folder, *plainStore, *secureStore, clock);
    if (!imported) OfferRestore(*this, host.options().headless);
    if (!plainStore || !secureStore) {
        error = "the preference stores in " + folder->Path().string() + " cannot be opened after the restore";
        return false;
    }
    analytics = std::make_unique<engine::FileAnalytics>(folder->File("analytics.jsonl"), settings.remoteConfig);
    engine::DesktopPlatformConfig platformConfig;
    platformConfig.packageName = settings.packageName;
    platformConfig.installedPackages = settings.installedPackages;
    platformConfig.networkReachable = settings.networkReachable;
    platform = std::make_unique<engine::DesktopPlatform>(platformConfig);

    // The two longest steps of start-up run beside the rest: decoding the atlas and
    // synthesizing the sounds (which the audio device takes at the end of its thread).
    host.renderer().PrefetchTexture(assets.AtlasPng().string());
    auto soundLoad = std::async(std::launch::async, [this, &host] {
        std::string soundError;
        auto data = Korvel::Client::Sound::SoundData::Load(assets.Sounds() / "SoundData.json", assets.Sounds(),
                                                            engine::Synth(), host.audio(), soundError);
        return std::pair{std::move(data), std::move(soundError)};
    });
    text = engine::TextEngine::Create();
    if (!text) {
        error = "the text engine cannot start";
        return false;
    }
    const GameFonts fonts = GameFonts::Load(*text, assets.npmModules);
    if (!fonts.Complete()) {
        error = "the Vazirmatn font is missing under " + assets.npmModules.string() + " (run scripts/setup.sh)";
        return false;
    }
    atlas = engine::SpriteAtlas::Load(host.renderer(), assets.AtlasPng().string(), assets.AtlasJson().string());
    if (!atlas) {
        error = "the picture atlas is missing in " + assets.baked.string() + " (build the project)";
        return false;
    }
    auto tables = LoadLanguageMainData(assets.Texts(), error);
    if (!tables) return false;
    tables->LoadFonts(*text, assets.Fonts());
    languages = std::make_shared<LanguageMainData>(std::move(*tables));
    if (!animations.LoadDirectory(assets.assets / "anim", error)) return false;
    auto [soundData, soundError] = soundLoad.get();
    if (!soundData) {
        error = std::move(soundError);
        return false;
    }
    sounds = std::make_shared<const Korvel::Client::Sound::SoundData>(std::move(*soundData));
    auto theme = UiTheme::Load(assets.Style(), error);
    if (!theme) return false;
    engine::ContentReader content(assets.Data());
    auto loadedConfig = Config::Load(content, *theme, atlas.get());
    WorldContent world = worldContent.get();
    if (!content.ok() || !world.reader.ok() || !loadedConfig || !world.currencies || !world.backdrops ||
        !world.campaign || !world.forge) {
        error = "the content in " + assets.Data().string() + " has problems:\n" + content.Report() +
                world.reader.Report();
        return false;
    }
    config = std::move(*loadedConfig);
    currencies = std::move(*world.currencies);
    backdrops = std::move(*world.backdrops);
    catalogue = std::move(world.catalogue);
    campaign = std::move(*world.campaign);
    forge = std::move(world.forge);
    // Numbers in the game's texts show as Persian digits.
    kit = std::make_unique<UiKit>(std::move(*theme), atlas.get(),
                                  UiKit::Fonts{fonts.regularPersianDigits, fonts.boldPersianDigits});
    return true;
}

void GameServices::Provide(engine::Scene& scene, engine::AppHost& host) {
    scene.SetService<engine::IRenderer>(&host.renderer());
    scene.SetService<engine::AudioBackend>(&host.audio());
    scene.SetService<engine::Input>(&host.input());
    scene.SetService<engine::AppHost>(&host);
    scene.SetService<engine::DataFolder>(&*folder);
    scene.SetService<engine::Settings>(&settings);
    scene.SetService<engine::PlainStore>(plainStore.get());
    scene.SetService<engine::SecureStore>(secureStore.get());
    scene.SetService<engine::StoreBackups>(backups.get());
    scene.SetService<engine::IAnalytics>(analytics.get());
    scene.SetService<engine::IDevicePlatform>(platform.get());
    scene.SetService<engine::IHaptics>(&haptics);
    scene.SetService<engine::TextEngine>(text.get());
    scene.SetService<engine::SpriteAtlas>(atlas.get());
    scene.SetService<UiKit>(kit.get());
    scene.SetService<engine::AnimationLibrary>(&animations);
    scene.SetService<engine::UiSystem>(&ui);
    scene.SetService<EquipmentCatalogue>(catalogue.get());
    scene.SetService<CampaignData>(&campaign);
}

namespace {

template <typename Store>
bool FlushStore(Store* store, engine::FlushFailureLog& failures, double now) {
    if (!store || !store->HasPendingChanges()) return store != nullptr;
    if (!store->Flush()) {
        failures.Failed(now, store->LastFlushError());
        return false;
    }
    failures.Succeeded();
    return true;
}

}  // namespace

void GameServices::KeepSave(bool force) {
    if (backups && !plainStore->HasPendingChanges() && !secureStore->HasPendingChanges()) backups->KeepSave(force);
}

bool GameServices::RestoreBackup(const engine::StoreBackups::Backup& backup, bool reopen) {
    if (!backups || !backups->KeepBeforeReplace()) {
        engine::Log::Error("Store: " + restoreReason + "; the backup " + backup.folder.string() +
                           " is not restored because the stores cannot be kept first");
        return false;
    }
    backups.reset();
    plainStore.reset();
    secureStore.reset();
    const bool restored = engine::StoreBackups::Restore(*folder, backup);
    if (restored)
        engine::Log::Warning("Store: " + restoreReason + "; restored the backup of " + backup.day + " (" +
                             backup.folder.filename().string() + "), the stores it replaced are kept in " +
                             engine::StoreBackups::FolderName);
    if (!reopen) return restored;
    plainStore = engine::PlainStore::Open(*folder);
    secureStore = engine::SecureStore::Open(*folder, settings.StoreKeyBytes());
    if (!plainStore || !secureStore) return false;
    backups = std::make_unique<engine::StoreBackups>(*folder, *plainStore, *secureStore, *clock);
    return restored;
}

bool GameServices::FlushStores() {
    // A backup copy still running reads both stores as the last save left them.
    const bool pending = (plainStore && plainStore->HasPendingChanges()) ||
                         (secureStore && secureStore->HasPendingChanges());
    if (backups && pending) backups->WaitForCopy();
    const bool plain = FlushStore(plainStore.get(), plainFailures, runSeconds);
    const bool secure = FlushStore(secureStore.get(), secureFailures, runSeconds);
    return plain && secure;
}
