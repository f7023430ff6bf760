#include "online/StringCompressor.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

#include "online/Base64.h"
#include "platform/json/JsonParse.h"

namespace {

constexpr int GzipWindowBits = 15 + 16;  // 16: gzip wrapper instead of zlib's
constexpr size_t PrefixSize = 4;
// Deflate cannot expand more than about 1032:1; a larger announced length is a lie, and
// refusing it keeps a damaged prefix from asking for gigabytes.
constexpr uint64_t MaxInflateRatio = 1032;
// Nothing longer can be parsed as a pair list, so inflating further only wastes memory.
constexpr uint64_t MaxTextBytes = engine::JsonLimits{}.maxBytes;

struct Deflater {
    z_stream z{};
    bool ready = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    ~Deflater() {
        if (ready) deflateEnd(&z);
    }
};

struct Inflater {
    z_stream z{};
    bool ready = inflateInit2(&z, GzipWindowBits) == Z_OK;
    ~Inflater() {
        if (ready) inflateEnd(&z);
    }
};

std::optional<std::string> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace

std::string StringCompressor::CompressString(std::string_view text) {
    Deflater deflater;
    std::string bytes(PrefixSize, '\0');
    const auto n = static_cast<uint32_t>(text.size());
    for (size_t i = 0; i < PrefixSize; ++i) bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    if (deflater.ready) {
        z_stream& z = deflater.z;
        bytes.resize(PrefixSize + deflateBound(&z, static_cast<uLong>(text.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(bytes.data() + PrefixSize);
        z.avail_out = static_cast<uInt>(bytes.size() - PrefixSize);
        // deflateBound leaves room for the whole stream, so one call finishes it.
        if (deflate(&z, Z_FINISH) == Z_STREAM_END) {
            bytes.resize(PrefixSize + z.total_out);
            return Base64::Encode(bytes);
        }
    }
    // Only an out-of-memory zlib gets here; an empty text makes the caller's blob read
    // as "no pairs" rather than as damage.
    return {};
}

std::optional<std::string> StringCompressor::DecompressString(std::string_view compressedText, std::string* error) {
    const std::optional<std::string> bytes = Base64::Decode(compressedText);
    if (!bytes) return Fail(error, "not Base64");
    if (bytes->size() < PrefixSize) return Fail(error, "shorter than its length prefix");
    uint32_t n = 0;
    for (size_t i = 0; i < PrefixSize; ++i) n |= uint32_t(uint8_t((*bytes)[i])) << (8 * i);
    const size_t compressedSize = bytes->size() - PrefixSize;
    if (n > INT32_MAX || n > MaxTextBytes || n > compressedSize * MaxInflateRatio)
        return Fail(error, "length prefix out of range");

    Inflater inflater;
    if (!inflater.ready) return Fail(error, "no memory to inflate");
    z_stream& z = inflater.z;
    // One byte more than announced, so that a longer stream shows as a mismatch.
    std::string text(size_t{n} + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes->data() + PrefixSize));
    z.avail_in = static_cast<uInt>(compressedSize);
    z.next_out = reinterpret_cast<Bytef*>(text.data());
    z.avail_out = static_cast<uInt>(text.size());
    const int result = inflate(&z, Z_FINISH);
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT) return Fail(error, "not a gzip stream");
    constexpr const char* Mismatch = "length prefix does not match the text";
    if (result != Z_STREAM_END) return Fail(error, z.avail_out == 0 ? Mismatch : "gzip stream cut short");
    if (z.total_out != n) return Fail(error, Mismatch);
    if (z.avail_in != 0) return Fail(error, "data after the gzip stream");
    text.resize(n);
    return text;
}
