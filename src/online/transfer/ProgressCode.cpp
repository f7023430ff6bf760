/*
 * Turns the two value lists into one text and back. Encoding writes the values as bytes, deflates
 * them behind their length, encrypts the result under a key made from a fresh salt, adds a
 * checksum and puts the Base64 of it all after the prefix. Decoding undoes these steps in reverse
 * order and stops at the first that fails, with a kind of refusal and a reason. Payload and
 * ParsePayload describe the same byte format, as do Seal and Decode, so a change to one needs the
 * matching change to the other.
 */
#include "online/transfer/ProgressCode.h"

#include <sodium.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "online/Base64.h"

namespace {

constexpr size_t SaltBytes = 16;
constexpr size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t MacBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t CrcBytes = 4;
// Not a secret: every copy of the game holds it (see the class comment). It binds a code's
// key to this game, so the salt alone does not give it.
constexpr unsigned char AppConstant[] = "forge progress code; salt-keyed";
static_assert(sizeof AppConstant - 1 >= crypto_generichash_KEYBYTES_MIN);

using Refusal = ProgressCode::Refusal;

std::string PrefixText(int version) { return std::string(ProgressCode::Magic) + std::to_string(version) + ":"; }

// Lowest byte first, whatever order the machine uses: 258 becomes the bytes 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint32_t GetU32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the payload format back; every length is checked against what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        v = GetU32(reinterpret_cast<const unsigned char*>(bytes_.data() + at_));
        at_ += 4;
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (at_ >= bytes_.size()) return false;
        v = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t low = 0, high = 0;
        if (!U32(low) || !U32(high)) return false;
        v = std::uint64_t{high} << 32 | low;
        return true;
    }
    bool Text(std::string& out) {
        std::uint32_t size = 0;
        if (!U32(size) || bytes_.size() - at_ < size) return false;
        out.assign(bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    // The smallest entry is a bool with an empty key: four bytes of key length, one of type, one
    // of flag. With 60 bytes left a count of 10 passes and 11 fails, which also bounds the reserve
    // made from it.
    bool Count(std::uint32_t& count) {
        // Each entry takes at least six bytes, so a count can never outrun the input.
        return U32(count) && count <= (bytes_.size() - at_) / 6;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Reads the plain list, then the secure list, each behind its count. The type numbers differ
// between the two: 1 is text in the plain list but a bool in the secure one, where text is 3. A
// repeated key is kept as a further entry.
std::optional<ProgressValues> ParsePayload(std::string_view bytes) {
    Reader in(bytes);
    ProgressValues values;
    std::uint32_t count = 0;
    if (!in.Count(count)) return std::nullopt;
    values.plain.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key, text;
        std::uint8_t type = 0;
        std::uint32_t number = 0;
        if (!in.Text(key) || !in.U8(type)) return std::nullopt;
        // A value cut short fails its own branch and matches no other type, so it ends in the
        // refusal just as an unknown type does.
        if (type == 0 && in.U32(number))
            values.plain.emplace_back(std::move(key), static_cast<int>(number));
        else if (type == 1 && in.Text(text))
            values.plain.emplace_back(std::move(key), std::move(text));
        else
            return std::nullopt;
    }
    if (!in.Count(count)) return std::nullopt;
    values.secure.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key, text;
        std::uint8_t type = 0, flag = 0;
        std::uint32_t number = 0;
        std::uint64_t bits = 0;
        if (!in.Text(key) || !in.U8(type)) return std::nullopt;
        if (type == 0 && in.U32(number))
            values.secure.emplace_back(std::move(key), static_cast<int>(number));
        else if (type == 1 && in.U8(flag) && flag <= 1)
            values.secure.emplace_back(std::move(key), flag == 1);
        else if (type == 2 && in.U64(bits))
            values.secure.emplace_back(std::move(key), std::bit_cast<double>(bits));
        else if (type == 3 && in.Text(text))
            values.secure.emplace_back(std::move(key), std::move(text));
        else
            return std::nullopt;
    }
    // Payload writes nothing after the second list, so bytes left over refuse the whole.
    if (!in.AtEnd()) return std::nullopt;
    return values;
}

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.resize(4 + size);
    compress2(reinterpret_cast<Bytef*>(out.data() + 4), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(4 + size);
    return out;
}

// Exactly the announced length or nothing: inflating stops there, so a small code cannot
// make it allocate more than the limit.
std::optional<std::string> Inflate(std::string_view sealed, std::string& reason) {
    // A return that sets no reason leaves the caller's text in place, which is why Decode fills
    // one in before calling.
    if (sealed.size() < 4) return std::nullopt;
    const std::uint32_t size = GetU32(reinterpret_cast<const unsigned char*>(sealed.data()));
    if (size > ProgressCode::MaxPayloadBytes) {
        reason = "the payload claims " + std::to_string(size) + " bytes, over the limit";
        return std::nullopt;
    }
    std::string out(size, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sealed.data() + 4));
    stream.avail_in = static_cast<uInt>(sealed.size() - 4);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = size;
    // A stream that fills out exactly may still have its end mark and checksum unread, and the
    // second call needs room to reach them. With 10 bytes announced, a stream of 10 leaves spare
    // untouched, while one of 11 fills it and is refused.
    unsigned char spare = 0;
    int status = inflate(&stream, Z_FINISH);
    if (status != Z_STREAM_END && stream.avail_out == 0) {
        // Full before the end: the stream must end here, with no byte more.
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) status = Z_DATA_ERROR;
    }
    const bool whole = status == Z_STREAM_END && stream.total_out == size && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) {
        reason = "the payload does not inflate to its announced length";
        return std::nullopt;
    }
    return out;
}

