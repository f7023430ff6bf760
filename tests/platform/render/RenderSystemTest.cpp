/*
 * Checks how a scene turns into draw calls, in two ways. One fixture gives each sprite a texture
 * of its own and draws into a renderer that records texture handles, so the sequence of handles
 * tells which sprites were drawn and in what order; sorting, grouping, visibility and culling are
 * tested there. The other draws through an offscreen SDL renderer and samples pixels, for effects
 * and transforms that a handle cannot show. There the test opens the frame itself before the
 * render system walks the scene, because drawing a scene does not begin or end one.
 */
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

using namespace engine;
using render_test::Near;

namespace {

// Records the texture of each draw and any frame calls; pixels are not kept.
class RecordingRenderer final : public IRenderer {
public:
    // Texture handles, sizes and the viewport come from the inner renderer, so culling works with
    // the given output size although nothing is rasterised.
    explicit RecordingRenderer(PixelSize output) : inner_(output) {}
    std::vector<TextureId> draws;
    int frameCalls = 0;

    TextureId CreateTexture(int w, int h, TextureFormat f) override { return inner_.CreateTexture(w, h, f); }
    bool UpdateTexture(TextureId t, IntRect r, std::span<const uint8_t> p) override {
        return inner_.UpdateTexture(t, r, p);
    }
    TextureId LoadTexture(const std::string& path) override { return inner_.LoadTexture(path); }
    void DestroyTexture(TextureId t) override { inner_.DestroyTexture(t); }
    PixelSize TextureSize(TextureId t) const override { return inner_.TextureSize(t); }
    TextureId SilhouetteOf(TextureId t) override { return inner_.SilhouetteOf(t); }
    void BeginFrame(Color) override { ++frameCalls; }
    void DrawGeometry(TextureId t, std::span<const Vertex>, std::span<const uint32_t>, BlendMode) override {
        // One entry per call, so a sprite drawn twice would appear twice and fail the order check.
        draws.push_back(t);
    }
    void SetClipRect(IntRect) override {}
    void ClearClip() override {}
    PixelSize OutputSize() const override { return inner_.OutputSize(); }
    IntRect Viewport() const override { return inner_.Viewport(); }
    Vec2 WindowToScreen(Vec2 p) const override { return inner_.WindowToScreen(p); }
    Image ReadPixels() override { return {}; }
    void EndFrame() override { ++frameCalls; }

private:
    NullRenderer inner_;
};

// A scene seen by a camera of size 5 at the origin, on a 90 x 160 viewport: the view spans
// x -2.8125 .. 2.8125 and y -5 .. 5. Every sprite is 1 x 1 unit with a texture of its own,
// so the order of draws names the sprites.
class RenderSystemTest : public ::testing::Test {
protected:
    // The camera's size is left at the component's default, and the culling numbers depend on that
    // being 5: half the view's width is 5 * 90 / 160 = 2.8125.
    RenderSystemTest() {
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = {0, 0, -10};
        camera = &cameraObject.AddComponent<Camera>();
    }

    SpriteRenderer& Add(const std::string& name, GameObject* parent = nullptr, int order = 0, int layer = 0) {
        GameObject& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
        return Attach(object, name, order, layer);
    }
    SpriteRenderer& Attach(GameObject& object, const std::string& name, int order = 0, int layer = 0) {
        SpriteRenderer& r = object.AddComponent<SpriteRenderer>();
        // A new texture per sprite is what makes the order readable, since sprites sharing one
        // would collapse to a single name in the map. 4 pixels at 4 pixels per unit give the 1 x 1
        // unit size.
        r.sprite = Sprite::WholeTexture(renderer.CreateTexture(4, 4, TextureFormat::RGBA8), {4, 4}, name);
        r.sprite.pixelsPerUnit = 4;
        r.sortingOrder = order;
        r.sortingLayer = layer;
        names[r.sprite.texture] = name;
        return r;
    }
    // Returns an object with a group but no sprite, to be filled with children. Tests keep the
    // reference while they add more objects, so they rely on the scene not moving existing ones.
    GameObject& Group(const std::string& name, GameObject* parent, int order, int layer = 0) {
        GameObject& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
        SortingGroup& group = object.AddComponent<SortingGroup>();
        group.sortingOrder = order;
        group.sortingLayer = layer;
        return object;
    }
    // Clearing the record first limits each result to a single Draw, so a test can change the
    // scene and ask again. A texture without a name becomes "?", so a stray draw shows up as a
    // mismatch instead of getting lost.
    std::vector<std::string> DrawOrder() {
        renderer.draws.clear();
        system.Draw(scene, renderer);
        std::vector<std::string> order;
        for (TextureId t : renderer.draws) order.push_back(names.count(t) ? names[t] : "?");
        return order;
    }

