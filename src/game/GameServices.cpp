/*
 * Loads, owns and hands out everything the game runs on: stores, backups, content, texts, fonts,
 * sounds, the atlas and the UI kit. Prepare does the work that needs no host and may run on
 * another thread; Open then finishes what needs the renderer, the audio device or the atlas, and
 * Provide publishes the results to the scene. Errors met in Prepare are kept and reported by Open.
 * While the game runs, FlushStores writes both stores together and KeepSave copies them to the
 * backups, while RestoreBackup swaps them for an older copy.
 */
#include "game/GameServices.h"

#include <future>
#include <utility>

#include "online/Data.h"
#include "online/transfer/ProgressImport.h"
#include "platform/app/AppHost.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/store/StorePair.h"

namespace {

// What a start found damaged in the stores, or empty.
std::string FoundDamage(const engine::PlainStore& plain, const engine::SecureStore& secure) {
    // The first damage found gives the reason. The save blob is tried last, as it is read out of
    // the plain store, which may open well and still hold a blob that does not parse.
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
    // Reopening is asked for because the start goes on with these stores at once.
    if (headless)
        services.RestoreBackup(*backup, true);
    else  // kept out of the rotation while the damaged stores are played
        services.restoreOffer = engine::StoreBackups::Pin(*backup);
}

// The content that needs neither the renderer nor the style, each file read once.
struct WorldContent {
    // The reader travels with the results, so the caller can still ask it for the problems met
    // while loading.
    explicit WorldContent(const std::filesystem::path& data) : reader(data) {}
    engine::ContentReader reader;
    std::optional<Korvel::system::Currency::CurrencyData> currencies;
    std::optional<std::vector<BattleBackdrop::Look>> backdrops;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    std::optional<CampaignData> campaign;
    std::optional<ForgeContent> forge;
    std::optional<DoungenContent> dungeons;
    std::optional<UpgradesContent> upgrades;
    std::optional<PowerUpContent> powers;
    std::optional<PetContent> pets;
    std::optional<CardContent> cards;
    std::optional<EnergyContent> energy;
    std::optional<DailyMissionContent> missions;
    std::optional<AchievementContent> achievements;
    std::optional<SpinerContent> spiner;
};

// Runs on its own thread and touches nothing but its own result. The order follows the
// dependencies: the campaign, the forge and the dungeons are read against the catalogue, and the
// dungeons also against the names of the backdrops.
WorldContent ReadWorldContent(const std::filesystem::path& data) {
    WorldContent content(data);
    content.currencies = Korvel::system::Currency::CurrencyData::Load(content.reader);
    content.backdrops = BattleBackdrop::Load(content.reader);
    content.catalogue = EquipmentCatalogue::Load(content.reader);
    content.campaign = CampaignData::Load(content.reader, content.catalogue.get());
    // Forge content needs a catalogue by reference. Without one it stays empty, which later counts
    // as a content problem.
    if (content.catalogue) content.forge = ForgeContent::Load(content.reader, *content.catalogue);
    std::vector<std::string> backdropNames;
    if (content.backdrops)
        for (const BattleBackdrop::Look& look : *content.backdrops) backdropNames.push_back(look.name);
    content.dungeons = DoungenContent::Load(content.reader, content.catalogue.get(), backdropNames);
    content.upgrades = UpgradesContent::Load(content.reader);
    content.powers = PowerUpContent::Load(content.reader);
    content.pets = PetContent::Load(content.reader);
    content.cards = CardContent::Load(content.reader);
    content.energy = EnergyContent::Load(content.reader);
    content.missions = DailyMissionContent::Load(content.reader);
    content.achievements = AchievementContent::Load(content.reader);
    content.spiner = SpinerContent::Load(content.reader);
    return content;
}

}  // namespace

// Marks the services as prepared before the work starts, so after a failure Open reports the kept
// error instead of doing everything again. The clock is kept by pointer and must outlive the
// services.
bool GameServices::Prepare(const engine::AppOptions& options, const engine::IWallClock& clock, std::string& error) {
    prepared_ = true;
    this->clock = &clock;
    if (PrepareAll(options, error)) return true;
    prepareError_ = error;
    return false;
}

