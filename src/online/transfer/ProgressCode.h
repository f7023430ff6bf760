#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

/// The whole progress of one device: every value of the plain store (the save blob among
/// them) and every value of the secure store, by key.
struct ProgressValues {
    std::vector<std::pair<std::string, engine::PlainStore::Value>> plain;
    std::vector<std::pair<std::string, engine::SecureStore::Value>> secure;
    bool operator==(const ProgressValues&) const = default;
};

/// The progress as one text a player can carry to another device: "FORGE1:" then Base64 of
/// salt (16 bytes), nonce (24), the sealed payload and a CRC-32 of everything before it.
///
/// The payload (the values, zlib-compressed behind their length) is sealed with
/// XChaCha20-Poly1305 under a key hashed from the code's random salt and a constant of the
/// game, with the "FORGE1:" prefix as associated data. The importing device has its own
/// store key, so the secure values travel sealed under the code's key instead.
///
/// What it guards against: a code cut short, mistyped or edited (a changed digit, a value
/// edited after decoding the Base64) never loads; a foreign text or a newer format is told
/// apart from damage. What it does not: the constant ships inside every copy of the game, so
/// whoever reads it out can open a code and seal an edited one. It stops accidents and
/// casual edits, not a determined cheat, and a code is not secret from whoever holds it.
class ProgressCode {
public:
    static constexpr std::string_view Magic = "FORGE";
    static constexpr int Version = 1;
    /// Larger texts or payloads are refused before they are decoded or inflated.
    static constexpr size_t MaxTextBytes = 48u << 20;
    static constexpr size_t MaxPayloadBytes = 64u << 20;

    enum class Refusal {
        None,
        Empty,     ///< no text at all
        Foreign,   ///< not a progress code of this game
        Newer,     ///< a format this version does not know yet
        Damaged,   ///< cut short, mistyped or otherwise unreadable
        Tampered,  ///< the checksum holds but the seal does not: edited
    };
    struct Result {
        std::optional<ProgressValues> values;  ///< set exactly when refusal is None
        Refusal refusal = Refusal::None;
        std::string reason;  ///< for the log
    };

    static std::string Encode(const ProgressValues& values);
    /// White space anywhere in the text (line breaks of a messenger) is ignored.
    static Result Decode(std::string_view text);

    /// The payload bytes of `values` (before compression), and the code that seals any
    /// payload: Encode is Seal(Payload(values)); tests seal payloads Encode never makes.
    static std::string Payload(const ProgressValues& values);
    static std::string Seal(std::string_view payload);
};
