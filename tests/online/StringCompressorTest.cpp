/*
 * Checks that StringCompressor turns a text into Base64 over a four-byte length prefix and a gzip
 * stream, and turns it back. The tests work from the outside in: they undo the Base64 to look at
 * the raw bytes, or change those bytes and encode them again to see which error comes back. A last
 * test runs Python's own base64, struct and gzip modules on the same format, in both directions.
 * It passes data through files in a temporary folder and so needs python3 on the path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "online/Base64.h"
#include "online/StringCompressor.h"
#include "support/TempFolder.h"

namespace {

// Mixes ASCII with letters that take two bytes in UTF-8, so a prefix that counted characters would
// differ from one that counts bytes.
const std::string Persian = R"([{"key":"name","value":"شمشیر آتشین"},{"key":"متن","value":"۱۲۳ abc"}])";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a caller starts Python on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a Python program on files in a folder of its own; the paths are ours, never input.
class PythonTest : public ::testing::Test {
protected:
    // Returns the raw status of std::system, where 0 means success; a failed assert in the program
    // gives another value. The program finds the folder in sys.argv[1].
    int RunPython(const std::string& program) {
        WriteFile(dir / "program.py", program);
        const std::string command = "python3 '" + (dir / "program.py").string() + "' '" + dir.Path().string() + "'";
        return std::system(command.c_str());
    }
    TempFolder dir;
};

}  // namespace

TEST(StringCompressor, RoundTripsAndCountsBytesNotCharacters) {
    for (const std::string& text : {std::string(), std::string("{}"), Persian, std::string(100000, 'x')}) {
        const std::string compressed = StringCompressor::CompressString(text);
        EXPECT_EQ(StringCompressor::DecompressString(compressed), text);
        const std::string bytes = Base64::Decode(compressed).value();
        // The prefix is little-endian: 100000 is stored as A0 86 01 00. The uint8_t casts stop a
        // negative char from spreading its sign, and the top byte is widened to unsigned before
        // its shift so that it can't reach the sign bit of an int.
        const uint32_t n = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]) << 16 | uint32_t(uint8_t(bytes[3])) << 24;
        EXPECT_EQ(n, text.size());
        EXPECT_EQ(uint8_t(bytes[4]), 0x1f);  // the gzip magic follows the prefix
        EXPECT_EQ(uint8_t(bytes[5]), 0x8b);
    }
    EXPECT_GT(Persian.size(), std::u8string_view(u8"شمشیر آتشین").size());
}

TEST(StringCompressor, Base64IsStandardAndStrict) {
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // These two bytes give the sextets 62, 63 and 60, so the case covers both symbols in which the
    // standard alphabet differs from the URL-safe one.
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64::Decode("Zg=="), "f");
    for (const char* bad : {"Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm-v", "Zm9", "Zm=v", "!!!!"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(StringCompressor, DamagedInputIsRefusedWithAReason) {
    const std::string good = Base64::Decode(StringCompressor::CompressString(Persian)).value();
    auto withPrefix = [&](uint32_t n) {
        std::string bytes = good;
        // Works on a copy, so later cases still start from the undamaged bytes; the cast keeps the
        // low byte of each shift.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
        return Base64::Encode(bytes);
    };
    // The handmade prefix needs its explicit length of 4, because a plain literal would end at the
    // first zero byte. Cutting 6 bytes leaves only part of the 8-byte gzip trailer, so the
    // compressed data itself is whole and the stream still has to be refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not base64!", "not Base64"},
        {Base64::Encode("ab"), "shorter than its length prefix"},
        {Base64::Encode(std::string("\x05\0\0\0", 4) + "hello world"), "not a gzip stream"},
        {withPrefix(static_cast<uint32_t>(Persian.size() + 1)), "length prefix does not match the text"},
        {withPrefix(static_cast<uint32_t>(Persian.size() - 1)), "length prefix does not match the text"},
        {withPrefix(3), "length prefix does not match the text"},
        {withPrefix(0xFFFFFFF0u), "length prefix out of range"},
        {Base64::Encode(good.substr(0, good.size() - 6)), "gzip stream cut short"},
        {Base64::Encode(good + "junk"), "data after the gzip stream"},
    };
    for (const auto& [input, reason] : cases) {
        std::string error;
        EXPECT_FALSE(StringCompressor::DecompressString(input, &error)) << reason;
        EXPECT_EQ(error, reason);
    }
}

TEST_F(PythonTest, PythonDecodesOurBlobAndWeDecodeItsBlob) {
    WriteFile(dir / "ours.txt", StringCompressor::CompressString(Persian));
    // Python reads the prefix with '<i', a signed little-endian 32-bit number, and validate=True
    // rejects line breaks in our Base64. The status is asserted because the checks below read
    // files that the program writes.
    ASSERT_EQ(RunPython(R"(
import base64, gzip, struct, sys, os
d = sys.argv[1]
raw = base64.b64decode(open(os.path.join(d, 'ours.txt'), 'rb').read(), validate=True)
n = struct.unpack('<i', raw[:4])[0]
text = gzip.decompress(raw[4:])
assert n == len(text), (n, len(text))
open(os.path.join(d, 'decoded.txt'), 'wb').write(text)
data = '[{"key":"سکه","value":"۱۵۰۰"},{"key":"Tutorial","value":"4"}]'.encode('utf-8')
blob = base64.b64encode(struct.pack('<i', len(data)) + gzip.compress(data)).decode('ascii')
open(os.path.join(d, 'theirs.txt'), 'w').write(blob)
)"),
              0);
    EXPECT_EQ(ReadFile(dir / "decoded.txt"), Persian);
    EXPECT_EQ(StringCompressor::DecompressString(ReadFile(dir / "theirs.txt")),
              R"([{"key":"سکه","value":"۱۵۰۰"},{"key":"Tutorial","value":"4"}])");
}
