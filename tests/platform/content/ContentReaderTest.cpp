#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentReader.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentReaderTest, CollectsEveryProblemWithFileAndPlace) {
    const fs::path dir = fs::temp_directory_path() / ("content_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Good.json") << R"({"count": 3, "name": 7})";
    std::ofstream(dir / "Broken.json") << "{";
    engine::ContentReader reader(dir);

    auto good = reader.Load("Good");
    ASSERT_TRUE(good);
    int count = 0;
    std::string name;
    EXPECT_TRUE(reader.Require(*good, "Good.json", "", "Count", count));  // letter case ignored
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(reader.Require(*good, "Good.json", "", "name", name));
    EXPECT_FALSE(reader.Require(*good, "Good.json", "/items/0", "price", count));
    EXPECT_FALSE(reader.Load("Broken"));
    EXPECT_FALSE(reader.Load("Missing"));

    ASSERT_EQ(reader.errors().size(), 4u);
    EXPECT_EQ(reader.errors()[0].ToString(), "Good.json: /name: has the wrong type");
    EXPECT_EQ(reader.errors()[1].ToString(), "Good.json: /items/0/price: is missing");
    EXPECT_EQ(reader.errors()[2].file, "Broken.json");
    EXPECT_NE(reader.Report().find("Missing.json"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
