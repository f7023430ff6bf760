#include "game/GameServices.h"

#include <future>
#include <utility>

#include "platform/app/AppHost.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

bool GameServices::Open(engine::AppHost& host, std::string& error) {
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
    analytics = std::make_unique<engine::FileAnalytics>(folder->File("analytics.jsonl"), settings.remoteConfig);
    engine::DesktopPlatformConfig platformConfig;
    platformConfig.packageName = settings.packageName;
    platformConfig.installedPackages = settings.installedPackages;
    platformConfig.networkReachable = settings.networkReachable;
    platform = std::make_unique<engine::DesktopPlatform>(platformConfig);

    assets = engine::AssetPaths::FromBuild();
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
    const engine::VazirmatnFonts fonts = text->LoadVazirmatn(assets.npmModules);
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
    // Every content file is read and checked here, each once: a broken file refuses the
    // start with every problem listed, instead of surfacing when it is first played.
    engine::ContentReader content(assets.Data());
    auto loadedConfig = Config::Load(content, *theme, atlas.get());
    auto loadedCurrencies = Korvel::system::Currency::CurrencyData::Load(content);
    auto loadedBackdrops = BattleBackdrop::Load(content);
    catalogue = EquipmentCatalogue::Load(content);
    std::optional<CampaignData> loadedCampaign;
    if (catalogue) loadedCampaign = CampaignData::Load(content, *catalogue);
    if (catalogue) forge = ForgeContent::Load(content, *catalogue);
    if (!content.ok() || !loadedConfig || !loadedCurrencies || !loadedBackdrops || !loadedCampaign || !forge) {
        error = "the content in " + assets.Data().string() + " has problems:\n" + content.Report();
        return false;
    }
    config = std::move(*loadedConfig);
    currencies = std::move(*loadedCurrencies);
    campaign = std::move(*loadedCampaign);
    backdrops = std::move(*loadedBackdrops);
    // Numbers in the game's texts show as Persian digits.
    kit = std::make_unique<UiKit>(std::move(*theme), atlas.get(),
                                  UiKit::Fonts{fonts.regularPersianDigits, fonts.boldPersianDigits});
    return true;
}

void GameServices::Provide(engine::Scene& scene, engine::AppHost& host) {
    scene.SetService<engine::IRenderer>(&host.renderer());
    scene.SetService<engine::AudioBackend>(&host.audio());
    scene.SetService<engine::Input>(&host.input());
    scene.SetService<engine::Settings>(&settings);
    scene.SetService<engine::PlainStore>(plainStore.get());
    scene.SetService<engine::SecureStore>(secureStore.get());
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

void GameServices::FlushStores() {
    if (plainStore && plainStore->HasPendingChanges() && !plainStore->Flush())
        engine::Log::Error("The plain store could not be written");
    if (secureStore && secureStore->HasPendingChanges() && !secureStore->Flush())
        engine::Log::Error("The secure store could not be written");
}
