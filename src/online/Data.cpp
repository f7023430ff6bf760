#include "online/Data.h"

#include <cmath>

#include "core/SpecialData.h"
#include "online/StringCompressor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"
#include "platform/numeric/BigDouble.h"
#include "platform/store/PlainStore.h"

namespace {

using engine::Json;

// The number a stored text holds, or the default (logged) when it holds none of that kind.
template <class T>
T NumberOr(const std::string& key, const std::string& text, T defaultValue) {
    T value{};
    if (engine::ParseNumber(text, value)) return value;
    engine::Log::Error("Data: " + key + " holds no number of the kind asked: " + text);
    return defaultValue;
}

// A member that is present must have the record's type; an absent one keeps its default.
template <class T>
bool ReadMember(const Json& object, std::string_view name, T& field) {
    const Json* member = engine::FindMember(object, name);
    return !member || engine::ReadValue(*member, field);
}

std::optional<std::vector<Data::StringClass>> ParsePairList(std::string_view text, std::string& error) {
    engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed) {
        error = "pair list: " + parsed.error;
        return std::nullopt;
    }
    if (!parsed.value->is_array()) {
        error = "pair list is not an array";
        return std::nullopt;
    }
    std::vector<Data::StringClass> pairs;
    pairs.reserve(parsed.value->size());
    for (const Json& element : *parsed.value) {
        Data::StringClass pair;
        const Json* key = engine::FindMember(element, "key");
        const Json* value = engine::FindMember(element, "value");
        if (!key || !value || !engine::ReadValue(*key, pair.key) || !engine::ReadValue(*value, pair.value)) {
            error = "pair list holds an entry that is not a key and a value text";
            return std::nullopt;
        }
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace

void Data::OnInstanceFound() { LoadLocal(true); }

void Data::Awake() {
    // Marked at once, not at Start: the game scene may replace this one before Start runs.
    scene().DontDestroyOnLoad(gameObject());
    scene().SetService<Korvel::ISaveBlob>(this);
}

// Reading the instance performs the start-up load when nobody has asked yet.
void Data::OnEnable() { instance(); }

void Data::OnDestroy() {
    if (scene().Service<Korvel::ISaveBlob>() == this) scene().SetService<Korvel::ISaveBlob>(nullptr);
}

engine::PlainStore* Data::Store() {
    engine::PlainStore* store = scene().Service<engine::PlainStore>();
    if (!store) engine::Log::Error("Data: no plain store; the save blob is neither read nor written");
    return store;
}

int32_t Data::Find(std::string_view _key) {
    for (index = 0; index < static_cast<int32_t>(Params.size()); ++index)
        if (Params[index].key == _key) return index;
    index = -1;
    return index;
}

void Data::SetString(const std::string& _key, const std::string& _Value) {
    if (Find(_key) < 0) {
        Params.push_back({_key, _Value});
        changed_ = true;
    } else if (Params[index].value != _Value) {
        Params[index].value = _Value;
        changed_ = true;
    }
}

void Data::SetInt(const std::string& _key, int _Value) { SetString(_key, engine::NumberText(_Value)); }

void Data::SetFloat(const std::string& _key, float _Value) { SetString(_key, engine::NumberText(_Value)); }

std::string Data::GetString(const std::string& _key, const std::string& _DefaultValue) {
    return Find(_key) >= 0 ? Params[index].value : _DefaultValue;
}

int Data::GetInt(const std::string& _key, int _DefaultValue) {
    return Find(_key) < 0 ? _DefaultValue : NumberOr(_key, Params[index].value, _DefaultValue);
}

float Data::GetFloat(const std::string& _key, float _DefaultValue) {
    return Find(_key) < 0 ? _DefaultValue : NumberOr(_key, Params[index].value, _DefaultValue);
}

std::string Data::PairListJson(const std::vector<StringClass>& pairs) {
    Json list = Json::array();
    for (const StringClass& pair : pairs) list.push_back(Json{{"key", pair.key}, {"value", pair.value}});
    // Invalid UTF-8 in a value becomes U+FFFD instead of failing the whole save.
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Data::DataServerJson(const DataServer& server) {
    const Json record{{"score", server.score}, {"gem", server.gem}, {"saveData", server.saveData}};
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Data::Decoded> Data::Decode(std::string_view blob, std::string& error) {
    engine::JsonParseResult parsed = engine::ParseJson(blob);
    if (!parsed) {
        error = "outer record: " + parsed.error;
        return std::nullopt;
    }
    Decoded decoded;
    const Json& record = *parsed.value;
    // A record without "saveData" (a misspelt member too) is damage, not an empty save: the
    // next save would overwrite the only copy of the progress.
    if (!record.is_object() || !engine::FindMember(record, "saveData") ||
        !ReadMember(record, "score", decoded.server.score) || !ReadMember(record, "gem", decoded.server.gem) ||
        !ReadMember(record, "saveData", decoded.server.saveData)) {
        error = "outer record is not {score, gem, saveData}";
        return std::nullopt;
    }
    if (decoded.server.saveData.empty()) return decoded;
    std::optional<std::string> text = StringCompressor::DecompressString(decoded.server.saveData, &error);
    if (!text) return std::nullopt;
    if (text->empty()) return decoded;
    if (*text == "{}") {
        decoded.pairs.emplace();
        return decoded;
    }
    decoded.pairs = ParsePairList(*text, error);
    if (!decoded.pairs) return std::nullopt;
    return decoded;
}

std::optional<Data::Decoded> Data::ReadStored(const engine::PlainStore* store, std::string& blob, std::string& error) {
    blob = store ? store->GetString(StoreKey) : std::string();
    // A blob is text: a number under its key (written by a tool, say) is damage, not a new save.
    if (store && store->HoldsInt(StoreKey)) {
        blob = engine::NumberText(store->GetInt(StoreKey));
        error = "it is the number " + blob + ", not a text";
        return std::nullopt;
    }
    if (blob.empty()) blob = DefaultBlob;
    return Decode(blob, error);
}

bool Data::StoredBlobReads(const engine::PlainStore& store, std::string& error) {
    std::string blob;
    return ReadStored(&store, blob, error).has_value();
}

void Data::LoadLocal(bool _LoadScene) {
    engine::PlainStore* store = Store();
    std::string blob, error;
    if (std::optional<Decoded> decoded = ReadStored(store, blob, error)) {
        if (decoded->pairs) Params = std::move(*decoded->pairs);
        changed_ = false;
    } else {
        // The next Save overwrites "Data"; the damaged text stays under a backup key. The
        // first damage is the one that held the real progress, so its backup is never
        // replaced: a later damage goes under the key for the latest one.
        Params.clear();
        const bool earlier = store && store->HasKey(BackupKey);
        const char* keptUnder = earlier ? LatestBackupKey : BackupKey;
        if (store) {  // always there: without a store the default blob is read
            store->SetString(keptUnder, blob);
            store->Flush();
        }
        engine::Log::Error("Data: the saved blob cannot be read (" + error + "); it is kept under \"" + keptUnder +
                           (earlier ? "\" (an earlier damaged blob stays under \"" + std::string(BackupKey) + "\")" : "\"") +
                           " and the game starts from defaults");
    }
    if (_LoadScene) LoadGameScene();
}

void Data::Save() {
    engine::Log::Info("---> Save Data");
    engine::PlainStore* store = Store();
    if (!store) return;
    DataServer server;
    server.saveData = StringCompressor::CompressString(PairListJson(Params));
    store->SetString(StoreKey, DataServerJson(server));
    changed_ = false;
}

void Data::LoadGameData(std::string_view _data) {
    std::string error;
    std::optional<Decoded> decoded = Decode(_data, error);
    if (!decoded) {
        engine::Log::Error("Data: LoadGameData cannot read the blob (" + error + "); nothing restored");
    } else {
        if (decoded->pairs) Params = std::move(*decoded->pairs);
        const BigDouble gem(static_cast<double>(decoded->server.gem));
        const std::string name = Korvel::SpecialData::CurrencyEnumName(Korvel::SpecialData::NameCurrency::Gem);
        SetString("currencyMantissa_" + name, engine::NumberText(gem.Mantissa()));
        SetString("currencyExponen_" + name, engine::NumberText(gem.Exponent()));
    }
    LoadGameScene();
}

void Data::LoadGameScene() {
    // The scene switch happens at the end of the frame; nothing here waits for it.
    scene().LoadSceneAsync(GameSceneName);
}