// Returns false for what stops the start at once, such as the folder, stores, fonts or texts.
// Broken content returns true with `contentOk_` cleared, so that Open can list it together with
// the config's problems.
bool GameServices::PrepareAll(const engine::AppOptions& options, std::string& error) {
    // Set before any thread starts, because the sound task reads it through `this` and the other
    // tasks take their paths from it.
    assets = engine::AssetPaths::FromBuild();
    // The longest pieces run beside the rest (or at their wait below when no thread can be
    // had; an early return waits for them): decoding the atlas, synthesizing the sounds and
    // reading the content. Every content file is read and checked at start, each once, so
    // that a broken one refuses the start with every problem listed instead of surfacing
    // when first played.
    std::future<WorldContent> worldContent =
        std::async(std::launch::async | std::launch::deferred, ReadWorldContent, assets.Data());
    // A host that keeps no pictures reads only the atlas's size, when it loads it.
    std::future<std::optional<engine::Image>> picture;
    if (engine::AppHost::DrawsPixels(options))
        picture = std::async(std::launch::async | std::launch::deferred,
                             [png = assets.AtlasPng().string()] { return engine::Image::LoadPng(png); });
    // The error text is local to the task and comes back in the pair; writing to `error` from here
    // would race with the steps below, which use it on their own thread.
    auto soundLoad = std::async(std::launch::async | std::launch::deferred, [this] {
        std::string soundError;
        auto rendered = Korvel::Client::Sound::SoundData::Render(assets.Sounds() / "SoundData.json", assets.Sounds(),
                                                                 engine::Synth(), soundError);
        return std::pair{std::move(rendered), std::move(soundError)};
    });
    folder = engine::DataFolder::Open(options.dataDir);
    if (!folder) {
        error = "no writable data folder (" + (options.dataDir.empty() ? engine::DataFolder::DefaultPath().string()
                                                                      : options.dataDir) + ")";
        return false;
    }
    // The settings come before the stores, since opening the secure store takes its key bytes from
    // them.
    settings = engine::Settings::Load(folder->Path());
    if (!OpenStores()) {
        error = "the preference stores in " + folder->Path().string() + " cannot be opened";
        return false;
    }
    // Before anything reads the stores: the progress the player chose to import. It replaces
    // whatever they held, so damage found in them is no reason for a restore any more.
    const bool imported = ProgressImport::ApplyPending(*folder, *plainStore, *secureStore);
    // Built on references to the open stores, so it has to be replaced whenever they are;
    // RestoreBackup does this.
    backups = std::make_unique<engine::StoreBackups>(*folder, *plainStore, *secureStore, *clock);
    if (!imported) OfferRestore(*this, options.headless);
    // A headless restore closes the stores and opens them again. If that second opening fails, one
    // of them can be null here, and everything after this point relies on both.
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

    text = engine::TextEngine::Create();
    if (!text) {
        error = "the text engine cannot start";
        return false;
    }
    fonts_ = GameFonts::Load(*text, assets.npmModules);
    if (!fonts_.Complete()) {
        error = "the Vazirmatn font is missing under " + assets.npmModules.string() + " (run scripts/setup.sh)";
        return false;
    }
    auto tables = LoadLanguageMainData(assets.Texts(), error);
    if (!tables) return false;
    tables->LoadFonts(*text, assets.Fonts());
    languages = std::make_shared<LanguageMainData>(std::move(*tables));
    if (!animations.LoadDirectory(assets.assets / "anim", error)) return false;
    theme_ = UiTheme::Load(assets.Style(), error);
    if (!theme_) return false;
    // Waits for the sound task. The rendered sounds stay in `sounds_` until Open has an audio
    // device to register them with.
    auto [sounds, soundError] = soundLoad.get();
    if (!sounds) {
        error = std::move(soundError);
        return false;
    }
    sounds_ = std::move(sounds);
    // The future is valid only if the host draws pixels. Otherwise no picture was asked for, and
    // an empty `atlasPicture_` makes Open load the atlas by its path.
    if (picture.valid()) {
        atlasPicture_ = picture.get();
        if (!atlasPicture_) {
            error = "the picture atlas is missing in " + assets.baked.string() + " (build the project)";
            return false;
        }
    }
    WorldContent world = worldContent.get();
    contentReport_ = world.reader.Report();
    // The catalogue needs no test of its own: the forge content is loaded only when there is a
    // catalogue, so a present forge implies it.
    if (!world.reader.ok() || !world.currencies || !world.backdrops || !world.campaign || !world.forge ||
        !world.energy || !world.missions || !world.achievements || !world.spiner || !world.powers || !world.pets ||
        !world.cards || !world.dungeons || !world.upgrades) {
        // None of the content is moved into the members in this case. They stay as they were, and
        // Open refuses before anyone reads them.
        contentOk_ = false;
        return true;  // reported with the rest of the content at Open
    }
    currencies = std::move(*world.currencies);
    backdrops = std::move(*world.backdrops);
    catalogue = std::move(world.catalogue);
    campaign = std::move(*world.campaign);
    forge = std::move(world.forge);
    dungeons = std::move(*world.dungeons);
    upgrades = std::move(*world.upgrades);
    powers = std::move(world.powers);
    pets = std::move(world.pets);
    cards = std::move(world.cards);
    energy = std::move(world.energy);
    missions = std::move(world.missions);
    achievements = std::move(world.achievements);
    spiner = std::move(world.spiner);
    return true;
}