// The constant is the hash's key and the salt its input, so the same salt gives the same key on
// each device, without the key itself being carried in the code.
void CodeKey(const unsigned char* salt, unsigned char* key) {
    crypto_generichash(key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES, salt, SaltBytes, AppConstant,
                       sizeof AppConstant - 1);
}

ProgressCode::Result Refuse(Refusal refusal, std::string reason) {
    ProgressCode::Result result;
    result.refusal = refusal;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

std::string ProgressCode::Payload(const ProgressValues& values) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(values.plain.size()));
    for (const auto& [key, value] : values.plain) {
        PutText(out, key);
        // The index is the alternative's position in the variant, and ParsePayload tells types
        // apart by it, so reordering the alternatives would change the meaning of existing codes.
        out.push_back(static_cast<char>(value.index()));
        if (const int* number = std::get_if<int>(&value))
            PutU32(out, static_cast<std::uint32_t>(*number));
        else
            PutText(out, std::get<std::string>(value));
    }
    PutU32(out, static_cast<std::uint32_t>(values.secure.size()));
    for (const auto& [key, value] : values.secure) {
        PutText(out, key);
        out.push_back(static_cast<char>(value.index()));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    PutU32(out, static_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, double>) {
                    // Sent as the bit pattern, low half first as U64 reads it, so the double comes
                    // back exactly.
                    const auto bits = std::bit_cast<std::uint64_t>(v);
                    PutU32(out, static_cast<std::uint32_t>(bits));
                    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
                } else {
                    PutText(out, v);
                }
            },
            value);
    }
    return out;
}

std::string ProgressCode::Seal(std::string_view payload) {
    // libsodium has to be started before its other calls, and starting it again is harmless. On
    // failure the caller gets an empty text.
    if (sodium_init() < 0) return {};
    const std::string plain = Deflate(payload);
    const std::string prefix = PrefixText(Version);
    // Salt from 0, nonce from 16, cipher text from 40, then the tag and the checksum: 100 deflated
    // bytes, length included, make 16 + 24 + 100 + 16 + 4 = 160.
    std::string body(SaltBytes + NonceBytes + plain.size() + MacBytes + CrcBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(body.data());
    // One call fills salt and nonce, which lie side by side. It must come before CodeKey, which
    // reads the salt; fresh values also keep a key and nonce pair from being used twice in
    // practice.
    randombytes_buf(out, SaltBytes + NonceBytes);
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    CodeKey(out, key);
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + SaltBytes + NonceBytes, nullptr,
                                               reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                               reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size(),
                                               nullptr, out + SaltBytes, key);
    sodium_memzero(key, sizeof key);
    const size_t sealedEnd = body.size() - CrcBytes;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(prefix.data()), static_cast<uInt>(prefix.size()));
    crc = crc32(crc, out, static_cast<uInt>(sealedEnd));
    body.resize(sealedEnd);
    PutU32(body, static_cast<std::uint32_t>(crc));
    return prefix + Base64::Encode(body);
}

