#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ISaveBlob.h"
#include "core/SceneSingleton.h"

namespace engine {
class PlainStore;
}

/// The save blob: an ordered list of key/value texts with typed accessors, kept in memory
/// and written whole to the plain store under "Data" by Save. It survives scene loads and
/// is the bridge from the start-up scene to the game scene: its first use reads the blob
/// and then loads "GamePlay".
///
/// The plain store is the scene's engine::PlainStore service. A stored blob that cannot be
/// decoded is copied to BackupKey (and flushed) with an error logged, and the game starts
/// from an empty list, so the damaged text is never lost silently. BackupKey keeps the first
/// damage for good; a later one goes to LatestBackupKey.
///
/// One per scene (a second one removes itself, see SceneSingleton); once it is destroyed,
/// instance() reads none.
class Data : public Korvel::Helper::Singleton::SceneSingleton<Data, Korvel::Helper::Singleton::CreateWhenMissing>,
             public Korvel::ISaveBlob {
public:
    struct StringClass {
        std::string key;
        std::string value;
    };
    /// The outer record of the stored blob, members in this order.
    struct DataServer {
        int32_t score = 0;
        int32_t gem = 0;
        std::string saveData;  // the compressed pair list, or empty
    };
    static constexpr const char* TypeName = "Data";
    static constexpr const char* StoreKey = "Data";
    static constexpr const char* BackupKey = "DataDamaged";
    static constexpr const char* LatestBackupKey = "DataDamagedLatest";
    static constexpr const char* GameSceneName = "GamePlay";
    static constexpr const char* DefaultBlob = R"({"score":0,"saveData":""})";

    std::vector<StringClass> Params;
    int32_t index = -1;  // position found by the last lookup

    /// The single Data; the first access finds or creates it, reads the blob and starts
    /// loading the game scene.
    static Data* instance() { return Instance(); }

    void SetString(const std::string& _key, const std::string& _Value) override;
    void SetInt(const std::string& _key, int _Value) override;
    void SetFloat(const std::string& _key, float _Value) override;
    /// The stored value, or the default when the key is absent (nothing is written). A
    /// numeric read of a text that is no number logs an error and gives the default.
    std::string GetString(const std::string& _key, const std::string& _DefaultValue) override;
    int GetInt(const std::string& _key, int _DefaultValue) override;
    float GetFloat(const std::string& _key, float _DefaultValue) override;
    /// Position of the first pair with that key (ordinal comparison), or -1.
    int32_t Find(std::string_view _key);

    /// Reads the blob from the plain store; then, if asked, starts loading the game scene.
    void LoadLocal(bool _LoadScene);
    /// Whether the blob in `store` reads (an absent one does); `error` says why not.
    static bool StoredBlobReads(const engine::PlainStore& store, std::string& error);
    /// Logs "---> Save Data" and stores the blob (score and gem 0) in the plain store's
    /// memory; the store's own flush takes it to disk. Every build stores (there is no web
    /// build, which would keep the blob in its host instead).
    void Save() override;
    bool HasChanges() const override { return changed_; }
    /// For an embedding host that keeps the blob itself: restores the pairs of a whole
    /// outer blob, sets the Gem balance from its "gem" and loads the game scene. A blob
    /// that cannot be decoded is logged and changes nothing.
    void LoadGameData(std::string_view _data);

    /// The stored text of a pair list and of an outer record, as Save writes them.
    static std::string PairListJson(const std::vector<StringClass>& pairs);
    static std::string DataServerJson(const DataServer& server);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The pairs of an outer blob: nullopt inside when the blob holds no pair list (Params
    /// stay as they are); nullopt outside, with the reason, when it cannot be decoded.
    struct Decoded {
        DataServer server;
        std::optional<std::vector<StringClass>> pairs;
    };
    static std::optional<Decoded> Decode(std::string_view blob, std::string& error);

private:
    bool changed_ = false;  // a value set or replaced since the last Save
    // The blob in the store as found (`blob`: its text, or a number's) and its decoding.
    static std::optional<Decoded> ReadStored(const engine::PlainStore* store, std::string& blob, std::string& error);
    // The first access: the desktop build is a device build, so read the blob, then load the game.
    void OnInstanceFound() override;
    engine::PlainStore* Store();
    void LoadGameScene();
};