    Scene scene;
    Camera* camera = nullptr;
    RecordingRenderer renderer{{90, 160}};
    RenderSystem system;
    std::map<TextureId, std::string> names;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenHierarchy) {
    Add("a", nullptr, 5);
    Add("b", nullptr, -10, 1);
    Add("c", nullptr, 5);
    Add("d", nullptr, -1);
    SpriteRenderer& parent = Add("p");
    Add("e", &parent.gameObject());
    // Layer decides first: b comes last despite its order of -10, because it is in layer 1. Ties
    // follow the hierarchy: e comes straight after its parent p at order 0, and a precedes c at
    // order 5 because it was created first.
    EXPECT_EQ(DrawOrder(), (Names{"d", "p", "e", "a", "c", "b"}));
}

TEST_F(RenderSystemTest, SortingGroupsSortTheirSubtreeAsOneUnit) {
    // Two characters: the lower one (order 10) is in front, whatever its parts' own orders.
    GameObject& upper = Group("upper", nullptr, 0);
    Add("upper.weapon", &upper, 100);
    Add("upper.body", &upper, -100);
    Add("free.front", nullptr, 50);
    Add("free.back", nullptr, -50);
    GameObject& lower = Group("lower", nullptr, 10);
    Add("lower.shadow", &lower, -1000);
    GameObject& head = Group("lower.head", &lower, -5);
    Add("lower.head.hair", &head, 999);
    Add("lower.body", &lower, 0);
    // A disabled group groups nothing: its sprite sorts on its own.
    GameObject& off = Group("off", nullptr, -2000);
    off.GetComponent<SortingGroup>()->SetEnabled(false);
    Add("off.sprite", &off, 20);

    // At the top level the units compare as free.back -50, upper 0, lower 10, off.sprite 20 and
    // free.front 50. Orders inside a group compare only with their siblings: the shadow's -1000
    // puts it first within lower but not behind upper, and the hair's 999 counts only inside
    // lower.head, which itself sorts at -5 between the shadow and the body.
    EXPECT_EQ(DrawOrder(), (Names{"free.back", "upper.body", "upper.weapon", "lower.shadow",
                                  "lower.head.hair", "lower.body", "off.sprite", "free.front"}));

    // A group's layer outranks the orders of everything in lower layers.
    upper.GetComponent<SortingGroup>()->sortingLayer = 1;
    EXPECT_EQ(DrawOrder(), (Names{"free.back", "lower.shadow", "lower.head.hair", "lower.body", "off.sprite",
                                  "free.front", "upper.body", "upper.weapon"}));
}

TEST_F(RenderSystemTest, OnlyActiveEnabledSpritesWithAPictureAreDrawn) {
    Add("shown");
    Add("inactive").gameObject().SetActive(false);
    SpriteRenderer& parent = Add("hidden parent");
    parent.gameObject().SetActive(false);
    Add("child of hidden", &parent.gameObject());
    Add("disabled").SetEnabled(false);
    Add("no picture").sprite = Sprite{};
    Add("no size").sprite.pixelsPerUnit = 0;
    Add("destroyed");
    // No Step runs between Destroy and the draw, so a destroyed object has to be skipped at once,
    // not just after the scene's next update.
    scene.Destroy(*scene.FindObject("destroyed"));
    EXPECT_EQ(DrawOrder(), (Names{"shown"}));
    EXPECT_EQ(renderer.frameCalls, 0);  // the caller owns the frame: the UI draws after
}

TEST_F(RenderSystemTest, CullsSpritesWhollyOutsideTheView) {
    struct Case {
        const char* name;
        Vec3 position;
        float scale;
        bool drawn;
    };
    // Each sprite reaches half its scaled size from its centre. At x 3.2 the left edge is 2.7,
    // inside 2.8125; at 3.4 it is 2.9, outside. At y 5.6 the bottom edge is 5.1, above 5, while at
    // -5.4 the top edge is -4.9, inside. Scaled by 12 at x 8, the sprite spans 2 to 14 and reaches
    // in although its centre is outside.
    const Case cases[] = {
        {"centre", {0, 0, 0}, 1, true},
        {"far right", {10, 0, 0}, 1, false},
        {"overlaps the right edge", {3.2f, 0, 0}, 1, true},
        {"just past the right edge", {3.4f, 0, 0}, 1, false},
        {"just past the top", {0, 5.6f, 0}, 1, false},
        {"below, reaching in", {0, -5.4f, 0}, 1, true},
        {"far but scaled up", {8, 0, 0}, 12, true},
    };
    for (const Case& c : cases) {
        Transform& t = Add(c.name).transform();
        t.localPosition = c.position;
        t.localScale = {c.scale, c.scale, 1};
    }
    // Parents move their children: this one ends up at the centre.
    GameObject& far = scene.CreateObject("far parent");
    far.transform().localPosition = {100, 0, 0};
    // Culling has to use the world position, 100 - 100 = 0; the local -100 alone would drop this
    // sprite.
    Add("moved back", &far).transform().localPosition = {-100, 0, 0};

    // The sprites share one layer and order, so they draw in creation order and the expected names
    // can be read straight off the table.
    Names expected;
    for (const Case& c : cases)
        if (c.drawn) expected.push_back(c.name);
    expected.push_back("moved back");
    EXPECT_EQ(DrawOrder(), expected);
    EXPECT_EQ(system.stats().drawn, int(expected.size()));
    // Eight sprites exist, the seven cases and the moved child; five are expected, which leaves
    // three culled. The stats describe the latest Draw, so they are read before the next one.
    EXPECT_EQ(system.stats().culled, int(std::size(cases) + 1 - expected.size()));

    // Moving the camera moves the view.
    camera->transform().localPosition = {10, 0, -10};
    // The view now spans x 7.1875 to 12.8125. The sprite at 10 lies within it and the scaled one
    // still covers 2 to 14, while the rest end well to the left.
    EXPECT_EQ(DrawOrder(), (Names{"far right", "far but scaled up"}));
}

TEST_F(RenderSystemTest, WithoutACameraNothingIsDrawnAndItIsLoggedOnce) {
    Add("sprite");
    scene.Destroy(camera->gameObject());
    // This runs before the capture starts, so anything logged while the camera is removed is not
    // counted. The fixture's camera pointer must not be used from here on.
    scene.Step(0.02f);
    LogCapture log;
    EXPECT_TRUE(DrawOrder().empty());
    EXPECT_TRUE(DrawOrder().empty());
    // The count covers both draws, so the second has to stay quiet; otherwise a missing camera
    // would fill the log frame after frame.
    EXPECT_EQ(log.lines.size(), 1u);
}

namespace {

// The same scene drawn into pixels: 100 pixels per unit, each sprite (the four colour
// quadrants, 0.5 x 0.5 units) centred on the 90 x 160 viewport at (45, 80).
class RenderSystemPixelsTest : public ::testing::Test {
protected:
    RenderSystemPixelsTest() {
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.transform().localPosition = {0, 0, -10};
        // The size is half the view's height, so 1.6 units fill 160 pixels. The sprite's 4 texels
        // at 8 per unit make 0.5 units, or 50 pixels, covering x 20 to 70 and y 55 to 105.
        cameraObject.AddComponent<Camera>().orthographicSize = 0.8f;
        quadrants = render_test::Upload(*renderer, render_test::Quadrants());
    }
    // A new sprite at the origin; the one before is hidden.
    SpriteRenderer& MakeSprite() {
        // Earlier sprites stay in the scene, and every new one starts at the same spot, so without
        // this they would show through or around it.
        if (sprite) sprite->gameObject().SetActive(false);
        sprite = &scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::WholeTexture(quadrants, {4, 4});
        sprite->sprite.pixelsPerUnit = 8;
        return *sprite;
    }
    // Reads the pixels while the frame is still open and does not end it, which lets the
    // screenshot test read the same picture a second time.
    Image Frame() {
        renderer->BeginFrame(Color::FromHex(0x646464));
        system.Draw(scene, *renderer);
        return renderer->ReadPixels();
    }

