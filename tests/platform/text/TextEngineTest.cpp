/*
 * Tests the text engine from request to draw call, with a RecordingRenderer in place of the
 * screen. Layout turns a request into a mesh kept in a cache, and in doing so places glyph images
 * in the atlas; Draw then uploads changed atlas pages and sends the quads. The tests follow both
 * kinds of reuse: which layouts are built again, and which parts of which pages are uploaded
 * again. A mesh is tied to the atlas generation it was laid out in, so clearing the atlas makes it
 * unusable.
 */
#include <cmath>
#include <set>

#include "RecordingRenderer.h"
#include "TextFixture.h"
#include "support/LogCapture.h"
#include "presentation/GameFonts.h"

namespace {

using engine::TextRequest;

class TextEngineTest : public TextFixture {
protected:
    // A second engine with its own configuration and the same font.
    std::unique_ptr<engine::TextEngine> Engine(engine::TextEngineConfig c) {
        // Request() fills in the font id of the fixture's own engine, so the new engine has to
        // give the same id to the same file. A failed Create returns null, which the callers
        // assert on.
        auto e = engine::TextEngine::Create(c);
        if (e) {
            EXPECT_EQ(e->LoadFont(fontPath), font);
        }
        return e;
    }
};

TEST_F(TextEngineTest, EqualRequestsAreServedFromTheCacheWithoutShapingAgain) {
    RecordingRenderer renderer;
    const auto request = Request("<color=green>نبرد</color> 12");
    const auto first = text->Layout(request);
    // LayoutsBuilt counts real layout work, so a figure that does not move proves that the cache
    // answered.
    const size_t built = text->LayoutsBuilt();
    EXPECT_EQ(text->Layout(request), first);
    for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(text->Draw(renderer, request, {10, 10}), first);
    EXPECT_EQ(text->LayoutsBuilt(), built);

    // Any field that changes the picture is a different layout.
    const std::vector<void (*)(TextRequest&)> changes = {
        [](TextRequest& r) { r.text += "!"; },
        [](TextRequest& r) { r.pixelSize = 33; },
        [](TextRequest& r) { r.box = {100, 0}; },
        [](TextRequest& r) { r.hAlign = engine::HAlign::Left; },
        [](TextRequest& r) { r.vAlign = engine::VAlign::Bottom; },
        [](TextRequest& r) { r.lineSpacing = 1.2f; },
        [](TextRequest& r) { r.color = engine::Color::Black(); },
        [](TextRequest& r) { r.style = engine::TextStyle::BlackOutlineShadow(32); },
        [](TextRequest& r) { r.direction = engine::BaseDirection::LeftToRight; },
        [](TextRequest& r) { r.wrap = false; },
        [](TextRequest& r) { r.bestFit = true; },
        [](TextRequest& r) { r.minPixelSize = 5; },
    };
    // Inserting an address already in the set fails, which exposes a changed request that was
    // answered with an earlier layout.
    std::set<const engine::TextMesh*> meshes{first.get()};
    for (size_t i = 0; i < changes.size(); ++i) {
        // Each change starts from a fresh copy, so it differs from the original request in a
        // single field.
        auto changed = request;
        changes[i](changed);
        EXPECT_TRUE(meshes.insert(text->Layout(changed).get()).second) << "change " << i;
    }
    EXPECT_EQ(text->LayoutsBuilt(), built + changes.size());
    // The original is still cached after all the variants, with the same mesh as at the start.
    EXPECT_EQ(text->Layout(request), first);
}

TEST_F(TextEngineTest, TheLeastRecentlyUsedLayoutLeavesTheCacheFirst) {
    auto small = Engine({.cachedLayouts = 2});
    ASSERT_TRUE(small);
    const auto a = Request("آهن"), b = Request("سنگ"), c = Request("چوب");
    // The order of these four calls is the test: with room for two, the second use of a decides
    // that c pushes out b.
    small->Layout(a);
    small->Layout(b);
    small->Layout(a);  // a is now the most recent
    small->Layout(c);  // so b goes
    const size_t built = small->LayoutsBuilt();
    small->Layout(a);
    small->Layout(c);
    EXPECT_EQ(small->LayoutsBuilt(), built);
    // b is asked for last because building it again pushes out another entry, which would spoil
    // the check of a and c.
    small->Layout(b);
    EXPECT_EQ(small->LayoutsBuilt(), built + 1);
    EXPECT_EQ(small->CachedLayoutCount(), 2u);
}

TEST_F(TextEngineTest, AFullAtlasIsClearedAndOlderMeshesAreNotDrawn) {
    LogCapture log;
    auto tiny = Engine({.atlasPageSize = 128, .atlasMaxPages = 1});
    ASSERT_TRUE(tiny);
    RecordingRenderer renderer;
    const auto first = Request("آهنگر", 40);
    // Held to the end of the test, so the new mesh below cannot turn up at the same address and
    // look equal.
    const auto stale = tiny->Layout(first);
    ASSERT_TRUE(tiny->Draw(renderer, *stale, {0, 0}));
    const uint32_t generation = tiny->Atlas().Generation();
    // Lays out the same text at growing sizes until the single small page overflows and the atlas
    // is cleared. The bound of 80 ends the loop if that never happens, and the assertion after it
    // then fails.
    for (int size = 20; tiny->Atlas().Generation() == generation && size < 80; ++size)
        tiny->Layout(Request("شمشیر زره کلاه‌خود Sword 0123", size));
    ASSERT_NE(tiny->Atlas().Generation(), generation);

    EXPECT_FALSE(tiny->IsCurrent(*stale));
    renderer.Forget();
    // The source rectangles of the stale mesh refer to a page whose content has been replaced, so
    // Draw refuses it and sends nothing.
    EXPECT_FALSE(tiny->Draw(renderer, *stale, {0, 0}));
    EXPECT_TRUE(renderer.draws.empty());
    // By request it is laid out again against the new atlas and drawn.
    const auto fresh = tiny->Draw(renderer, first, {0, 0});
    EXPECT_NE(fresh, stale);
    EXPECT_TRUE(tiny->IsCurrent(*fresh));
    EXPECT_FALSE(renderer.draws.empty());

    // One text with more glyph images than a page holds is drawn in part, with a warning.
    log.lines.clear();
    // Clearing cannot help here, since the images of this one text exceed the page by themselves;
    // glyphs without a place get no quad.
    const auto partial = tiny->Layout(Request("آهنگر پیر هر روز شمشیرهای تازه می‌سازد", 90));
    EXPECT_FALSE(partial->quads.empty());
    EXPECT_LT(partial->quads.size(), partial->glyphs.size());
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(TextEngineTest, DrawingUploadsGlyphPagesOnlyWhenAndWhereTheyChanged) {
    RecordingRenderer renderer;
    const auto mesh = text->Layout(Request("سلام", 32));
    // The last two arguments are scale and opacity. The position is rounded to whole pixels, so
    // 20.4 becomes 20 and 30.6 becomes 31, and an opacity of 0.5 gives alpha 127.5, rounded to
    // 128.
    ASSERT_TRUE(text->Draw(renderer, *mesh, {20.4f, 30.6f}, 1, 0.5f));
    ASSERT_EQ(renderer.created.size(), 1u);
    const auto page = renderer.created[0];
    EXPECT_EQ(page.format, engine::TextureFormat::A8);
    EXPECT_EQ(page.width, config.atlasPageSize);
    ASSERT_EQ(renderer.updates.size(), 1u);
    // The first upload covers the whole page, as the new texture has no content yet.
    EXPECT_EQ(renderer.updates[0].rect, (engine::IntRect{0, 0, page.width, page.height}));

    // One call for the label; every quad as two triangles at its place, tinted.
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.texture, page.id);
    ASSERT_EQ(draw.vertices.size(), 4 * mesh->quads.size());
    ASSERT_EQ(draw.indices.size(), 6 * mesh->quads.size());
    for (size_t q = 0; q < mesh->quads.size(); ++q) {
        const auto& quad = mesh->quads[q];
        // A quad's vertices start at its top left corner, and the third is the opposite corner.
        const auto& topLeft = draw.vertices[4 * q], &bottomRight = draw.vertices[4 * q + 2];
        EXPECT_EQ(topLeft.position, (engine::Vec2{quad.dest.x + 20, quad.dest.y + 31}));  // whole pixels
        EXPECT_EQ(bottomRight.position.x, quad.dest.x + quad.dest.width + 20);
        // Texture coordinates are fractions of the page, so multiplying by its size gives the
        // source rectangle in pixels again.
        EXPECT_FLOAT_EQ(topLeft.uv.x * static_cast<float>(page.width), quad.source.x);
        EXPECT_FLOAT_EQ(bottomRight.uv.y * static_cast<float>(page.height), quad.source.y + quad.source.height);
        EXPECT_EQ(topLeft.color, (engine::Rgba8{255, 255, 255, 128}));
    }

    // Drawn again: nothing to upload.
    renderer.Forget();
    text->Draw(renderer, *mesh, {0, 0});
    EXPECT_TRUE(renderer.created.empty());
    EXPECT_TRUE(renderer.updates.empty());

    // New glyphs: only the rows they were written to go up.
    const auto latin = text->Layout(Request("Forge", 32));
    // Laying out touches the atlas only; the upload waits for the next Draw, so it falls after
    // this reset.
    renderer.Forget();
    text->Draw(renderer, *latin, {0, 0}, 2);
    ASSERT_EQ(renderer.updates.size(), 1u);
    const auto rows = renderer.updates[0].rect;
    EXPECT_LT(rows.h, page.height / 4);
    // One byte per pixel in an A8 texture, with the rows packed without gaps.
    EXPECT_EQ(renderer.updates[0].bytes, static_cast<size_t>(rows.w) * static_cast<size_t>(rows.h));
    for (const auto& quad : latin->quads) {
        EXPECT_GE(quad.source.y, static_cast<float>(rows.y));
        EXPECT_LE(quad.source.y + quad.source.height, static_cast<float>(rows.y + rows.h));
    }
    // Scaled about the box corner.
    EXPECT_EQ(renderer.draws[0].vertices[0].position, (engine::Vec2{latin->quads[0].dest.x * 2, latin->quads[0].dest.y * 2}));

    // Invisible: no call at all.
    renderer.Forget();
    text->Draw(renderer, *latin, {0, 0}, 1, 0);
    EXPECT_TRUE(renderer.draws.empty());

    // Released textures are made again, with everything on them.
    text->ReleaseTextures();
    // ReleaseTextures takes no renderer, yet the call arrives here, so the renderer drawn with
    // before must still be alive at this point.
    EXPECT_EQ(renderer.destroyed, std::vector<engine::TextureId>{page.id});
    renderer.Forget();
    text->Draw(renderer, *latin, {0, 0});
    ASSERT_EQ(renderer.created.size(), 1u);
    EXPECT_EQ(renderer.updates.at(0).rect.h, page.height);
}

TEST_F(TextEngineTest, TransformedDrawingTintsFacesAndRimsApartAndSnapsOnlyPlainMoves) {
    RecordingRenderer renderer;
    auto request = Request("آهن", 32);
    request.style = engine::TextStyle::BlackOutlineShadow(32);
    const auto mesh = text->Layout(request);
    // Fills take the first colour and rims the second. Red at half alpha on white text gives 255,
    // 0, 0, 128, while blue multiplied with a black rim stays black.
    const engine::TextTint tint{.fill = {1, 0, 0, 0.5f}, .outline = {0, 0, 1, 1}};
    text->DrawTransformed(renderer, *mesh, engine::Affine2::Translation({10.3f, 5.6f}), tint);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& vertices = renderer.draws[0].vertices;
    for (size_t q = 0; q < mesh->quads.size(); ++q) {
        const auto& quad = mesh->quads[q];
        const auto& v = vertices[4 * q];
        // A pure translation is rounded like a plain Draw: 10.3 becomes 10 and 5.6 becomes 6.
        EXPECT_EQ(v.position, (engine::Vec2{quad.dest.x + 10, quad.dest.y + 6}));
        if (quad.layer == engine::QuadLayer::Fill) {
            EXPECT_EQ(v.color, (engine::Rgba8{255, 0, 0, 128}));
        } else {  // black rims stay black under any tint; the shadow's own alpha is kept
            EXPECT_EQ(v.color, engine::ToRgba8({0, 0, 0, quad.color.a}));
        }
    }
    // Rotated or scaled: positions follow the map exactly.
    renderer.Forget();
    // The product rotates first and moves afterwards. The offset keeps its fractions here, because
    // rounding would shift the corners off the mapped positions.
    const auto map = engine::Affine2::Translation({10.3f, 5.6f}) * engine::Affine2::Rotation(30);
    text->DrawTransformed(renderer, *mesh, map);
    const auto& q0 = mesh->quads[0];
    const auto expected = map.Apply({q0.dest.x, q0.dest.y});
    EXPECT_FLOAT_EQ(renderer.draws.at(0).vertices[0].position.x, expected.x);
    EXPECT_FLOAT_EQ(renderer.draws.at(0).vertices[0].position.y, expected.y);
}

TEST_F(TextEngineTest, QuadsOnSeveralPagesAreDrawnWithTheirPagesTextures) {
    auto paged = Engine({.atlasPageSize = 128, .atlasMaxPages = 4});
    ASSERT_TRUE(paged);
    RecordingRenderer renderer;
    auto request = Request("آهنگر پیر شمشیر تازه می‌سازد", 40);
    request.style = engine::TextStyle::BlackOutlineShadow(40);
    const auto mesh = paged->Layout(request);
    // The test says nothing unless the text really spreads over more than one page, hence the
    // precondition.
    ASSERT_GE(paged->Atlas().Pages().size(), 2u);
    paged->Draw(renderer, *mesh, {0, 0});
    ASSERT_EQ(renderer.created.size(), paged->Atlas().Pages().size());
    // Quads in their order, each with the texture of its page; one call per run of a page.
    size_t quad = 0;
    // The counter quad runs on across the draw calls, so together they must cover the mesh's quads
    // once and in order. Looking up created by page index also requires the textures to be made in
    // page order.
    for (const auto& draw : renderer.draws) {
        ASSERT_FALSE(draw.vertices.empty());
        for (size_t v = 0; v < draw.vertices.size(); v += 4, ++quad)
            EXPECT_EQ(draw.texture, renderer.created.at(mesh->quads.at(quad).page).id);
    }
    EXPECT_EQ(quad, mesh->quads.size());
    // Shadow, outline and fill may each visit a page in one run, so two pages allow at most six
    // calls.
    EXPECT_LE(renderer.draws.size(), 3 * paged->Atlas().Pages().size());
}

TEST_F(TextEngineTest, APageWithoutATextureIsSkippedNotDrawnAsSolidBoxes) {
    LogCapture log;
    RecordingRenderer renderer;
    renderer.failCreate = true;
    // The layout succeeds all the same, since it needs no renderer; only the texture for its page
    // is refused, with id 0.
    const auto mesh = text->Layout(Request("سلام"));
    text->Draw(renderer, *mesh, {0, 0});
    EXPECT_TRUE(renderer.draws.empty());
    // Once the renderer can make textures again, the next change of the page brings it up.
    renderer.failCreate = false;
    // Latin letters are new to the atlas, so they change the page, and that change brings on
    // another attempt at the texture.
    const auto more = text->Layout(Request("Forge"));
    text->Draw(renderer, *more, {0, 0});
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_NE(renderer.draws[0].texture, 0u);
}

TEST_F(TextEngineTest, TheGameFontComesInRegularAndBoldWithEitherDigits) {
    const auto fonts = GameFonts::Load(*text, VazirmatnPackage().parent_path());
    ASSERT_TRUE(fonts.Complete());
    EXPECT_EQ(fonts.regular, font);  // the same file is registered once
    // A set drops duplicates, so a size of four means that weight and digit shape each lead to a
    // font of their own.
    EXPECT_EQ((std::set<engine::FontId>{fonts.regular, fonts.bold, fonts.regularPersianDigits,
                                        fonts.boldPersianDigits}.size()),
              4u);
    auto regular = Request("آهنگر");
    auto bold = regular;
    bold.font = fonts.bold;
    EXPECT_GT(text->Layout(bold)->size.x, text->Layout(regular)->size.x);

    LogCapture log;
    const auto missing = GameFonts::Load(*text, "/nonexistent/node_modules");
    EXPECT_FALSE(missing.Complete());
    EXPECT_EQ(missing.regular, engine::kNoFont);
    // One error for each of the four font files that could not be loaded.
    EXPECT_EQ(log.errors.size(), 4u);
}

}  // namespace