std::string ProgressCode::Encode(const ProgressValues& values) { return Seal(Payload(values)); }

ProgressCode::Result ProgressCode::Decode(std::string_view text) {
    if (text.size() > MaxTextBytes) return Refuse(Refusal::Damaged, "the text is over the size limit");
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') compact.push_back(c);
    if (compact.empty()) return Refuse(Refusal::Empty, "the text is empty");
    if (compact.compare(0, Magic.size(), Magic) != 0) return Refuse(Refusal::Foreign, "no progress code prefix");
    const size_t colon = compact.find(':', Magic.size());
    int version = 0;
    // Without a colon the loop does not run and the check after it refuses. The bound on version
    // is tested before each new digit is added, so the int cannot overflow; 12 is read as 1, then
    // 1 * 10 + 2.
    for (size_t i = Magic.size(); i < colon && colon != std::string::npos; ++i) {
        if (compact[i] < '0' || compact[i] > '9' || version > 100000) return Refuse(Refusal::Foreign, "no format version");
        version = version * 10 + (compact[i] - '0');
    }
    if (colon == std::string::npos || colon == Magic.size()) return Refuse(Refusal::Foreign, "no format version");
    if (version > Version) return Refuse(Refusal::Newer, "format " + std::to_string(version) + " is newer than this game's");
    if (version != Version) return Refuse(Refusal::Foreign, "format " + std::to_string(version) + " is unknown");

    // Taken from the text, not rebuilt from the number: FORGE01: also reads as version 1, but the
    // checksum made over FORGE1: no longer fits it.
    const std::string prefix = compact.substr(0, colon + 1);
    const std::optional<std::string> body = Base64::Decode(std::string_view(compact).substr(colon + 1));
    if (!body) return Refuse(Refusal::Damaged, "the text after the prefix is not Base64");
    // The 4 is the length in front of the deflated bytes, so the least is 16 + 24 + 4 + 16 + 4 =
    // 64. The subtractions below rely on this and would wrap on a much shorter body.
    if (body->size() < SaltBytes + NonceBytes + 4 + MacBytes + CrcBytes)
        return Refuse(Refusal::Damaged, "the code is too short");
    const auto* in = reinterpret_cast<const unsigned char*>(body->data());
    const size_t sealedEnd = body->size() - CrcBytes;
    // Tested before the seal, so that a copying mistake is reported as Damaged and Tampered is
    // left for a code whose checksum fits.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(prefix.data()), static_cast<uInt>(prefix.size()));
    crc = crc32(crc, in, static_cast<uInt>(sealedEnd));
    if (GetU32(in + sealedEnd) != static_cast<std::uint32_t>(crc))
        return Refuse(Refusal::Damaged, "the checksum does not match");

    if (sodium_init() < 0) return Refuse(Refusal::Damaged, "libsodium failed to start");
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    CodeKey(in, key);
    const size_t cipherSize = sealedEnd - SaltBytes - NonceBytes;
    std::string plain(cipherSize - MacBytes, '\0');
    const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), nullptr, nullptr, in + SaltBytes + NonceBytes, cipherSize,
        reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size(), in + SaltBytes, key);
    sodium_memzero(key, sizeof key);
    if (opened != 0) return Refuse(Refusal::Tampered, "the checksum holds but the seal does not open");

    std::string reason = "the payload cannot be inflated";
    const std::optional<std::string> payload = Inflate(plain, reason);
    if (!payload) return Refuse(Refusal::Damaged, reason);
    std::optional<ProgressValues> values = ParsePayload(*payload);
    if (!values) return Refuse(Refusal::Damaged, "the payload is not a list of values");
    // refusal keeps its default None, which goes with values being set.
    Result result;
    result.values = std::move(values);
    return result;
}
