/*
 * Tests the text code that carries a player's progress: the prefix "FORGE1:", then Base64 over a
 * salt, a nonce, a sealed payload and a checksum. Round trips show that values survive exactly,
 * also when white space is scattered through the code. The refusal table then breaks one layer at
 * a time. To reach an inner layer it repairs the outer ones first, by making the checksum again or
 * by sealing a bad payload properly, so the refusal shows which layer noticed.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>

#include "online/Base64.h"
#include "online/transfer/ProgressCode.h"

namespace {

using Refusal = ProgressCode::Refusal;

ProgressValues Sample() {
    ProgressValues values;
    // The explicit length of 4 in "binary" keeps the zero byte inside the string, and its last
    // byte is not valid UTF-8, so strings must travel as counted bytes and not as text.
    values.plain = {{"Data", std::string(R"({"score":0,"gem":0,"saveData":"AAAA"})")},
                    {"Sound", 0},
                    {"نام", std::string("آهنگر ۱۲")},
                    {"binary", std::string("a\0b\xff", 4)},
                    {"negative", -7}};
    // Covers the edges of the format: both booleans, a fraction that a float would lose at this
    // size, infinity, the smallest positive double, and an empty name with an empty value.
    values.secure = {{"IndexStage", 3},
                     {"flag", true},
                     {"off", false},
                     {"StartTime", 1.0e9 + 0.25},
                     {"huge", std::numeric_limits<double>::infinity()},
                     {"tiny", std::numeric_limits<double>::denorm_min()},
                     {"Inventory", std::string(R"([{"id":1,"lvl":8}])")},
                     {"", std::string()}};
    return values;
}

// The code's parts after Base64, to edit like someone who knows the format would.
struct Parts {
    // Includes the colon, so prefix and encoded body join without a separator.
    std::string prefix;
    std::string body;  // salt, nonce, sealed payload, checksum
};

Parts Split(const std::string& code) {
    // Expects a well-formed code: the decoded body is used without a check.
    const size_t colon = code.find(':');
    return {code.substr(0, colon + 1), *Base64::Decode(code.substr(colon + 1))};
}

// Joins the parts again with a checksum that matches them, as anyone can compute one.
std::string JoinWithFreshChecksum(Parts parts) {
    // Drops the old four-byte checksum. The new one runs on from the prefix into the body, so it
    // also covers the version text, and is appended lowest byte first.
    std::string body = parts.body.substr(0, parts.body.size() - 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(parts.prefix.data()), static_cast<uInt>(parts.prefix.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    return parts.prefix + Base64::Encode(body);
}

// Builds the little-endian counts and lengths of handmade payloads; 1000000 becomes 40 42 0F 00.
// In the bad boolean case below, the numbers 0, 1, 1 stand for an empty first list, a second list
// of one entry and a name of one byte; then follow "k", the kind 1 and the value 2.
std::string Uint32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
}

TEST(ProgressCode, RoundTripsEveryKindOfValue) {
    // The empty set must pass too: a code without entries is valid, unlike an empty text.
    for (const ProgressValues& values : {Sample(), ProgressValues{}}) {
        const std::string code = ProgressCode::Encode(values);
        EXPECT_EQ(code.rfind("FORGE1:", 0), 0u) << code;
        const ProgressCode::Result back = ProgressCode::Decode(code);
        // Asserted, not expected, because the optional is dereferenced below.
        ASSERT_TRUE(back.values) << back.reason;
        EXPECT_EQ(back.refusal, Refusal::None);
        EXPECT_EQ(*back.values, values);
    }
}

TEST(ProgressCode, KeepsTheBitsOfEveryDouble) {
    ProgressValues values;
    values.secure = {{"nan", std::numeric_limits<double>::quiet_NaN()}, {"negativeZero", -0.0}};
    const ProgressCode::Result back = ProgressCode::Decode(ProgressCode::Encode(values));
    ASSERT_TRUE(back.values) << back.reason;
    // Comparing whole values would prove nothing here: NaN is unequal to itself, and -0.0 equals
    // 0.0 even when the sign is lost.
    EXPECT_TRUE(std::isnan(std::get<double>(back.values->secure[0].second)));
    EXPECT_TRUE(std::signbit(std::get<double>(back.values->secure[1].second)));
}

TEST(ProgressCode, EachCodeHasItsOwnSaltAndStillReads) {
    const std::string first = ProgressCode::Encode(Sample());
    const std::string second = ProgressCode::Encode(Sample());
    // The same progress gives a different text each time, so two codes can't be compared to find
    // out whether their contents match.
    EXPECT_NE(first, second);
    EXPECT_EQ(*ProgressCode::Decode(second).values, *ProgressCode::Decode(first).values);
}

TEST(ProgressCode, ReadsThroughTheLineBreaksAndSpacesOfAMessenger) {
    const std::string code = ProgressCode::Encode(Sample());
    std::string wrapped = "  \r\n";
    // Breaks the code into pieces of 40 characters: the piece at 0 is followed by " \t\n", the one
    // at 40 by "\r\n", and so on in turn. The last piece gets white space as well, so the end of
    // the text is covered.
    for (size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + (i % 80 ? "\r\n" : " \t\n");
    const ProgressCode::Result back = ProgressCode::Decode(wrapped);
    ASSERT_TRUE(back.values) << back.reason;
    EXPECT_EQ(*back.values, Sample());
}

TEST(ProgressCode, RefusesWhatIsNotAWholeCodeOfThisVersion) {
    const std::string code = ProgressCode::Encode(Sample());
    const std::string rest = code.substr(std::string("FORGE1:").size());
    struct Case {
        const char* what;
        // A function, so that the text is built only when its case runs; the lambdas refer to code
        // and rest, which outlive the table.
        std::function<std::string()> text;
        Refusal expected;
    };
    // The later versions keep a body whose checksum was made for "FORGE1:", yet they must be
    // reported as Newer, so the version has to be judged before the checksum. Version 10 shows
    // that the whole number is read and not just one digit. The cases that use Seal carry a valid
    // checksum and seal, which leaves the refusal to the checks on the payload itself.
    const std::vector<Case> cases = {
        {"nothing", [] { return std::string(); }, Refusal::Empty},
        {"only white space", [] { return std::string(" \r\n\t"); }, Refusal::Empty},
        {"a sentence", [] { return std::string("سلام، این یک کد نیست"); }, Refusal::Foreign},
        {"the Base64 without its prefix", [&] { return rest; }, Refusal::Foreign},
        {"a prefix without version", [&] { return "FORGE:" + rest; }, Refusal::Foreign},
        {"a version that is no number", [&] { return "FORGEx:" + rest; }, Refusal::Foreign},
        {"version 0", [&] { return "FORGE0:" + rest; }, Refusal::Foreign},
        {"a prefix without colon", [&] { return std::string("FORGE1"); }, Refusal::Foreign},
        {"version 2", [&] { return "FORGE2:" + rest; }, Refusal::Newer},
        {"version 10", [&] { return "FORGE10:" + rest; }, Refusal::Newer},
        {"cut in half", [&] { return code.substr(0, code.size() / 2); }, Refusal::Damaged},
        {"cut by four characters", [&] { return code.substr(0, code.size() - 4); }, Refusal::Damaged},
        {"one character lost", [&] { return code.substr(0, code.size() - 1); }, Refusal::Damaged},
        {"a character mistyped",
         [&] {
             std::string edited = code;
             char& c = edited[edited.size() / 2];
             // Guarantees a change whatever stood there, and the result is still valid Base64, so
             // it is left to the checksum to notice.
             c = c == 'A' ? 'B' : 'A';
             return edited;
         },
         Refusal::Damaged},
        {"a character that is not Base64", [&] { return code.substr(0, 20) + "*" + code.substr(20); },
         Refusal::Damaged},
        {"only the prefix", [] { return std::string("FORGE1:"); }, Refusal::Damaged},
        {"a sealed byte edited and the checksum made again",
         [&] {
             Parts parts = Split(code);
             // Skips the 16 bytes of salt and 24 of nonce and flips a bit in the fourth sealed
             // byte. With the checksum made to match, only the seal can reveal the edit.
             parts.body[16 + 24 + 3] ^= 0x01;
             return JoinWithFreshChecksum(parts);
         },
         Refusal::Tampered},
        {"the salt edited and the checksum made again",
         [&] {
             Parts parts = Split(code);
             // The salt lies outside the sealed bytes, but a changed one must still keep the seal
             // from opening.
             parts.body[0] ^= 0x40;
             return JoinWithFreshChecksum(parts);
         },
         Refusal::Tampered},
        {"the version raised on an old code's body, checksum made again",
         [&] {
             Parts parts = Split(code);
             // "01" still reads as version 1, so the code is neither Foreign nor Newer, and the
             // fresh checksum matches. The refusal therefore has to come from the seal, which must
             // depend on the exact prefix text.
             parts.prefix = "FORGE01:";
             return JoinWithFreshChecksum(parts);
         },
         Refusal::Tampered},
        {"a sealed text that is no list of values", [] { return ProgressCode::Seal("not a list"); },
         Refusal::Damaged},
        {"a sealed empty text", [] { return ProgressCode::Seal(""); }, Refusal::Damaged},
        {"a list that claims more entries than it holds",
         [] { return ProgressCode::Seal(Uint32(1000000) + Uint32(0)); }, Refusal::Damaged},
        {"a list with a byte after its end",
         [] { return ProgressCode::Seal(ProgressCode::Payload(Sample()) + "x"); }, Refusal::Damaged},
        {"a list with an unknown kind of value",
         [] { return ProgressCode::Seal(Uint32(1) + Uint32(1) + "k" + std::string(1, '\x07') + Uint32(0) + Uint32(0)); },
         Refusal::Damaged},
        {"a boolean that is neither 0 nor 1",
         [] { return ProgressCode::Seal(Uint32(0) + Uint32(1) + Uint32(1) + "k" + std::string(1, '\x01') + "\x02"); },
         Refusal::Damaged},
        {"a payload over the size limit",
         [] { return ProgressCode::Seal(std::string(ProgressCode::MaxPayloadBytes + 1, '\0')); }, Refusal::Damaged},
    };
    for (const Case& c : cases) {
        const ProgressCode::Result result = ProgressCode::Decode(c.text());
        EXPECT_EQ(result.refusal, c.expected) << c.what << ": " << result.reason;
        // A refusal must come without values, so a caller can't take over half-read progress.
        EXPECT_FALSE(result.values) << c.what;
        EXPECT_FALSE(result.reason.empty()) << c.what;
    }
}

}  // namespace
