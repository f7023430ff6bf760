#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldLabel.h"

using engine::Vec2;

namespace {

// Types the UI module does not know, as the game defines them.
class Swatch final : public engine::Graphic {
public:
    void Draw(const engine::UiDrawContext&) override {}
};
class Behaviour final : public engine::Component {};
// Puts its only child at the group's bottom-left corner, whatever the child's own place.
class CornerLayout final : public engine::LayoutGroup {
public:
    void Arrange(engine::Rect) override {
        for (auto* child : LayoutChildren()) child->SetAnchoredPosition(child->size() / 2);
    }
    Vec2 PreferredSize() override { return {}; }
};

class RaycastTest : public UiFixture {
protected:
    RaycastTest()
        : back(Panel("Back", {500, 500}, {400, 400})), front(Panel("Front", {500, 500}, {200, 200})) {}
    engine::Graphic* Image(engine::GameObject& o) { return o.GetComponent<engine::UiImage>(); }
    engine::GameObject& back;
    engine::GameObject& front;
};

TEST_F(RaycastTest, PicksTheTopmostInDrawOrder) {
    EXPECT_EQ(HitAt({500, 500}), Image(front)) << "the later sibling draws on top";
    EXPECT_EQ(HitAt({350, 350}), Image(back)) << "only the back panel is there";
    EXPECT_EQ(HitAt({900, 900}), nullptr);

    front.SetAsFirstSibling();
    EXPECT_EQ(HitAt({500, 500}), Image(back));

    auto& child = Panel("Child", {100, 100}, {50, 50}, &back);
    EXPECT_EQ(HitAt({400, 400}), Image(child)) << "a child draws over its parent";
}

TEST_F(RaycastTest, RaysPassWhatDoesNotTakeThem) {
    Image(front)->raycastTarget = false;
    EXPECT_EQ(HitAt({500, 500}), Image(back));
    Image(front)->raycastTarget = true;

    front.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(HitAt({500, 500}), Image(back));
    front.GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;

    front.SetActive(false);
    EXPECT_EQ(HitAt({500, 500}), Image(back));
    front.SetActive(true);
    Image(front)->SetEnabled(false);
    EXPECT_EQ(HitAt({500, 500}), Image(back));
}

TEST_F(RaycastTest, AMaskCutsOffWhatLiesOutsideIt) {
    back.AddComponent<engine::RectMask>();
    // Sticks out of the back panel (300..700) to the right: 650..850.
    auto& wide = Panel("Wide", {450, 200}, {200, 100}, &back);
    EXPECT_EQ(HitAt({680, 500}), Image(wide));
    EXPECT_EQ(HitAt({800, 500}), nullptr);
}

TEST_F(RaycastTest, FollowsRotationAndScaleOfTheTransform) {
    front.transform().localRotation = 45;
    // A corner of the unrotated square is outside the rotated one, a point on the diagonal
    // axis further out is inside.
    EXPECT_EQ(HitAt({595, 595}), Image(back));
    EXPECT_EQ(HitAt({500, 635}), Image(front));
    front.transform().localRotation = 0;
    front.transform().localScale = {2, 2, 1};
    EXPECT_EQ(HitAt({680, 500}), Image(front));
}

TEST_F(RaycastTest, AHigherSortingCanvasIsOnTop) {
    auto& overlay = scene.CreateObject("Overlay");
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    auto& popup = overlay.CreateChild("Popup");
    auto& rt = engine::RectTransform::Of(popup);
    rt.Stretch();
    popup.AddComponent<engine::UiImage>();
    EXPECT_EQ(HitAt({500, 500}), popup.GetComponent<engine::UiImage>());
    overlayCanvas.sortingOrder = -1;
    EXPECT_EQ(HitAt({500, 500}), Image(front));
}

// The pass sorts components by their dynamic type once per type: derived types the module
// never saw take their base's part, a world label (a text) stays off the canvas, and a
// non-UI component in front changes nothing.
TEST_F(RaycastTest, ComponentsActByTheirDynamicType) {
    auto& label = Box("Label", {900, 1500}, {100, 100});
    label.AddComponent<Behaviour>();
    auto& text = label.AddComponent<engine::Text>();
    auto& worldLabel = Box("WorldLabel", {900, 1700}, {100, 100});
    worldLabel.AddComponent<engine::WorldLabel>().raycastTarget = true;  // would stop rays on a canvas
    auto& swatch = Box("Swatch", {900, 1300}, {100, 100});
    auto& swatchGraphic = swatch.AddComponent<Swatch>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the roles already found
        EXPECT_EQ(HitAt({900, 1500}), &text) << pass;
        EXPECT_EQ(HitAt({900, 1700}), nullptr) << pass;
        EXPECT_EQ(HitAt({900, 1300}), &swatchGraphic) << pass;
    }

    // The game's own layout type places the children, also next to a canvas group.
    auto& holder = Box("Holder", {900, 300}, {200, 200});
    holder.AddComponent<engine::CanvasGroup>();
    holder.AddComponent<CornerLayout>();
    auto& placed = Panel("Placed", {100, 100}, {40, 40}, &holder);
    EXPECT_EQ(HitAt({820, 220}), Image(placed)) << "moved to the holder's bottom-left corner";
    EXPECT_EQ(HitAt({900, 300}), nullptr);
}

}  // namespace
