#include "platform/settings/Settings.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cctype>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace engine {
namespace {

constexpr size_t KeyHexDigits = 64;
// Far above any real settings file, which must parse within 1 MiB; read a bloated one all
// the same, so that its store key can still be salvaged.
constexpr std::uintmax_t MaxReadBytes = 16u << 20;

bool IsKeyText(std::string_view text) {
    if (text.size() != KeyHexDigits) return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewKeyText() {
    unsigned char key[32];
    randombytes_buf(key, sizeof key);
    char hex[KeyHexDigits + 1];
    sodium_bin2hex(hex, sizeof hex, key, sizeof key);
    sodium_memzero(key, sizeof key);
    return hex;
}

// The store key inside a file that does not parse: the text after "storeKey", its colon and
// its opening quote, when that is 64 hex digits. Losing the key would hide every secure
// value, so a stray comma elsewhere must not cost it.
std::optional<std::string> SalvageKey(const std::string& text) {
    for (size_t at = text.find("\"storeKey\""); at != std::string::npos;
         at = text.find("\"storeKey\"", at + 1)) {
        size_t pos = at + 10;
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size() || text[pos++] != ':') continue;
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size() || text[pos++] != '"') continue;
        const std::string candidate = text.substr(pos, KeyHexDigits);
        if (IsKeyText(candidate) && pos + KeyHexDigits < text.size() && text[pos + KeyHexDigits] == '"')
            return candidate;
    }
    return std::nullopt;
}

// Mode 0600: the file holds the store key.
bool WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    if (WriteTextFileAtomically(file, text, error)) return true;
    Log::Error("Settings: cannot write " + error);
    return false;
}

// A file that carries the key should not be readable by others.
void RestrictMode(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0 && ::chmod(file.c_str(), 0600) == 0)
        Log::Warning("Settings: " + file.string() + " was readable by others; now owner-only");
}

std::string SessionKey(const std::string& why) {
    Log::Error("Settings: " + why +
               "; using a store key for this run only (values saved under the old key stay in their file)");
    return NewKeyText();
}

// The second copy of the store key, in a file of its own beside the stores: one lost or
// damaged settings file must not hide every secure value.
constexpr const char* KeyCopyName = "store.key";

std::optional<std::string> ReadKeyCopy(const std::filesystem::path& folder) {
    std::string error;
    const auto text = ReadTextFile(folder / KeyCopyName, 1024, error);
    if (!text) return std::nullopt;
    std::string key = *text;
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    if (IsKeyText(key)) return key;
    Log::Error("Settings: " + (folder / KeyCopyName).string() + " holds no store key; it is ignored");
    return std::nullopt;
}

// Keeps a damaged settings file beside the one that replaces it, under a free name.
std::string KeepAside(const std::filesystem::path& file) {
    std::error_code error;
    std::string target = file.string() + ".damaged";
    for (int n = 2; std::filesystem::exists(target, error); ++n) target = file.string() + ".damaged-" + std::to_string(n);
    std::filesystem::copy_file(file, target, error);
    if (!error) ::chmod(target.c_str(), 0600);
    return error ? std::string("could not be kept: ") + error.message() : "is kept as " + target;
}

// The key to use when settings.json gives none: the copy, else a new one.
std::string KeyWithoutSettings(const std::optional<std::string>& copy) { return copy ? *copy : NewKeyText(); }

}  // namespace

