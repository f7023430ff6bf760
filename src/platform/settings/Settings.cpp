#include "platform/settings/Settings.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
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

// Replaces `file` whole or not at all: the text goes to a side file that is synced and then
// renamed over it. Mode 0600: the file holds the store key.
bool WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Settings: cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        Log::Error("Settings: cannot write " + file.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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

}  // namespace

Settings Settings::Load(const std::filesystem::path& folder) {
    Settings settings;
    if (sodium_init() < 0) {
        Log::Error("Settings: libsodium failed to start");
        return settings;
    }
    const std::filesystem::path file = folder / FileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        settings.storeKey = NewKeyText();
        Json json = Json::object();
        settings.ForEachField([&](const char* name, const auto& field) { json[name] = field; });
        if (!WriteOwnerOnly(file, json.dump(2) + "\n"))
            settings.storeKey = SessionKey("the new store key could not be saved");
        return settings;
    }

    std::string readError;
    const auto text = ReadTextFile(file, MaxReadBytes, readError);
    if (!text) {
        settings.storeKey = SessionKey(readError);
        return settings;
    }
    JsonParseResult parsed = ParseJson(*text, {.maxBytes = 1u << 20, .maxDepth = 16});
    if (!parsed || !parsed.value->is_object()) {
        Log::Error("Settings: " + file.string() + " is damaged (" +
                   (parsed ? std::string("not a JSON object") : parsed.error) +
                   "); using the defaults and leaving the file as it is");
        const auto key = SalvageKey(*text);
        settings.storeKey = key ? *key : SessionKey("no store key could be recovered from it");
        return settings;
    }

    Json& json = *parsed.value;
    settings.ForEachField([&](const char* name, auto& field) { ReadField(json, name, field); });
    if (FindMember(json, "storeKey") == nullptr) {
        settings.storeKey = NewKeyText();
        json["storeKey"] = settings.storeKey;
        if (!WriteOwnerOnly(file, json.dump(2) + "\n"))
            settings.storeKey = SessionKey("the new store key could not be saved");
    } else if (!IsKeyText(settings.storeKey)) {
        settings.storeKey =
            SessionKey("storeKey in " + file.string() + " is not 64 hex digits; the file is left as it is");
    } else {
        RestrictMode(file);
    }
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