    std::unique_ptr<SdlRenderer> renderer = render_test::Offscreen(90, 160);
    TextureId quadrants = 0;
    Scene scene;
    SpriteRenderer* sprite = nullptr;
    RenderSystem system;
};

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};
constexpr Rgba8 kGrey{100, 100, 100, 255}, kWhite{255, 255, 255, 255};
// Middles of the quadrants on screen.
constexpr int kL = 32, kR = 58, kT = 67, kB = 93;

}  // namespace

TEST_F(RenderSystemPixelsTest, FlashClipAngleFlipAndTransformShowInThePixels) {
    struct Case {
        const char* name;
        void (*setup)(SpriteRenderer&);
        std::vector<std::pair<std::pair<int, int>, Rgba8>> samples;
    };
    // Half flash takes blue (0, 0, 255) halfway to white, giving (128, 128, 255). Half alpha mixes
    // red with the grey of 100: 127.5 + 50 rounds to 178 in red, and the other channels keep 50. A
    // turn of 90 is counter-clockwise, so the red top-left quadrant ends at the bottom-left.
    const Case cases[] = {
        {"plain",
         [](SpriteRenderer&) {},
         {{{kL, kT}, kRed}, {{kR, kT}, kGreen}, {{kL, kB}, kBlue}, {{kR, kB}, kYellow}, {{10, 10}, kGrey}}},
        {"flash",
         [](SpriteRenderer& r) { r.flashAmount = 1; },
         {{{kL, kT}, kWhite}, {{kR, kB}, kWhite}, {{10, 10}, kGrey}}},
        {"half flash", [](SpriteRenderer& r) { r.flashAmount = 0.5f; }, {{{kL, kB}, {128, 128, 255, 255}}}},
        {"half alpha", [](SpriteRenderer& r) { r.color.a = 0.5f; }, {{{kL, kT}, {178, 50, 50, 255}}}},
        // 270 degrees cut away: a quarter stays, clockwise from the top.
        {"clip 270",
         [](SpriteRenderer& r) { r.clipAngle = 270; },
         {{{kR, kT}, kGreen}, {{kL, kT}, kGrey}, {{kL, kB}, kGrey}, {{kR, kB}, kGrey}}},
        {"clip 180", [](SpriteRenderer& r) { r.clipAngle = 180; }, {{{kR, kB}, kYellow}, {{kL, kB}, kGrey}}},
        {"clip 360", [](SpriteRenderer& r) { r.clipAngle = 360; }, {{{kR, kT}, kGrey}, {{kL, kB}, kGrey}}},
        {"flipX", [](SpriteRenderer& r) { r.flipX = true; }, {{{kL, kT}, kGreen}, {{kR, kB}, kBlue}}},
        {"turned a quarter",
         [](SpriteRenderer& r) { r.transform().localRotation = 90; },
         {{{kL, kB}, kRed}, {{kR, kT}, kYellow}}},
        {"moved",
         [](SpriteRenderer& r) {
             // 0.2 units are 20 pixels, so the sprite now covers x 0 to 50: green is found at 38,
             // and its old place at 58 is background.
             r.transform().localPosition = {-0.2f, 0, 0};
         },
         {{{kR - 20, kT}, kGreen}, {{kR, kT}, kGrey}}},
        {"under a scaled parent",
         [](SpriteRenderer& r) {
             GameObject& parent = r.scene().CreateObject("Parent");
             parent.transform().localScale = {2, 2, 1};
             // The sprite is expected at twice its size afterwards, so reparenting must keep the
             // local transform, not the world one. It then measures 100 pixels and its quadrant
             // middles lie at x 20 and 70, y 55 and 105.
             r.gameObject().SetParent(&parent);
         },
         {{{kL - 12, kT - 12}, kRed}, {{kR + 12, kB + 12}, kYellow}}},
    };
    for (const Case& c : cases) {
        c.setup(MakeSprite());
        const Image shot = Frame();
        for (const auto& [at, expected] : c.samples)
            EXPECT_TRUE(Near(shot.Pixel(at.first, at.second), expected, 3))
                << c.name << " at " << at.first << "," << at.second;
    }
}

