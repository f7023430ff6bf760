// Opaque graphics hide what was drawn before them: what they wholly cover is not drawn, and
// what they leave of the viewport is what the world below must fill.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/text/RecordingRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using engine::BlendMode;
using engine::IntRect;

// Overlapping rectangles count twice, so the sum is a true area only for disjoint ones. The cast
// widens before the multiplication.
long long Area(const std::vector<IntRect>& rects) {
    long long sum = 0;
    for (const IntRect& r : rects) sum += (long long)r.w * r.h;
    return sum;
}

// The comparisons are strict, so rectangles that only share an edge do not meet: one ending at x
// 341 and one starting there are apart.
bool Meets(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// "Under" (200 x 200) and then "Over" (400 x 400) at the centre of the 1080 x 1920 viewport.
class CoverTest : public UiFixture {
public:
    // Creation order is sibling order, so Over is drawn after Under and can hide it.
    CoverTest() {
        under = Panel("Under", {540, 960}, {200, 200}).GetComponent<engine::UiImage>();
        over = Panel("Over", {540, 960}, {400, 400}).GetComponent<engine::UiImage>();
    }
    // The draws of one frame, prepared as the game prepares them.
    const std::vector<RecordingRenderer::Draw>& DrawOnce() {
        // Draws recorded by an earlier call are dropped first, so the counts are for one frame.
        // The returned reference is to the renderer's own list, which the next call refills.
        renderer.Forget();
        ui.Prepare(scene, renderer);
        ui.Draw(scene, renderer);
        return renderer.draws;
    }
    RecordingRenderer renderer;
    engine::UiImage* under = nullptr;
    engine::UiImage* over = nullptr;
    // Over's viewport pixels (x 340..740, y 760..1160) less the one-pixel margin.
    const IntRect overCover{341, 761, 398, 398};
};

TEST_F(CoverTest, AnOpaquePanelHidesWhatItCoversAndLeavesTheRestToTheWorld) {
    const auto& draws = DrawOnce();
    ASSERT_EQ(draws.size(), 1u) << "Under is wholly covered";
    EXPECT_EQ(draws[0].blend, BlendMode::Opaque) << "plain colour at full alpha needs no blending";
    const auto& shown = ui.Uncovered();
    EXPECT_EQ(Area(shown), 1080LL * 1920 - 398LL * 398);
    // The area alone would not tell where the hole is; this pins it to Over's place.
    for (const IntRect& r : shown) EXPECT_FALSE(Meets(r, overCover));
}

TEST_F(CoverTest, ATranslucentTurnedOrEarlierPanelHidesNothing) {
    // Each case changes one thing through the fixture and gives the number of draws that must then
    // remain.
    struct Case {
        const char* what;
        std::function<void(CoverTest&)> change;
        size_t draws;
    };
    const std::vector<Case> cases = {
        {"Over at half alpha", [](CoverTest& t) { t.over->color.a = 0.5f; }, 2},
        {"Over in a group fading it a little",
         [](CoverTest& t) { t.over->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.99f; }, 2},
        {"Over turned", [](CoverTest& t) { t.over->transform().localRotation = 10; }, 2},
        {"Under reaching out of Over",
         [](CoverTest& t) {
             // Under becomes 500 wide against Over's 400, so it shows 50 on each side although it
             // is lower than Over.
             engine::RectTransform::Of(t.under->gameObject()).SetSizeDelta({500, 100});
         },
         2},
        {"Over drawn first", [](CoverTest& t) { t.over->gameObject().SetAsFirstSibling(); }, 2},
        {"Over hidden", [](CoverTest& t) { t.over->gameObject().SetActive(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The changes reach the fixture through a reference to the base class, which is why its
        // members are public: a test class derived from it could not use protected ones that way.
        CoverTest& self = *this;
        c.change(self);
        const auto& draws = DrawOnce();
        EXPECT_EQ(draws.size(), c.draws);
        // This holds even with Over drawn first: Under then lies on top and covers its own middle,
        // yet hides only part of Over, so both are drawn.
        EXPECT_LT(Area(ui.Uncovered()), 1080LL * 1920) << "Under itself still covers its own pixels";
        // Put it back for the next case.
        over->color.a = 1;
        // Only the fading case adds a group, so in the other cases there is none to destroy.
        if (auto* group = over->gameObject().GetComponent<engine::CanvasGroup>()) scene.Destroy(*group);
        over->transform().localRotation = 0;
        engine::RectTransform::Of(under->gameObject()).SetSizeDelta({200, 200});
        over->gameObject().SetAsLastSibling();
        over->gameObject().SetActive(true);
        scene.Step(0);
    }
}

TEST_F(CoverTest, ASlicedPictureCoversOnlyInsideItsBorders) {
    const engine::TextureId texture = renderer.CreateTexture(96, 96, engine::TextureFormat::RGBA8);
    engine::Sprite panel = engine::Sprite::WholeTexture(texture, {96, 96});
    // Inside the borders 400 - 2 * 28 = 344 pixels remain each way, and the one-pixel margin on
    // both sides makes that 342. Under's 200 x 200 fits well within it.
    panel.border = {28, 28, 28, 28};
    panel.opaqueInside = true;
    over->sprite = panel;
    over->type = engine::UiImage::Type::Sliced;
    const auto& draws = DrawOnce();
    ASSERT_EQ(draws.size(), 1u) << "Under lies inside Over's borders";
    EXPECT_EQ(draws[0].blend, BlendMode::Normal) << "its rounded corners blend";
    EXPECT_EQ(Area(ui.Uncovered()), 1080LL * 1920 - 342LL * 342)
        << "borders of 28 on each side, less the margin";

    // Only the flag changes; size and borders stay, so the second draw comes from the flag alone.
    over->sprite.opaqueInside = false;
    EXPECT_EQ(DrawOnce().size(), 2u) << "a picture not known to be opaque covers nothing";
}

}  // namespace
