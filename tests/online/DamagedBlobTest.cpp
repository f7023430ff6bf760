/*
 * Stores one damaged save record per case, boots the game on it and checks that play starts with
 * no pairs, that one error names the backup key and that the damaged text is kept there. A record
 * is layered: outer JSON, then Base64, then a length prefix with gzip data, then the JSON list of
 * pairs. The cases break these layers from the outside in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "online/Base64.h"
#include "online/StringCompressor.h"
#include "support/LogCapture.h"

namespace {

std::string Outer(const std::string& saveData) { return Data::DataServerJson({0, 0, saveData}); }

// Replaces the four prefix bytes, lowest byte first, and leaves the compressed data intact. For n
// = 2 they become 02 00 00 00.
std::string WithLengthPrefix(const std::string& text, uint32_t n) {
    std::string bytes = Base64::Decode(StringCompressor::CompressString(text)).value();
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
    return Base64::Encode(bytes);
}

struct Damage {
    const char* kind;
    std::string blob;
};

class DamagedBlobTest : public SaveFixture, public ::testing::WithParamInterface<Damage> {};

// This valid list is 32 bytes long, so the two prefix cases claim 35 and 2 bytes for data that is
// otherwise sound.
const std::string Pairs = R"([{"key":"Tutorial","value":"5"}])";

}  // namespace

TEST_P(DamagedBlobTest, StartsFromDefaultsKeepsTheBackupAndStillReachesTheGame) {
    const std::string damaged = GetParam().blob;
    store->SetString(Data::StoreKey, damaged);
    LogCapture log;
    Data& data = Boot();
    EXPECT_TRUE(data.Params.empty());
    EXPECT_EQ(data.GetString("Tutorial", "0"), "0");
    EXPECT_TRUE(InGameScene());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(Data::BackupKey), std::string::npos) << log.errors[0];
    EXPECT_EQ(store->GetString(Data::BackupKey), damaged);

    // Playing on and saving replaces "Data", never the backup; both survive a reopen.
    data.SetString("Tutorial", "1");
    data.Save();
    ASSERT_TRUE(store->Flush());
    // Boot below now has to work from what Flush wrote, not from the old store object.
    OpenStore();
    EXPECT_EQ(store->GetString(Data::BackupKey), damaged);
    EXPECT_EQ(Boot().GetString("Tutorial", "0"), "1");
}

// The kind becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachKind, DamagedBlobTest,
    ::testing::Values(
        Damage{"OuterNotJson", "{\"score\":0,\"saveDa"},
        Damage{"OuterNotAnObject", "[1,2,3]"},
        Damage{"SaveDataNotText", R"({"score":0,"saveData":42})"},
        Damage{"NotBase64", Outer("this is not base64 at all")},
        Damage{"NotGzip", Outer(Base64::Encode(std::string("\x20\0\0\0", 4) + "plain bytes, no gzip here"))},
        Damage{"PrefixTooLong", Outer(WithLengthPrefix(Pairs, static_cast<uint32_t>(Pairs.size() + 3)))},
        Damage{"PrefixTooShort", Outer(WithLengthPrefix(Pairs, 2))},
        Damage{"PairListNotJson", Outer(StringCompressor::CompressString("[{\"key\":"))},
        Damage{"PairListNotAnArray", Outer(StringCompressor::CompressString(R"({"key":"a","value":"b"})"))},
        Damage{"PairWithoutValue", Outer(StringCompressor::CompressString(R"([{"key":"a"}])"))},
        Damage{"PairValueNotText", Outer(StringCompressor::CompressString(R"([{"key":"a","value":3}])"))}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.kind); });
