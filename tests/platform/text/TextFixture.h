#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "presentation/GameFonts.h"
#include "platform/text/TextEngine.h"

// The Vazirmatn package as scripts/setup.sh installs it (build/npm under the source tree).
inline std::filesystem::path VazirmatnPackage() {
    std::filesystem::path root = std::getenv("FORGE_SOURCE_DIR") ? std::getenv("FORGE_SOURCE_DIR") : "";
    if (root.empty())  // run by hand: look upwards from the working folder
        for (auto dir = std::filesystem::current_path(); !dir.empty() && root.empty(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "build/npm/node_modules/vazirmatn")) root = dir;
            if (dir == dir.parent_path()) break;
        }
    return root / "build/npm/node_modules/vazirmatn";
}

// A text engine with the regular Vazirmatn (ASCII digits drawn as such) loaded.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fontPath = GameFonts::File(VazirmatnPackage(), FontWeight::Regular, DigitShapes::Latin);
        ASSERT_TRUE(std::filesystem::exists(fontPath)) << fontPath << " missing: run scripts/setup.sh";
        text = engine::TextEngine::Create(config);
        ASSERT_TRUE(text);
        font = text->LoadFont(fontPath);
        ASSERT_NE(font, engine::kNoFont);
    }

    engine::TextRequest Request(std::string utf8, int pixelSize = 32) const {
        engine::TextRequest r;
        r.text = std::move(utf8);
        r.font = font;
        r.pixelSize = pixelSize;
        return r;
    }

    // Cluster (logical character index) of each glyph of `line`, left to right.
    static std::vector<uint32_t> VisualClusters(const engine::TextMesh& mesh, size_t line = 0) {
        std::vector<uint32_t> out;
        const engine::TextLine& l = mesh.lines.at(line);
        for (uint32_t i = 0; i < l.glyphCount; ++i) out.push_back(mesh.glyphs[l.firstGlyph + i].cluster);
        return out;
    }

    engine::TextEngineConfig config;
    std::filesystem::path fontPath;
    std::unique_ptr<engine::TextEngine> text;
    engine::FontId font = engine::kNoFont;
};
