/*
 * Checks that ReadTextFile hands back a file's bytes unchanged up to an inclusive size bound, and
 * that a refused read leaves an error text starting with the path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/TextFile.h"
#include "support/TempFolder.h"

using engine::ReadTextFile;

namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // test reads them.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(TextFileTest, ReadsEveryByteUpToTheBound) {
    TempFolder folder;
    // The explicit length 8 matters: built from the bare literal, the string would stop at the NUL
    // after 4 bytes.
    const std::string bytes("a\r\nb\0c\xD8\xB3", 8);  // line ends, a NUL and Persian stay as written
    Write(folder / "exact.txt", bytes);
    Write(folder / "empty.txt", "");
    std::string error;
    EXPECT_EQ(ReadTextFile(folder / "exact.txt", bytes.size(), error), bytes) << error;
    EXPECT_EQ(ReadTextFile(folder / "empty.txt", 0, error), "") << error;
}

TEST(TextFileTest, RefusesWhatCannotBeReadNamingTheFile) {
    TempFolder folder;
    Write(folder / "big.txt", std::string(11, 'x'));
    std::filesystem::create_directory(folder / "sub");
    struct Case {
        std::string name;
        std::string reason;
    };
    for (const Case& c : {Case{"big.txt", ": larger than 10 bytes"}, Case{"missing.txt", ": cannot be read ("},
                          Case{"sub", ": cannot be read ("}}) {
        std::string error;
        EXPECT_FALSE(ReadTextFile(folder / c.name, 10, error)) << c.name;
        // Searching backwards from position 0 can match only there, which makes this a prefix
        // test.
        EXPECT_EQ(error.rfind((folder / c.name).string() + c.reason, 0), 0u) << error;
    }
}
