// A label draws through the scene's TextEngine: its colour, its state tint and the groups'
// fade reach the glyphs at draw time, and a tagged text keeps its tag colours.
#include "platform/ui/Text.h"

#include "UiFixture.h"
#include "platform/text/RecordingRenderer.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "presentation/GameFonts.h"

namespace {

using engine::Color;
using engine::QuadLayer;
using engine::Rgba8;

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        // A small atlas, so that other text can fill it up.
        text = engine::TextEngine::Create({.atlasPageSize = 256, .atlasMaxPages = 1});
        ASSERT_TRUE(text);
        font = text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
        ASSERT_NE(font, engine::kNoFont);
        scene.SetService<engine::TextEngine>(text.get());
        auto& faded = Box("Faded", {540, 960}, {1000, 400});
        faded.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        label = &Box("Label", {500, 200}, {1000, 200}, &faded).AddComponent<engine::Text>();
        label->font = font;
        label->fontSize = 30;
        label->style.outlineWidth = 3;
        label->style.outlineColor = Color::White();
    }
    // The colour of each glyph quad as drawn, by layer.
    struct Drawn {
        std::vector<Rgba8> fill, outline;
        std::vector<Color> meshFill;  // the mesh's own fill colours, quad by quad
    };
    Drawn Draw() {
        renderer.Forget();
        renderer.BeginFrame(Color::Black());
        ui.Draw(scene, renderer);
        renderer.EndFrame();
        Drawn drawn;
        const engine::TextMesh* mesh = label->mesh();
        EXPECT_TRUE(mesh);
        if (!mesh) return drawn;
        std::vector<engine::Vertex> vertices;
        for (const auto& d : renderer.draws) vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        EXPECT_EQ(vertices.size(), 4 * mesh->quads.size()) << "every quad drawn once, nothing else";
        for (size_t q = 0; q < mesh->quads.size() && 4 * q < vertices.size(); ++q) {
            const bool face = mesh->quads[q].layer == QuadLayer::Fill;
            (face ? drawn.fill : drawn.outline).push_back(vertices[4 * q].color);
            if (face) drawn.meshFill.push_back(mesh->quads[q].color);
        }
        return drawn;
    }

    std::unique_ptr<engine::TextEngine> text;
    engine::FontId font = engine::kNoFont;
    RecordingRenderer renderer;
    engine::Text* label = nullptr;
};

TEST_F(TextTest, ColourTintAndFadeReachTheGlyphsWithoutANewLayout) {
    label->SetText("آهنگری");
    label->color = {1, 0.5f, 0, 1};
    label->SetTint({0.5f, 0.5f, 0.5f, 1});
    const Drawn first = Draw();
    ASSERT_FALSE(first.fill.empty());
    ASSERT_FALSE(first.outline.empty());
    for (const Rgba8& c : first.fill) EXPECT_EQ(c, (Rgba8{128, 64, 0, 128})) << "colour x tint, half faded";
    for (const Rgba8& c : first.outline) EXPECT_EQ(c, (Rgba8{128, 128, 128, 128})) << "the rim takes the tint only";

    const size_t built = text->LayoutsBuilt();
    label->color = {0, 0, 1, 0.5f};
    label->SetTint(Color::White());
    const Drawn second = Draw();
    EXPECT_EQ(text->LayoutsBuilt(), built) << "a colour change must not lay the text out again";
    for (const Rgba8& c : second.fill) EXPECT_EQ(c, (Rgba8{0, 0, 255, 64}));
    for (const Rgba8& c : second.outline) EXPECT_EQ(c, (Rgba8{255, 255, 255, 64}));
}

TEST_F(TextTest, TaggedTextKeepsItsTagColoursUnderTheTint) {
    label->SetText("سطح <color=#00FF00>3</color> سکه");
    label->color = {1, 0, 0, 1};
    label->SetTint({0.5f, 0.5f, 0.5f, 1});
    const Drawn drawn = Draw();
    ASSERT_FALSE(drawn.fill.empty());
    bool sawGreen = false, sawRed = false;
    for (size_t i = 0; i < drawn.fill.size(); ++i) {
        // The hues are the mesh's (tags, and the label colour outside them); the tint and the
        // fade multiply them.
        const Color& hue = drawn.meshFill[i];
        EXPECT_EQ(drawn.fill[i], engine::ToRgba8({hue.r * 0.5f, hue.g * 0.5f, hue.b * 0.5f, hue.a * 0.5f}));
        sawGreen = sawGreen || hue == Color{0, 1, 0, 1};
        sawRed = sawRed || hue == Color{1, 0, 0, 1};
    }
    EXPECT_TRUE(sawGreen) << "the tagged digit";
    EXPECT_TRUE(sawRed) << "the words outside the tag take the label colour";
}

TEST_F(TextTest, ALabelWhoseLayoutWentStaleIsLaidOutAgainBeforeItIsDrawn) {
    label->SetText("آهنگری");
    Draw();
    const engine::TextMesh* before = label->mesh();
    // Other text fills the atlas, which is then cleared for it.
    LogCapture log;
    engine::TextRequest other;
    other.font = font;
    other.text = "شمشیر زره کلاه‌خود Sword 0123";
    for (other.pixelSize = 20; text->IsCurrent(*before) && other.pixelSize < 80; ++other.pixelSize)
        text->Layout(other);
    ASSERT_FALSE(text->IsCurrent(*before));
    const Drawn drawn = Draw();
    EXPECT_TRUE(text->IsCurrent(*label->mesh()));
    EXPECT_FALSE(drawn.fill.empty()) << "the label still shows";
}

}  // namespace