Settings Settings::Load(const std::filesystem::path& folder) {
    Settings settings;
    if (sodium_init() < 0) {
        Log::Error("Settings: libsodium failed to start");
        return settings;
    }
    const std::filesystem::path file = folder / FileName;
    const std::optional<std::string> copy = ReadKeyCopy(folder);
    // Writes the defaults (or `json`) with the chosen key, and keeps the key's copy in step.
    const auto save = [&](Json json) {
        json["storeKey"] = settings.storeKey;
        if (!WriteOwnerOnly(file, json.dump(2) + "\n"))
            settings.storeKey = copy ? *copy : SessionKey("the new store key could not be saved");
    };
    const auto defaults = [&] {
        Json json = Json::object();
        settings.ForEachField([&](const char* name, const auto& field) { json[name] = field; });
        return json;
    };
    const auto keepCopy = [&] {
        if (IsKeyText(settings.storeKey) && copy != settings.storeKey &&
            !WriteOwnerOnly(folder / KeyCopyName, settings.storeKey + "\n"))
            Log::Error("Settings: the copy of the store key could not be written beside the stores");
    };

    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        settings.storeKey = KeyWithoutSettings(copy);
        if (copy) Log::Error("Settings: " + file.string() + " was missing; it is made again from the defaults "
                             "with the store key kept in " + KeyCopyName);
        save(defaults());
        keepCopy();
        return settings;
    }

    std::string readError;
    const auto text = ReadTextFile(file, MaxReadBytes, readError);
    if (!text) {
        // Unreadable, not damaged: nothing is written over it.
        settings.storeKey = copy ? *copy : SessionKey(readError);
        if (copy) Log::Error("Settings: " + readError + "; using the defaults and the store key kept in " + KeyCopyName);
        return settings;
    }
    JsonParseResult parsed = ParseJson(*text, {.maxBytes = 1u << 20, .maxDepth = 16});
    if (!parsed || !parsed.value->is_object()) {
        const auto salvaged = SalvageKey(*text);
        settings.storeKey = salvaged ? *salvaged : KeyWithoutSettings(copy);
        const char* keySource = salvaged ? "the store key found in it" : copy ? "the store key kept in store.key"
                                                                                : "a new store key (no copy of the old one was found)";
        Log::Error("Settings: " + file.string() + " is damaged (" +
                   (parsed ? std::string("not a JSON object") : parsed.error) + "); it " + KeepAside(file) +
                   " and is made again from the defaults with " + keySource);
        save(defaults());
        keepCopy();
        return settings;
    }

    Json& json = *parsed.value;
    settings.ForEachField([&](const char* name, auto& field) {
        // A member of the wrong type (a text where a number belongs, say) keeps the default,
        // said once; the store key has its own checks below.
        if (!ReadField(json, name, field) && FindMember(json, name) && std::string_view(name) != "storeKey")
            Log::Error("Settings: " + std::string(name) + " in " + file.string() +
                       " is not of its type; the default is used");
    });
    if (FindMember(json, "storeKey") == nullptr) {
        settings.storeKey = KeyWithoutSettings(copy);
        if (copy) Log::Error("Settings: " + file.string() + " had no storeKey; the one kept in " + KeyCopyName + " is put back");
        save(json);
    } else if (!IsKeyText(settings.storeKey) || (copy && *copy != settings.storeKey)) {
        // The copy is written only by this code, the file may be edited by hand: the copy wins.
        const bool usable = IsKeyText(settings.storeKey);
        settings.storeKey = KeyWithoutSettings(copy);
        Log::Error("Settings: storeKey in " + file.string() +
                   (usable ? " differs from the one kept in " + std::string(KeyCopyName) : std::string(" is not 64 hex digits")) +
                   "; the file " + KeepAside(file) + " and its storeKey is set to " +
                   (copy ? "the kept one" : "a new one (no copy of the old one was found)"));
        save(json);
    } else {
        RestrictMode(file);
    }
    keepCopy();
    return settings;
}

std::array<std::uint8_t, 32> Settings::StoreKeyBytes() const {
    std::array<std::uint8_t, 32> key{};
    size_t length = 0;
    if (!IsKeyText(storeKey) ||
        sodium_hex2bin(key.data(), key.size(), storeKey.data(), storeKey.size(), nullptr, &length, nullptr) !=
            0 ||
        length != key.size())
        Log::Error("Settings: the store key is not set; call Settings::Load first");
    return key;
}

}  // namespace engine