// Finishes the start on a given host. Services that come prepared skip straight to the host's
// part; fresh ones, as after a restart, run Prepare here first, one after the other on the calling
// thread.
bool GameServices::Open(engine::AppHost& host, const engine::IWallClock& clock, std::string& error) {
    this->host = &host;
    if (!prepared_ && !Prepare(host.options(), clock, error)) return false;
    if (!prepareError_.empty()) {
        error = prepareError_;
        return false;
    }
    atlas = atlasPicture_ ? engine::SpriteAtlas::Load(host.renderer(), *atlasPicture_, assets.AtlasJson().string())
                          : engine::SpriteAtlas::Load(host.renderer(), assets.AtlasPng().string(),
                                                      assets.AtlasJson().string());
    // The decoded pixels are needed only for the load above, so their memory is given back now.
    atlasPicture_.reset();
    if (!atlas) {
        error = "the picture atlas is missing in " + assets.baked.string() + " (build the project)";
        return false;
    }
    // Registering consumes the rendered sounds, so the holder is cleared whether or not it
    // succeeds. The result is shared, as the scene's sound controller receives it too.
    auto soundData = Korvel::Client::Sound::SoundData::Register(std::move(*sounds_), host.audio(), error);
    sounds_.reset();
    if (!soundData) return false;
    sounds = std::make_shared<const Korvel::Client::Sound::SoundData>(std::move(*soundData));
    // A second reader, because the config needs the theme and the atlas, which the content thread
    // does not have.
    engine::ContentReader content(assets.Data());
    auto loadedConfig = Config::Load(content, *theme_, atlas.get());
    // Three ways to fail are joined here: a problem in the config file, a problem noted during
    // Prepare, or no config at all. The message carries both readers' reports, so the player or
    // developer sees the whole list in one go.
    if (!content.ok() || !contentOk_ || !loadedConfig) {
        error = "the content in " + assets.Data().string() + " has problems:\n" + content.Report() + contentReport_;
        return false;
    }
    config = std::move(*loadedConfig);
    // Numbers in the game's texts show as Persian digits.
    kit = std::make_unique<UiKit>(std::move(*theme_), atlas.get(),
                                  UiKit::Fonts{fonts_.regularPersianDigits, fonts_.boldPersianDigits});
    // The kit has taken the theme's contents, so from here on the style is read through the kit.
    theme_.reset();
    return true;
}

// The scene gets plain pointers while the services and the host keep ownership, so both must
// outlive the scene's use of them. Members such as the settings or the campaign are passed by
// address, which means this object must not be moved afterwards.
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

// Opens both stores or reports failure, in which case one of them may still be open. Joining them
// comes last since it needs the pair. It is called at the start and again after a restore that
// goes on playing.
bool GameServices::OpenStores() {
    plainStore = engine::PlainStore::Open(*folder);
    secureStore = engine::SecureStore::Open(*folder, settings.StoreKeyBytes());
    if (!plainStore || !secureStore) return false;
    engine::StorePair::Join(*plainStore, *secureStore);
    return true;
}

// Backs up only what is fully written: with changes pending in either store, the files would not
// match the game's state, so nothing is copied. Call it after a successful FlushStores. `force` is
// passed on to the backups; the program sets it on quitting.
void GameServices::KeepSave(bool force) {
    if (backups && !plainStore->HasPendingChanges() && !secureStore->HasPendingChanges()) backups->KeepSave(force);
}

// Replaces the stores with a backup, but only after the present ones have been kept aside; if that
// fails, nothing is closed or changed. With `reopen` false the stores stay closed, which suits the
// end of the program. The result tells whether the backup was put in place.
bool GameServices::RestoreBackup(const engine::StoreBackups::Backup& backup, bool reopen) {
    if (!backups || !backups->KeepBeforeReplace()) {
        engine::Log::Error("Store: " + restoreReason + "; the backup " + backup.folder.string() +
                           " is not restored because the stores cannot be kept first");
        return false;
    }
    // The backups refer to both stores and so go first. Both stores must be closed before their
    // files are replaced, or an open store could still write its old contents over the restored
    // ones.
    backups.reset();
    plainStore.reset();
    secureStore.reset();
    const bool restored = engine::StoreBackups::Restore(*folder, backup);
    if (restored)
        engine::Log::Warning("Store: " + restoreReason + "; restored the backup of " + backup.day + " (" +
                             backup.folder.filename().string() + "), the stores it replaced are kept in " +
                             engine::StoreBackups::FolderName);
    if (!reopen) return restored;
    // The stores are opened again even if the restore failed, so that play can go on with whatever
    // the folder holds; the return value below still reports that failure.
    if (!OpenStores()) return false;
    backups = std::make_unique<engine::StoreBackups>(*folder, *plainStore, *secureStore, *clock);
    return restored;
}

// True means nothing is left to write, including when there was nothing to begin with; the
// program's quit takes it as leave to make the last backup. False means there are no open stores
// or the write failed.
bool GameServices::FlushStores() {
    if (!plainStore || !secureStore) return false;
    if (!plainStore->HasPendingChanges() && !secureStore->HasPendingChanges()) return true;
    // A backup copy still running reads both stores as the last save left them.
    if (backups) backups->WaitForCopy();
    std::string error;
    // Both stores are written in one call as a pair, so that the two files belong to the same
    // save.
    if (!engine::StorePair::Flush(*plainStore, *secureStore, error)) {
        // A failure is recorded with the run's time, and the next flush tries again as long as
        // changes are pending.
        flushFailures.Failed(runSeconds, error);
        return false;
    }
    flushFailures.Succeeded();
    return true;
}
