#pragma once
#include <memory>
#include <optional>
#include <string>

#include "battle/campaign/CampaignData.h"
#include "battle/dungeon/DoungenContent.h"
#include "companions/CardContent.h"
#include "companions/PetContent.h"
#include "companions/PowerUpContent.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/craft/ForgeContent.h"
#include "battle/look/BattleBackdrop.h"
#include "frame/Config.h"
#include "frame/kit/UiKit.h"
#include "economy/currency/CurrencyData.h"
#include "economy/achievement/AchievementContent.h"
#include "economy/energy/EnergyContent.h"
#include "economy/mission/DailyMissionContent.h"
#include "economy/spiner/SpinerContent.h"
#include "platform/analytics/FileAnalytics.h"
#include "presentation/GameFonts.h"
#include "presentation/LanguageMainData.h"
#include "presentation/SoundData.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/AppOptions.h"
#include "platform/app/AssetPaths.h"
#include "platform/device/DesktopPlatform.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FlushFailureLog.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreBackups.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/UiSystem.h"
#include "upgrades/UpgradesContent.h"

namespace engine {
class AppHost;
class Scene;
}  // namespace engine

/// Everything the game's components reach as scene services, opened once for the run:
/// the data folder and its stores, the settings, the analytics and platform stand-ins,
/// the texts, pictures and UI. Members are declared in the order they depend on each
/// other, so they are released in reverse.
struct GameServices {
    std::optional<engine::DataFolder> folder;
    engine::Settings settings;
    std::unique_ptr<engine::PlainStore> plainStore;
    std::unique_ptr<engine::SecureStore> secureStore;
    /// The rotating backups of both stores; a scene service, so that whatever replaces the
    /// stores (an import) can keep them first (KeepBeforeReplace).
    std::unique_ptr<engine::StoreBackups> backups;
    /// A start in a window that found its stores damaged offers this backup to the player.
    std::optional<engine::StoreBackups::Backup> restoreOffer;
    std::string restoreReason;  // what was found damaged
    /// The player took the offer: it is restored once the program has closed its stores,
    /// before the game starts again.
    bool restoreAccepted = false;
    engine::AppHost* host = nullptr;
    const engine::IWallClock* clock = nullptr;  // dates the backups
    std::unique_ptr<engine::FileAnalytics> analytics;
    std::unique_ptr<engine::DesktopPlatform> platform;
    engine::LoggedHaptics haptics;
    engine::AssetPaths assets;
    std::unique_ptr<engine::TextEngine> text;
    std::unique_ptr<engine::SpriteAtlas> atlas;
    std::unique_ptr<UiKit> kit;
    engine::AnimationLibrary animations;
    /// Every sound rendered into the host's audio backend, shared with the SoundController.
    std::shared_ptr<const Korvel::Client::Sound::SoundData> sounds;
    /// Authored content (assets/data), checked whole at start. The campaign's soldiers
    /// point into the catalogue, declared first so that it is released last.
    Config config;
    Korvel::system::Currency::CurrencyData currencies;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    std::optional<ForgeContent> forge;
    std::optional<EnergyContent> energy;
    std::optional<DailyMissionContent> missions;
    std::optional<AchievementContent> achievements;
    std::optional<SpinerContent> spiner;
    CampaignData campaign;
    DoungenContent dungeons;
    UpgradesContent upgrades;
    std::vector<BattleBackdrop::Look> backdrops;
    std::optional<PowerUpContent> powers;
    std::optional<PetContent> pets;
    std::optional<CardContent> cards;
    /// The text tables, shared with the scene's LanguageController.
    std::shared_ptr<LanguageMainData> languages;
    engine::UiSystem ui;
    engine::RenderSystem world;

private:
    /// Opens both stores and joins them for their shared transaction; false when either
    /// cannot be opened.
    bool OpenStores();
    bool PrepareAll(const engine::AppOptions& options, std::string& error);
    // Prepared for Open, dropped once used.
    bool prepared_ = false;
    std::string prepareError_;
    GameFonts fonts_;
    std::optional<UiTheme> theme_;
    std::optional<engine::Image> atlasPicture_;
    std::optional<Korvel::Client::Sound::SoundData::Rendered> sounds_;
    bool contentOk_ = true;
    std::string contentReport_;

public:

    /// What needs no window or sound device: the data folder and stores (restoring a backup
    /// at once without a window when they are damaged), fonts, texts, animations, the style
    /// and content, and the atlas picture decoded and the sounds synthesized, ready for the
    /// host. May run on another thread while the host opens; false with `error` set when
    /// the game cannot start. `clock` dates the backups.
    bool Prepare(const engine::AppOptions& options, const engine::IWallClock& clock, std::string& error);
    /// Opens everything (preparing first unless done); false with `error` set when the game
    /// cannot start.
    bool Open(engine::AppHost& host, const engine::IWallClock& clock, std::string& error);
    /// Registers every service with the scene.
    void Provide(engine::Scene& scene, engine::AppHost& host);
    /// Seconds this run has been going (unscaled), the time of the flush reports.
    double runSeconds = 0;
    engine::FlushFailureLog flushFailures{"the stores"};

    /// Writes whatever the stores hold in memory, both in one transaction; true when both
    /// are on disk. Failures are reported through the failure log.
    bool FlushStores();
    /// The keep phase of a save: today's backup when due (`force`: always), once both
    /// stores are on disk.
    void KeepSave(bool force = false);
    /// Puts `backup` in place of the stores, keeping what they hold in the backups first;
    /// with `reopen` the stores are opened again on it, else they stay closed (at quit).
    bool RestoreBackup(const engine::StoreBackups::Backup& backup, bool reopen);
};