TEST_F(RenderSystemPixelsTest, WhatIsDrawnAfterTheWorldLandsOnTop) {
    MakeSprite();
    renderer->BeginFrame(Color::FromHex(0x646464));
    // The scene's draw leaves the frame open, so later geometry joins the same picture; another
    // BeginFrame here would clear the world away.
    system.Draw(scene, *renderer);
    // The UI's turn: a blue panel over the left half.
    const std::array<Vertex, 4> panel{Vertex{{0, 0}, kBlue, {}}, Vertex{{45, 0}, kBlue, {}},
                                      Vertex{{45, 160}, kBlue, {}}, Vertex{{0, 160}, kBlue, {}}};
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    // Texture 0 draws plain vertex colours. The panel ends at x 45, between the two samples at 32
    // and 58, so one must be covered and the other untouched.
    renderer->DrawGeometry(0, panel, indices);
    const Image shot = renderer->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(kL, kT), kBlue));
    EXPECT_TRUE(Near(shot.Pixel(kR, kT), kGreen));
}

TEST_F(RenderSystemPixelsTest, ScreenshotWritesTheFrameAsDrawn) {
    // A partial flash puts channel values between 0 and 255 into the picture, a stricter test of
    // an exact copy than pure colours.
    MakeSprite().flashAmount = 0.3f;
    const Image shot = Frame();
    render_test::TempDir dir;
    ASSERT_TRUE(SaveScreenshot(*renderer, dir.File("frame.png")));
    const auto saved = Image::LoadPng(dir.File("frame.png"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(Image::Compare(shot, *saved).maxChannelDiff, 0);
    EXPECT_TRUE(Image::Compare(shot, *saved).sameSize);

    LogCapture log;
    // The two refusals have different causes: a valid path with a null renderer, then a working
    // renderer with a folder that does not exist.
    NullRenderer headless;
    EXPECT_FALSE(SaveScreenshot(headless, dir.File("none.png")));
    EXPECT_FALSE(SaveScreenshot(*renderer, dir.File("no-such-folder/frame.png")));
    EXPECT_EQ(log.errors.size(), 2u);
}
